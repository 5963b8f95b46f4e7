#pragma once
// Spectral and numeric helpers: mean-level removal, zeroing of the lowest lines, integration
// in the frequency domain, band-pass filter, peak refinement, and scalar helpers for angles,
// rounding and chart scales. Arrays are worked on in place unless a result is named.
// Round is half to even; Trunc drops the fraction toward zero.
#include "core/Tipos.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace koru {

// Subtracts the mean of the central 70 % of X from every sample (the sum is divided by the
// number of summed samples minus one). Fewer than three samples: nothing is done.
void RemoveNivelDC(std::span<float> X);

// Zeroes lines 0..Trunc(1.1 Corte / StepHz) and always lines 0..High div 500.
void ZeraBaixasFrequencias(std::span<TFFTComplex> Spec, float StepHz, float Corte);

// One integration: Dst[i] = Src[i] / (j 2 pi i StepHz) for i >= 1, after zeroing the low
// lines of Src and Src[0]. The spectra are those of the zoom transform, whose kernel is
// e^(-j 2 pi f t): the integral of a cosine comes back as the positive sine, the phase turned
// by -90 degrees. Src and Dst may be the same array; Dst[0] is not written.
void IntegraEspectro(std::span<TFFTComplex> Src, std::span<TFFTComplex> Dst, float StepHz, float Corte);

// Band-pass filter of X (sample interval Taqu ms) keeping FreqInf..FreqSup Hz, into Y.
// Nothing is done when Taqu is 0.
void FiltraFaixa(std::span<const float> X, std::span<float> Y, float Taqu, float FreqSup, float FreqInf);

// Neville interpolation at x through the points 1..14 of xs/ys (point 0 is not used).
float InterpolaNeville(float x, const std::array<float, 15>& xs, const std::array<float, 15>& ys);

// Refines a spectral peak near line Indice: MaxFreq = position as a fractional line index,
// MaxAmp = interpolated amplitude. Closer than seven lines to either end of the spectrum the
// interpolation runs through the first or last 14 lines (the peak line among them); a maximum
// it finds there more than half a line from the peak line, or below it, leaves the peak line itself.
// A peak on the first or last line, or a spectrum of fewer than 14 lines, gives that line.
void RefinaPico(std::span<const float> Spec, int Indice, TLocate& Pico);

// The interpolation curve of a refined peak: its 201 points, positions in lines (fractional)
// and amplitudes. Empty when the peak was taken at its line without interpolating.
struct TCurvaPico {
    std::vector<float> X, Y;
};
// RefinaPico that also hands out its curve.
void RefinaPico(std::span<const float> Spec, int Indice, TLocate& Pico, TCurvaPico& Curva);

// Brings an angle in degrees into 0..360 (both ends possible).
void NormalizaAngulo(float& Angulo);

// Rounds to one significant digit.
float ArredondaSignificativo(float x);

// Decimals for showing x: 0 above 10, 1 above 1, else 2.
uint8_t CasasDecimais(float x);

// Chart scale step (1..26) of the first TabelaEscala entry greater than 1.1 x; clamped to 26.
uint8_t IndiceEscala(float x);

} // namespace koru
