#pragma once
// Transform kernel: complex helpers, FFT engines, FFT of any length, real FFT and its
// inverse, the chirp-z zoom DFT, the cosine-sum window and magnitude/phase conversions.
//
// Conventions: forward X[k] = sum x[n] e^(-2 pi i nk/N), unscaled; inverse uses e^(+...) and
// is scaled by 1/N. Engines take real and imaginary parts as two strided sequences (strides
// counted in floats): an array of TFFTComplex is passed as (&a[0].real, 2, &a[0].imag, 2).
// An imaginary input given with stride 0 on a zero value stands for an all-zero input.
#include "core/Tipos.h"

#include <array>
#include <complex>
#include <span>

namespace koru {

using ComplexD = std::complex<double>;

// ---- Scalar helpers (results rounded to single precision) ----
TFFTComplex ComplexMake(float re, float im);
TFFTComplex ComplexPolar(float r, float phi);
float ComplexAbs(TFFTComplex z);
// Phase in radians: 0 for (0,0), +-pi/2 on the imaginary axis, (-1, 0) gives -pi.
float ComplexArg(TFFTComplex z);
TFFTComplex ComplexMul(TFFTComplex a, TFFTComplex b);
// a * conj(b) * s with s = 1 / |b|^2 rounded to single first.
TFFTComplex ComplexDiv(TFFTComplex a, TFFTComplex b);
// z^n by binary exponentiation; for n < 0 the reciprocal of z^|n|.
ComplexD ComplexPowerInt(int n, ComplexD z);
// Principal square root.
ComplexD ComplexSqrtD(ComplexD z);

// ---- Radix-2 engines (N a power of two; sign +1 forward, -1 inverse; unscaled) ----
void FFTBitReverse(float* re, int reStride, float* im, int imStride, int N);
// Natural order in, bit-reversed order out.
void FFTButterflyDIF(float* re, int reStride, float* im, int imStride, int sign, int N);
// Bit-reversed order in, natural order out.
void FFTButterflyDIT(float* re, int reStride, float* im, int imStride, int sign, int N);

// ---- Transforms ----
// Complex FFT of a power-of-two length in place; the inverse is scaled by 1/N.
void FFTPow2(float* re, int reStride, float* im, int imStride, bool inverse, int N);
// Blocked chirp-z transform: y[k] = B^k * sum_m C0 * A^m * x[m] * W^(m k), k = 0..K-1.
// W is a unit chirp ratio. The output may overlap the input (written after all reads).
// A null xim is an all-zero imaginary input; a null yim drops the imaginary outputs.
void ChirpZ(const float* xre, int xreStride, const float* xim, int ximStride, int M,
            float* yre, int yreStride, float* yim, int yimStride, int K,
            ComplexD W, ComplexD C0, ComplexD A, ComplexD B);
// Complex FFT of any length in place; the inverse is scaled by 1/N.
void FFTAnyLength(float* re, int reStride, float* im, int imStride, bool inverse, int N);
// Split step joining a half-length complex FFT and a real FFT (sign +1 after a forward
// half-length FFT, -1 before an inverse one), n complex values.
void RealFFTSplit(float* re, int reStride, float* im, int imStride, int sign, int n);
// Full N-line spectrum of N real samples.
void RealFFT(const float* x, int xStride, int N, float* re, int reStride, float* im, int imStride);
// N real samples from lines 0..N/2 of a conjugate-symmetric spectrum.
void InverseRealFFT(const float* re, int reStride, const float* im, int imStride, int N, float* x, int xStride);

// ---- Array operations ----
// Y[0..N-1] = RealFFT of X (N = X.size()); Y must hold N entries. Nothing for an empty X.
void RealFFTArray(std::span<const float> X, std::span<TFFTComplex> Y);
// Y[0..N-1] = InverseRealFFT of X (N = X.size()). Nothing for an empty X.
void InverseRealFFTArray(std::span<const TFFTComplex> X, std::span<float> Y);
// Y[k] = sum_n X[n] e^(-2 pi i (A0 + n dA)(B0 + k dB)).
void ZoomDFT(std::span<const float> X, double A0, double dA, std::span<TFFTComplex> Y, double B0, double dB);
// Y[k] = Scale * Re sum_n X[n] e^(+2 pi i (A0 + n dA)(B0 + k dB)).
void InverseZoomDFT(std::span<const TFFTComplex> X, double A0, double dA, std::span<float> Y, double B0, double dB,
                    float Scale);
// Multiplies X in place by the symmetric cosine-sum window with coefficients C; returns
// {coherent gain C[0], power gain C[0]^2 + 1/2 sum_{k>=1} C[k]^2}.
std::array<float, 2> CosineWindow(std::span<float> X, std::span<const double> C);
void MagnitudePhase(std::span<const TFFTComplex> X, std::span<float> Mag, std::span<float> Fase);
void Magnitude(std::span<const TFFTComplex> X, std::span<float> Mag);
void PolarToComplex(std::span<const float> Mag, std::span<const float> Fase, std::span<TFFTComplex> X);
// PolarToComplex(Mag, phases of Ref, X) without forming the phases: each line of Ref scaled to
// the magnitude Mag[i] (0 beyond Mag); a line of Ref that is zero (or beyond Ref) gives
// (Mag[i], 0). X may be Ref.
void MagnitudeWithPhaseOf(std::span<const float> Mag, std::span<const TFFTComplex> Ref, std::span<TFFTComplex> X);
void ScaleArray(std::span<float> X, float Factor);

// The chirp filter spectra of the zoom DFT are kept per thread between calls with the same
// set-up (ratio, input and output counts, FFT size); this empties that cache.
void LimpaCacheChirpZ();

} // namespace koru
