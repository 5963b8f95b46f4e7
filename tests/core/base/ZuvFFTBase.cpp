// Built with KORU_FFT_SO_BASE and the kernel's namespace renamed (see tests/CMakeLists.txt).
#include "ZuvFFTBase.h"

#include "core/ZuvFFT.h"

namespace zuvfft_base {

void FFTPow2(float* re, int reStride, float* im, int imStride, bool inverse, int N)
{
    koru::FFTPow2(re, reStride, im, imStride, inverse, N);
}

void FFTAnyLength(float* re, int reStride, float* im, int imStride, bool inverse, int N)
{
    koru::FFTAnyLength(re, reStride, im, imStride, inverse, N);
}

void ZoomDFT(const float* x, int n, double A0, double dA, float* y, int k, double B0, double dB)
{
    koru::ZoomDFT({x, std::size_t(n)}, A0, dA, {reinterpret_cast<koru::TFFTComplex*>(y), std::size_t(k)}, B0, dB);
}

void InverseZoomDFT(const float* x, int n, double A0, double dA, float* y, int k, double B0, double dB, float Scale)
{
    koru::InverseZoomDFT({reinterpret_cast<const koru::TFFTComplex*>(x), std::size_t(n)}, A0, dA, {y, std::size_t(k)},
                         B0, dB, Scale);
}

} // namespace zuvfft_base
