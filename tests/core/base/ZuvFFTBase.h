#pragma once
// The transform kernel built for the x86-64 baseline alone (no AVX), under a namespace of its
// own, beside the program's build: the tests compare the two bit for bit. Complex arrays are
// interleaved (real, imaginary) floats.
namespace zuvfft_base {

void FFTPow2(float* re, int reStride, float* im, int imStride, bool inverse, int N);
void FFTAnyLength(float* re, int reStride, float* im, int imStride, bool inverse, int N);
void ZoomDFT(const float* x, int n, double A0, double dA, float* y, int k, double B0, double dB);
void InverseZoomDFT(const float* x, int n, double A0, double dA, float* y, int k, double B0, double dB, float Scale);

} // namespace zuvfft_base
