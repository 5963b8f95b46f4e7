/*
 * Computes complex scalar helpers and power-of-two FFTs on strided or contiguous single-precision
 * data. The fast path fetches a per-size plan from plano, then chooses the 16-lane or 8-lane
 * instance of one shared template according to usaAvx512(). Decimation in frequency leaves its
 * lines bit-reversed, so FFTPow2 ends by restoring natural order. The chirp-z passes skip that
 * reordering: difDiretaChirp produces a spectrum in reversed order and ditInversaFiltrada consumes
 * such spectra directly. Plans are shared by all threads, while FFTPow2's work buffers belong to
 * the calling thread.
 */
#include "core/ZuvFFT.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif
#include <list>
#include <memory>
#include <mutex>
#include <numbers>
#include <vector>

#include "core/ZuvFFTEstagios.h"
#include "core/ZuvFFTInterno.h"

namespace koru {

using namespace fftinterno;

// =======================================================================================
// Scalar helpers

TFFTComplex ComplexMake(float re, float im)
{
    return {re, im};
}

TFFTComplex ComplexPolar(float r, float phi)
{
    return {float(double(r) * std::cos(double(phi))), float(double(r) * std::sin(double(phi)))};
}

float ComplexAbs(TFFTComplex z)
{
    // Squares are taken in double, so components near the float maximum (about 3.4e38, squared
    // about 1.2e77) do not overflow before the root.
    const double re = z.real, im = z.imag;
    return float(std::sqrt(re * re + im * im));
}

// The arctangent covers only the right half-plane, so a negative real part needs a shift by pi
// towards the sign of im. For (-1, 1), atan(-1) = -pi/4 and adding pi gives 3pi/4. The zero tests
// come first to keep im / re from dividing by zero.
float ComplexArg(TFFTComplex z)
{
    const double re = z.real, im = z.imag;
    if (re == 0.0) {
        if (im == 0.0)
            return 0.0f;
        return im > 0.0 ? 1.5707964f : -1.5707964f;
    }
    const double t = std::atan(im / re);
    if (re > 0.0)
        return float(t);
    return float(im > 0.0 ? t + kPi : t - kPi);
}

TFFTComplex ComplexMul(TFFTComplex a, TFFTComplex b)
{
    // A product of two floats has at most 48 significant bits and so is exact in double; rounding
    // happens only in the sum and in the final conversion to float.
    const double ar = a.real, ai = a.imag, br = b.real, bi = b.imag;
    return {float(ar * br - ai * bi), float(ar * bi + ai * br)};
}

TFFTComplex ComplexDiv(TFFTComplex a, TFFTComplex b)
{
    // b must be nonzero: there is no test for it, and (0, 0) makes s infinite and the quotient
    // NaN.
    const double br = b.real, bi = b.imag;
    const double s = float(1.0 / (br * br + bi * bi));
    const double ar = a.real, ai = a.imag;
    return {float((ar * br + ai * bi) * s), float((ai * br - ar * bi) * s)};
}

// The base is squared while k is even and multiplied into the result when k is odd. For n = 6:
// square to z^2 (k = 3), result z^2 (k = 2), square to z^4 (k = 1), result z^6. With n = 0 the
// loop is skipped and the result is 1.
ComplexD ComplexPowerInt(int n, ComplexD z)
{
    double rr = 1.0, ri = 0.0;
    double br = z.real(), bi = z.imag();
    // Widened before negating, because -n overflows an int when n is the smallest int.
    int64_t k = n < 0 ? -int64_t(n) : int64_t(n);
    while (k > 0) {
        // Ends without a bound check: k is positive here, so some bit is set and shifting reaches
        // an odd value.
        while ((k & 1) == 0) {
            k >>= 1;
            const double nr = (br + bi) * (br - bi);
            const double ni = 2.0 * br * bi;
            br = nr;
            bi = ni;
        }
        const double nr = rr * br - ri * bi;
        const double ni = rr * bi + ri * br;
        rr = nr;
        ri = ni;
        --k;
    }
    if (n < 0) {
        const double m = rr * rr + ri * ri;
        return {rr / m, -ri / m};
    }
    return {rr, ri};
}

// The larger component e comes from |z| + |re|, a sum of non-negative terms that cannot cancel,
// and the other follows from im / (2e). For -3+4i, |z| = 5 and e = 2, giving 1+2i; for 3-4i, e is
// again 2 and the result is 2-i. The sign choice in the last two returns keeps the real part
// non-negative.
ComplexD ComplexSqrtD(ComplexD z)
{
    const double re = z.real(), im = z.imag();
    // Without this return e would be 0 and the division by 2e would be 0/0.
    if (re == 0.0 && im == 0.0)
        return {0.0, 0.0};
    const double e = std::sqrt((std::hypot(re, im) + std::fabs(re)) / 2.0);
    if (re >= 0.0)
        return {e, im / (2.0 * e)};
    if (im >= 0.0)
        return {im / (2.0 * e), e};
    return {-im / (2.0 * e), -e};
}

// =======================================================================================
// Radix-2 reference engines (strided, twiddles by recurrence)

void FFTBitReverse(float* re, int reStride, float* im, int imStride, int N)
{
    // With one or two points the reversed order equals the natural order.
    if (N <= 2)
        return;
    int j = 0;
    for (int i = 0; i < N - 1; ++i) {
        // Each pair meets this test from both sides; swapping only when i < j exchanges it once
        // instead of undoing the exchange later.
        if (i < j) {
            std::swap(re[std::ptrdiff_t(i) * reStride], re[std::ptrdiff_t(j) * reStride]);
            std::swap(im[std::ptrdiff_t(i) * imStride], im[std::ptrdiff_t(j) * imStride]);
        }
        // Adds one to j with the carry running from the top bit downwards, which keeps j the bit
        // reversal of i. For N = 8, j goes 0, 4, 2, 6, 1, 5, 3.
        int m = N >> 1;
        while (m >= 1 && j >= m) {
            j -= m;
            m >>= 1;
        }
        j += m;
    }
}

// Block halves shrink from N/2 to 1. Each stage puts the sum in the upper half and the difference
// times the twiddle in the lower half. The loop over j is outermost so that one twiddle serves the
// butterflies at offset j of every block, and the recurrence advances once per j.
void FFTButterflyDIF(float* re, int reStride, float* im, int imStride, int sign, int N)
{
    for (int h = N / 2; h >= 1; h /= 2) {
        Twiddle w(-sign * kPi / h);
        for (int j = 0; j < h; ++j) {
            for (int g = j; g < N; g += 2 * h) {
                float& ar = re[std::ptrdiff_t(g) * reStride];
                float& ai = im[std::ptrdiff_t(g) * imStride];
                float& br = re[std::ptrdiff_t(g + h) * reStride];
                float& bi = im[std::ptrdiff_t(g + h) * imStride];
                // The difference must be taken before ar and ai are overwritten, since they are
                // references into the arrays.
                const double dr = double(ar) - br, di = double(ai) - bi;
                ar = float(double(ar) + br);
                ai = float(double(ai) + bi);
                br = float(dr * w.wr - di * w.wi);
                bi = float(dr * w.wi + di * w.wr);
            }
            w.avanca();
        }
    }
}

// Runs the stages in the opposite order to FFTButterflyDIF, with half-block d growing from 1 to
// N/2, and applies the twiddle to the second input before the sum and difference.
void FFTButterflyDIT(float* re, int reStride, float* im, int imStride, int sign, int N)
{
    for (int d = 1; d <= N / 2; d *= 2) {
        Twiddle w(-sign * kPi / d);
        for (int j = 0; j < d; ++j) {
            for (int g = j; g < N; g += 2 * d) {
                float& ar = re[std::ptrdiff_t(g) * reStride];
                float& ai = im[std::ptrdiff_t(g) * imStride];
                float& br = re[std::ptrdiff_t(g + d) * reStride];
                float& bi = im[std::ptrdiff_t(g + d) * imStride];
                const float tr = float(w.wr * br - w.wi * bi);
                const float ti = float(w.wr * bi + w.wi * br);
                // br and bi are written first because they still need the old ar and ai.
                br = ar - tr;
                bi = ai - ti;
                ar = ar + tr;
                ai = ai + ti;
            }
            w.avanca();
        }
    }
}

// =======================================================================================
// Fast power-of-two engine on contiguous split arrays.
//
// Radix-4 decimation in frequency with the two middle outputs of each butterfly exchanged,
// so that its output is in bit-reversed order exactly like the radix-2 engine's; the
// decimation-in-time pass is its mirror and takes bit-reversed input. An odd power of two
// adds one radix-2 stage (first in DIF, last in DIT). Twiddles are precomputed per size.

namespace {

// n must be a power of two, as lg is just its count of trailing zeros. For n = 32, lg = 5 is odd,
// so there is a radix-2 table of 16 twiddles, then s = 16 gives stages with q = 4 and q = 1 at
// offsets 0 and 24 of tw4. For n = 2 no radix-4 stage remains.
std::unique_ptr<FastPlan> criaPlano(int n)
{
    auto p = std::make_unique<FastPlan>();
    p->n = n;
    const int lg = std::countr_zero(unsigned(n));
    p->radix2 = (lg % 2) == 1;
    int s = n;
    if (p->radix2) {
        p->tw2r.resize(n / 2);
        p->tw2i.resize(n / 2);
        for (int j = 0; j < n / 2; ++j) {
            const ComplexD w = expI2Pi(-double(j) / n);
            p->tw2r[j] = float(w.real());
            p->tw2i[j] = float(w.imag());
        }
        s = n / 2;
    }
    for (; s >= 4; s /= 4) {
        const int q = s / 4;
        // A stage keeps an offset, not a pointer, because later resizes of tw4 may move its
        // storage; t is likewise taken only after the resize.
        FastPlan::Stage st{q, p->tw4.size()};
        p->tw4.resize(p->tw4.size() + 6 * std::size_t(q));
        float* t = p->tw4.data() + st.off;
        // Six consecutive blocks of q floats per stage: real then imaginary parts for r = 1, then
        // for r = 2 and r = 3. difChirp loads them in this same order.
        for (int r = 1; r <= 3; ++r)
            for (int j = 0; j < q; ++j) {
                const ComplexD w = expI2Pi(-double(r) * j / s);
                t[(2 * (r - 1)) * q + j] = float(w.real());
                t[(2 * (r - 1) + 1) * q + j] = float(w.imag());
            }
        p->stages.push_back(st);
    }
    // rev[i] reverses all lg bits of i: for n = 8, rev[3] = 6.
    p->rev.resize(n);
    for (int i = 0; i < n; ++i) {
        uint32_t x = uint32_t(i), r = 0;
        for (int b = 0; b < lg; ++b) {
            r = (r << 1) | (x & 1u);
            x >>= 1;
        }
        p->rev[i] = r;
    }
    // rev4 reverses only lg - 2 bits, indexing groups of four instead of single points: for n =
    // 32, rev4[1] = 4, while rev[1] = 16.
    if (n >= 4) {
        p->rev4.resize(n / 4);
        for (int m = 0; m < n / 4; ++m) {
            uint32_t x = uint32_t(m), r = 0;
            for (int b = 0; b < lg - 2; ++b) {
                r = (r << 1) | (x & 1u);
                x >>= 1;
            }
            p->rev4[m] = r;
        }
    }
    return p;
}

} // namespace

namespace fftinterno {

// Builds each size on first use and keeps it. The lock also covers the construction, so two
// threads cannot build the same slot. The returned reference stays valid after unlocking because
// filled slots are never replaced and the plan lives on the heap. The 31 slots cover exponents 0
// to 30, every positive power of two an int can hold; n must be one of these, since 12 would land
// in the slot for 4.
const FastPlan& plano(int n)
{
    static std::mutex mtx;
    static std::array<std::unique_ptr<FastPlan>, 31> planos;
    const int lg = std::countr_zero(unsigned(n));
    std::lock_guard<std::mutex> lock(mtx);
    if (!planos[lg])
        planos[lg] = criaPlano(n);
    return *planos[lg];
}

} // namespace fftinterno

namespace {

// ---- The chirp-z transform's passes with its input folded into the first stage ----

// W values of the chirp-z input from i on: x[i] * p[i] below M, zero from M on. A null xi is
// a real x (stride 1); otherwise xr, xi are interleaved (stride 2) or split (stride 1).
template <typename T>
KORU_INLINE void entradaChirp(const float* xr, const float* xi, int xs, const float* pr, const float* pi, int M, int i,
                              T& r, T& im)
{
    using O = VOps<T>;
    constexpr int W = O::W;
    if (i + W <= M) {
        const T c = O::ld(pr + i), d = O::ld(pi + i);
        if (!xi) {
            const T a = O::ld(xr + i);
            r = a * c;
            im = a * d;
            return;
        }
        T a, b;
        // Interleaved input is read through xr alone, so xi must be xr + 1 when xs is 2. Two loads
        // fetch W complex values; even lanes are real parts and odd lanes imaginary parts.
        if (xs == 2) {
            const T p = O::ld(xr + 2 * i), q = O::ld(xr + 2 * i + W);
            if constexpr (W == 8) {
                a = __builtin_shuffle(p, q, v8i{0, 2, 4, 6, 8, 10, 12, 14});
                b = __builtin_shuffle(p, q, v8i{1, 3, 5, 7, 9, 11, 13, 15});
            } else {
                a = __builtin_shuffle(p, q, v16i{0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30});
                b = __builtin_shuffle(p, q, v16i{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31});
            }
        } else {
            a = O::ld(xr + i);
            b = O::ld(xi + i);
        }
        r = a * c - b * d;
        im = a * d + b * c;
    } else if (i >= M) {
        r = T{};
        im = T{};
    } else {
        // The vector straddles M, so the valid samples are computed one by one into zeroed buffers
        // and nothing past the input or chirp is read. With M = 70, W = 8 and i = 64, six lanes
        // are filled and two stay zero.
        float tr[W] = {}, ti[W] = {};
        for (int e = 0; i + e < M; ++e) {
            const int j = i + e;
            if (!xi) {
                tr[e] = xr[j] * pr[j];
                ti[e] = xr[j] * pi[j];
            } else {
                const float a = xr[std::ptrdiff_t(j) * xs], b = xi[std::ptrdiff_t(j) * xs];
                tr[e] = a * pr[j] - b * pi[j];
                ti[e] = a * pi[j] + b * pr[j];
            }
        }
        r = O::ld(tr);
        im = O::ld(ti);
    }
}

// Forward DIF of the chirp-z input (M samples, chirp p) padded with zeros to n >= 64 points,
// into re, im.
template <typename T, int Larg>
KORU_INLINE void difChirp(const FastPlan& p, const float* xr, const float* xi, int xs, const float* pr, const float* pi,
                          int M, float* __restrict re, float* __restrict im)
{
    using O = VOps<T>;
    const int n = p.n;
    if (p.radix2) {
        // The second operand starts h samples later, so it is all zeros when M <= h; for n = 128
        // and M = 40 only the first half brings in data.
        const int h = n / 2;
        const float* wr = p.tw2r.data();
        const float* wi = p.tw2i.data();
        for (int j = 0; j < h; j += O::W) {
            T ar, ai, br, bi;
            entradaChirp(xr, xi, xs, pr, pi, M, j, ar, ai);
            entradaChirp(xr, xi, xs, pr, pi, M, j + h, br, bi);
            const T c = O::ld(wr + j), s = O::ld(wi + j);
            const T dr = ar - br, di = ai - bi;
            O::st(re + j, ar + br);
            O::st(im + j, ai + bi);
            O::st(re + j + h, dr * c - di * s);
            O::st(im + j + h, dr * s + di * c);
        }
    } else {
        // With n >= 64, q is at least 16, so even the 16-lane version steps through each quarter
        // in whole vectors.
        const int q = n / 4;
        const float* tw = p.tw4.data() + p.stages.front().off;
        for (int j = 0; j < q; j += O::W) {
            T r0, i0, r1, i1, r2, i2, r3, i3;
            entradaChirp(xr, xi, xs, pr, pi, M, j, r0, i0);
            entradaChirp(xr, xi, xs, pr, pi, M, j + q, r1, i1);
            entradaChirp(xr, xi, xs, pr, pi, M, j + 2 * q, r2, i2);
            entradaChirp(xr, xi, xs, pr, pi, M, j + 3 * q, r3, i3);
            dif4Reg<false, T>(r0, i0, r1, i1, r2, i2, r3, i3, O::ld(tw + j), O::ld(tw + q + j), O::ld(tw + 2 * q + j),
                              O::ld(tw + 3 * q + j), O::ld(tw + 4 * q + j), O::ld(tw + 5 * q + j));
            O::st(re + j, r0);
            O::st(im + j, i0);
            O::st(re + j + q, r1);
            O::st(im + j + q, i1);
            O::st(re + j + 2 * q, r2);
            O::st(im + j + 2 * q, i2);
            O::st(re + j + 3 * q, r3);
            O::st(im + j + 3 * q, i3);
        }
    }
    // By now re and im hold the first stage's output, and difRun carries on from there in place.
    difRun<false, Larg>(p, re, im, false, true);
}

// Inverse DIT of the pointwise product f * v into re, im: the product taken in the first
// stage's loads, as (fr vr - fi vi, fr vi + fi vr); n >= 64.
template <typename T, int Larg>
KORU_INLINE void ditFiltrada(const FastPlan& p, const float* __restrict fr, const float* __restrict fi,
                             const float* __restrict vr, const float* __restrict vi, float* __restrict re,
                             float* __restrict im)
{
    using O = VOps<T>;
    constexpr int W = O::W;
    const int n = p.n;
    // Each pass consumes four whole vectors, 64 points with 16 lanes, which is why n must be at
    // least 64.
    for (int b = 0; b < n; b += 4 * W) {
        T r[4], i[4];
        for (int k = 0; k < 4; ++k) {
            const int o = b + k * W;
            const T ar = O::ld(fr + o), ai = O::ld(fi + o), br = O::ld(vr + o), bi = O::ld(vi + o);
            // The product is taken index by index, so f and v must be in the same bit-reversed
            // order, the one the decimation-in-time pass expects.
            r[k] = ar * br - ai * bi;
            i[k] = ar * bi + ai * br;
        }
        dit4UnitReg<true>(r[0], i[0], r[1], i[1], r[2], i[2], r[3], i[3]);
        for (int k = 0; k < 4; ++k) {
            O::st(re + b + k * W, r[k]);
            O::st(im + b + k * W, i[k]);
        }
    }
    ditRun<true, Larg>(p, re, im, true);
}

KORU_SIMD void difChirp8(const FastPlan& p, const float* xr, const float* xi, int xs, const float* pr, const float* pi,
                         int M, float* re, float* im)
{
    difChirp<v8, 8>(p, xr, xi, xs, pr, pi, M, re, im);
}
KORU_AVX512 void difChirp16(const FastPlan& p, const float* xr, const float* xi, int xs, const float* pr,
                            const float* pi, int M, float* re, float* im)
{
    difChirp<v16, 16>(p, xr, xi, xs, pr, pi, M, re, im);
}
KORU_SIMD void ditFiltrada8(const FastPlan& p, const float* fr, const float* fi, const float* vr, const float* vi,
                            float* re, float* im)
{
    ditFiltrada<v8, 8>(p, fr, fi, vr, vi, re, im);
}
KORU_AVX512 void ditFiltrada16(const FastPlan& p, const float* fr, const float* fi, const float* vr, const float* vi,
                               float* re, float* im)
{
    ditFiltrada<v16, 16>(p, fr, fi, vr, vi, re, im);
}

// Decimation in frequency exists in both directions because FFTPow2 always starts from natural
// order; decimation in time is only instantiated for the inverse.
KORU_SIMD void difDireta8(const FastPlan& p, float* re, float* im) { difRun<false, 8>(p, re, im); }
KORU_AVX512 void difDireta16(const FastPlan& p, float* re, float* im) { difRun<false, 16>(p, re, im); }
KORU_SIMD void ditInversa8(const FastPlan& p, float* re, float* im) { ditRun<true, 8>(p, re, im); }
KORU_AVX512 void ditInversa16(const FastPlan& p, float* re, float* im) { ditRun<true, 16>(p, re, im); }
KORU_SIMD void difInversa8(const FastPlan& p, float* re, float* im) { difRun<true, 8>(p, re, im); }
KORU_AVX512 void difInversa16(const FastPlan& p, float* re, float* im) { difRun<true, 16>(p, re, im); }

void difInversa(const FastPlan& p, float* re, float* im)
{
    if (usaAvx512())
        difInversa16(p, re, im);
    else
        difInversa8(p, re, im);
}

} // namespace

namespace fftinterno {

void difDireta(const FastPlan& p, float* re, float* im)
{
    if (usaAvx512())
        difDireta16(p, re, im);
    else
        difDireta8(p, re, im);
}

void ditInversa(const FastPlan& p, float* re, float* im)
{
    if (usaAvx512())
        ditInversa16(p, re, im);
    else
        ditInversa8(p, re, im);
}

void difDiretaChirp(const FastPlan& p, const float* xr, const float* xi, int xs, const float* pr, const float* pi, int M,
                    float* re, float* im)
{
    if (usaAvx512())
        difChirp16(p, xr, xi, xs, pr, pi, M, re, im);
    else
        difChirp8(p, xr, xi, xs, pr, pi, M, re, im);
}

void ditInversaFiltrada(const FastPlan& p, const float* fr, const float* fi, const float* vr, const float* vi,
                        float* re, float* im)
{
    if (usaAvx512())
        ditFiltrada16(p, fr, fi, vr, vi, re, im);
    else
        ditFiltrada8(p, fr, fi, vr, vi, re, im);
}

} // namespace fftinterno

namespace {

// Whole FFT of n >= 32 points from strided input to strided output in natural order.
template <bool Inv, int Larg>
KORU_INLINE void fftOrdenada(const FastPlan& p, float* re, int rs, float* im, int is, float* sr, float* si)
{
    // The caller's arrays are copied to sr, si first, so the final step can write its reordered
    // lines over them. That step also receives the scale, 1/n for the inverse and 1 for the
    // forward transform.
    carrega(re, rs, im, is, sr, si, p.n);
    difRun<Inv, Larg>(p, sr, si, true);
    difUltimoOrdena<Inv>(p, sr, si, re, rs, im, is, Inv ? float(1.0 / p.n) : 1.0f);
}
KORU_SIMD void fftOrdenada8(const FastPlan& p, float* re, int rs, float* im, int is, float* sr, float* si, bool inv)
{
    if (inv)
        fftOrdenada<true, 8>(p, re, rs, im, is, sr, si);
    else
        fftOrdenada<false, 8>(p, re, rs, im, is, sr, si);
}
KORU_AVX512 void fftOrdenada16(const FastPlan& p, float* re, int rs, float* im, int is, float* sr, float* si,
                               bool inv)
{
    if (inv)
        fftOrdenada<true, 16>(p, re, rs, im, is, sr, si);
    else
        fftOrdenada<false, 16>(p, re, rs, im, is, sr, si);
}

// One buffer pair per thread lets threads transform concurrently without locking. A nested FFTPow2
// on the same thread would overwrite the pair while it is in use.
Rascunho& rascunhoFFT()
{
    thread_local Rascunho r;
    return r;
}

} // namespace

void FFTPow2(float* re, int reStride, float* im, int imStride, bool inverse, int N)
{
    // A single point is its own transform, scaling included; returning here also keeps zero and
    // negative lengths away from plano.
    if (N <= 1)
        return;
    const FastPlan& p = plano(N);
    Rascunho& w = rascunhoFFT();
    // Must precede the data() calls, as growing the buffers can move them.
    w.garante(std::size_t(N));
    float* sr = w.a.data();
    float* si = w.b.data();
    // fftOrdenada needs at least 32 points; shorter lengths take the copy, transform and reorder
    // path below.
    if (N >= 32) {
        if (usaAvx512())
            fftOrdenada16(p, re, reStride, im, imStride, sr, si, inverse);
        else
            fftOrdenada8(p, re, reStride, im, imStride, sr, si, inverse);
        return;
    }
    for (int k = 0; k < N; ++k) {
        sr[k] = re[std::ptrdiff_t(k) * reStride];
        si[k] = im[std::ptrdiff_t(k) * imStride];
    }
    if (inverse)
        difInversa(p, sr, si);
    else
        difDireta(p, sr, si);
    const uint32_t* rev = p.rev.data();
    if (inverse) {
        const float s = float(1.0 / N);
        for (int k = 0; k < N; ++k) {
            re[std::ptrdiff_t(k) * reStride] = sr[rev[k]] * s;
            im[std::ptrdiff_t(k) * imStride] = si[rev[k]] * s;
        }
    } else {
        for (int k = 0; k < N; ++k) {
            re[std::ptrdiff_t(k) * reStride] = sr[rev[k]];
            im[std::ptrdiff_t(k) * imStride] = si[rev[k]];
        }
    }
}

} // namespace koru
