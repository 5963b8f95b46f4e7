#include "core/Espectro.h"

#include "core/ZuvFFT.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif
#include <cstdlib>
#include <limits>
#include <numbers>
#include <vector>

namespace koru {

namespace {

// Round half to even, saturated to the int range (NaN gives 0).
int arredondaInt(double v)
{
    if (std::isnan(v))
        return 0;
    v = std::nearbyint(v);
    if (v >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(v);
}

// Trunc toward zero, saturated to the int range (NaN gives 0).
int truncaInt(double v)
{
    if (std::isnan(v))
        return 0;
    v = std::trunc(v);
    if (v >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(v);
}

// Dst[i] = Src[i] / (0, float(w i)) for i in [i0, H), as IntegraEspectro writes it out.
void integraEscalar(const TFFTComplex* src, TFFTComplex* dst, std::size_t i0, std::size_t H, double w)
{
    for (std::size_t i = i0; i < H; ++i) {
        // ComplexDiv(Src[i], (0, w i)) written out, term for term, so that the loop stays
        // free of calls. The transforms' kernel is e^(-jwt), so integrating divides by +jw.
        const double br = 0.0, bi = float(w * double(i));
        const double s = float(1.0 / (br * br + bi * bi));
        const double ar = src[i].real, ai = src[i].imag;
        dst[i] = {float((ar * br + ai * bi) * s), float((ai * br - ar * bi) * s)};
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// integraEscalar four lines at a time, operation for operation in double.
__attribute__((target("avx"))) void integraAvx(const TFFTComplex* src, TFFTComplex* dst, std::size_t H, double w)
{
    const __m256d vw = _mm256_set1_pd(w);
    const __m256d br = _mm256_setzero_pd();
    const __m256d um = _mm256_set1_pd(1.0);
    std::size_t i = 1;
    for (; i + 4 <= H; i += 4) {
        // Lines in the order i, i+2 | i+1, i+3, as the unpacks below leave them.
        const double d = double(i);
        const __m256d idx = _mm256_setr_pd(d, d + 2.0, d + 1.0, d + 3.0);
        const __m256d bi = _mm256_cvtps_pd(_mm256_cvtpd_ps(_mm256_mul_pd(vw, idx)));
        const __m256d den = _mm256_add_pd(_mm256_mul_pd(br, br), _mm256_mul_pd(bi, bi));
        const __m256d s = _mm256_cvtps_pd(_mm256_cvtpd_ps(_mm256_div_pd(um, den)));
        const __m256 v = _mm256_loadu_ps(&src[i].real); // re0 im0 re1 im1 | re2 im2 re3 im3
        const __m256d lo = _mm256_cvtps_pd(_mm256_castps256_ps128(v));  // re0 im0 | re1 im1
        const __m256d hi = _mm256_cvtps_pd(_mm256_extractf128_ps(v, 1)); // re2 im2 | re3 im3
        const __m256d ar = _mm256_unpacklo_pd(lo, hi); // re0 re2 | re1 re3
        const __m256d ai = _mm256_unpackhi_pd(lo, hi); // im0 im2 | im1 im3
        const __m256d yr = _mm256_mul_pd(_mm256_add_pd(_mm256_mul_pd(ar, br), _mm256_mul_pd(ai, bi)), s);
        const __m256d yi = _mm256_mul_pd(_mm256_sub_pd(_mm256_mul_pd(ai, br), _mm256_mul_pd(ar, bi)), s);
        const __m128 a = _mm256_cvtpd_ps(_mm256_unpacklo_pd(yr, yi)); // re0 im0 re1 im1
        const __m128 b = _mm256_cvtpd_ps(_mm256_unpackhi_pd(yr, yi)); // re2 im2 re3 im3
        _mm256_storeu_ps(&dst[i].real, _mm256_set_m128(b, a));
    }
    integraEscalar(src, dst, i, H, w);
}
#endif

} // namespace

void RemoveNivelDC(std::span<float> X)
{
    if (X.size() < 3)
        return;
    const int H = int(X.size()) - 1;
    const int k = arredondaInt(0.15 * H);
    double S = 0.0;
    for (int i = k; i <= H - k; ++i)
        S += X[i];
    // The divisor is the number of summed samples minus one: stored values depend on it.
    const float m = float(S / double(H - 2 * k));
    for (float& v : X)
        v -= m;
}

void ZeraBaixasFrequencias(std::span<TFFTComplex> Spec, float StepHz, float Corte)
{
    if (Spec.empty())
        return;
    const int H = int(Spec.size()) - 1;
    int n = StepHz > 0.0f ? truncaInt(1.1 * double(Corte) / double(StepHz)) : (Corte > 0.0f ? H : -1);
    n = std::max(n, H / 500);
    n = std::min(n, H);
    for (int i = 0; i <= n; ++i)
        Spec[i] = TFFTComplex{};
}

void IntegraEspectro(std::span<TFFTComplex> Src, std::span<TFFTComplex> Dst, float StepHz, float Corte)
{
    if (Src.empty())
        return;
    ZeraBaixasFrequencias(Src, StepHz, Corte);
    Src[0] = TFFTComplex{};
    const std::size_t H = std::min(Src.size(), Dst.size());
    const double w = 2.0 * std::numbers::pi * double(StepHz);
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx = __builtin_cpu_supports("avx");
    // Lines are read before they are written, four at a time: Src and Dst may be one array,
    // never two that overlap otherwise.
    if (avx && (Src.data() == Dst.data() || Src.data() + H <= Dst.data() || Dst.data() + H <= Src.data())) {
        integraAvx(Src.data(), Dst.data(), H, w);
        return;
    }
#endif
    integraEscalar(Src.data(), Dst.data(), 1, H, w);
}

void FiltraFaixa(std::span<const float> X, std::span<float> Y, float Taqu, float FreqSup, float FreqInf)
{
    if (Taqu == 0.0f || X.empty())
        return;
    const int N = int(X.size());
    const int meio = N / 2;
    std::vector<TFFTComplex> spec(X.size());
    RealFFTArray(X, spec);
    std::vector<float> mag(static_cast<std::size_t>(meio));
    Magnitude(spec, mag);
    const float df = float(1000.0 / double(Taqu) / 2.0 / double(meio));
    const int inf = arredondaInt(double(FreqInf) / double(df));
    const int sup = arredondaInt(double(FreqSup) / double(df));
    for (int i = 0; i < std::min(inf, meio); ++i)
        mag[i] = 0.0f;
    for (int i = std::max(sup + 1, 0); i < meio; ++i)
        mag[i] = 0.0f;
    // Lines from meio on have no magnitude left.
    MagnitudeWithPhaseOf(mag, spec, spec);
    if (Y.size() >= X.size()) {
        InverseRealFFTArray(spec, Y);
    } else {
        std::vector<float> tmp(X.size());
        InverseRealFFTArray(spec, tmp);
        std::copy(tmp.begin(), tmp.begin() + std::ptrdiff_t(Y.size()), Y.begin());
    }
}

float InterpolaNeville(float x, const std::array<float, 15>& xs, const std::array<float, 15>& ys)
{
    constexpr int n = 14;
    double c[n + 2], d[n + 2];
    int ns = 1;
    double dif = std::fabs(double(x) - xs[1]);
    for (int i = 1; i <= n; ++i) {
        const double dift = std::fabs(double(x) - xs[i]);
        if (dift < dif) {
            ns = i;
            dif = dift;
        }
        c[i] = ys[i];
        d[i] = ys[i];
    }
    double y = ys[ns];
    --ns;
    for (int m = 1; m < n; ++m) {
        for (int i = 1; i <= n - m; ++i) {
            const double ho = double(xs[i]) - x;
            const double hp = double(xs[i + m]) - x;
            const double w = c[i + 1] - d[i];
            double den = ho - hp;
            if (den == 0.0)
                return float(y);
            den = w / den;
            d[i] = hp * den;
            c[i] = ho * den;
        }
        double dy;
        if (2 * ns < n - m) {
            dy = c[ns + 1];
        } else {
            dy = d[ns];
            --ns;
        }
        y += dy;
    }
    return float(y);
}

void RefinaPico(std::span<const float> Spec, int Indice, TLocate& Pico)
{
    TCurvaPico curva;
    RefinaPico(Spec, Indice, Pico, curva);
}

void RefinaPico(std::span<const float> Spec, int Indice, TLocate& Pico, TCurvaPico& Curva)
{
    Curva.X.clear();
    Curva.Y.clear();
    if (Spec.empty()) {
        Pico = TLocate{};
        return;
    }
    const int H = int(Spec.size()) - 1;
    int a = std::clamp(Indice, 0, H);
    // Climb to the local maximum without leaving the spectrum.
    if (a == 0 || Spec[a] > Spec[a - 1]) {
        while (a < H && Spec[a] < Spec[a + 1])
            ++a;
    } else {
        while (a > 0 && Spec[a] < Spec[a - 1])
            --a;
    }
    Pico.MaxFreq = float(a);
    Pico.MaxAmp = Spec[a];
    // Fewer than the 14 lines the interpolation runs through, or a peak on the first or the
    // last line (nothing beyond it to bound the curve): the line itself.
    if (H < 13 || a == 0 || a == H)
        return;

    // The interpolation runs through the points 1..14 of the window (point 0 is not used).
    // A centred window holds the lines a-7..a+7 and its grid runs from a-7 to a+6, starting
    // half a line below the peak. Closer than seven lines to either end, the 14 points are the
    // first or the last 14 lines of the spectrum and the grid runs over exactly those lines, so
    // that the peak line is always one of the points and nothing is extrapolated.
    const bool centrada = a - 7 >= 0 && a + 7 <= H;
    const int primeiro = centrada ? a - 6 : std::clamp(a - 6, 0, H - 13); // line of point 1
    std::array<float, 15> xa{}, ya{};
    for (int i = 0; i < 15; ++i) {
        const int linha = primeiro - 1 + i;
        xa[i] = float(linha);
        ya[i] = Spec[std::clamp(linha, 0, H)];
    }
    constexpr int nPontos = 201;
    std::array<float, nPontos> xs{}, ys{};
    const float passo = (xa[14] - xa[1]) / 200.0f;
    const float origem = centrada ? xa[0] : xa[1];
    for (int j = 0; j < nPontos; ++j) {
        xs[j] = origem + float(j) * passo;
        ys[j] = InterpolaNeville(xs[j], xa, ya);
    }
    Curva.X.assign(xs.begin(), xs.end());
    Curva.Y.assign(ys.begin(), ys.end());
    int j = centrada ? 100 : std::clamp(arredondaInt((double(a) - 0.5 - origem) / double(passo)), 0, nPontos - 1);
    while (j > 0 && ys[j] < ys[j - 1])
        --j;
    while (j < nPontos - 1 && ys[j] < ys[j + 1])
        ++j;
    // Next to an end of the spectrum the polynomial swings between its last points. The peak
    // line is the highest line, so the peak lies within half a line of it (one grid step of
    // slack) and is not lower than it; a maximum elsewhere is such a swing: the line stands.
    if (!centrada && (std::fabs(xs[j] - float(a)) > 0.5f + passo || ys[j] < Spec[a]))
        return;
    Pico.MaxFreq = xs[j];
    Pico.MaxAmp = ys[j];
}

void NormalizaAngulo(float& Angulo)
{
    if (!std::isfinite(Angulo))
        return;
    if (std::fabs(Angulo) > 1.0e6f) {
        // Far out, subtracting 360 no longer changes a single; the remainder is what the
        // subtractions would leave, a positive whole number of turns included (360, not 0).
        const bool positivo = Angulo > 0.0f;
        Angulo = std::fmod(Angulo, 360.0f);
        if (positivo && Angulo == 0.0f)
            Angulo = 360.0f;
    }
    while (Angulo > 360.0f)
        Angulo -= 360.0f;
    while (!(Angulo >= 0.0f))
        Angulo += 360.0f;
}

float ArredondaSignificativo(float x)
{
    if (x == 0.0f || !std::isfinite(x))
        return x;
    if (x < 0.0f)
        return -ArredondaSignificativo(-x);
    // x = s 10^k with s from 1 to 10. The powers of ten are exact doubles up to 10^22, so s is
    // the exact scaled value (0.35 stored as 0.3499999940 gives 0.3, 25 gives 2.5 and then 2);
    // the result is the single nearest to the digit times 10^k, never a product of inexact steps
    // (5 digits of 0.1f made 1000000 come back as 1000000.125).
    auto potencia = [](int n) {
        double p = 1.0;
        for (int i = 0; i < n; ++i)
            p *= 10.0;
        return p;
    };
    auto escalado = [&](int k) { return k >= 0 ? double(x) / potencia(k) : double(x) * potencia(-k); };
    int k = 0;
    while (escalado(k) < 1.0)
        --k;
    while (escalado(k) > 10.0)
        ++k;
    const int digito = int(std::nearbyint(escalado(k)));
    char texto[24];
    std::snprintf(texto, sizeof texto, "%de%d", digito, k);
    return std::strtof(texto, nullptr);
}

uint8_t CasasDecimais(float x)
{
    if (x > 10.0f)
        return 0;
    if (x > 1.0f)
        return 1;
    return 2;
}

uint8_t IndiceEscala(float x)
{
    const float limite = float(1.1 * double(x));
    int n = 0;
    for (float e : TabelaEscala)
        if (e <= limite)
            ++n;
    return uint8_t(std::min(n + 1, NumeroEscalas));
}

} // namespace koru
