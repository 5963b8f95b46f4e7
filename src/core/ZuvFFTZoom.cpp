// Chirp-z transform, any-length and real transforms, zoom DFTs and the array helpers.
#include "core/ZuvFFT.h"
#include "core/ZuvFFTInterno.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif
#include <limits>
#include <list>
#include <memory>
#include <mutex>
#include <numbers>
#include <vector>

namespace koru {

using namespace fftinterno;

// =======================================================================================
// Chirp-z transform

namespace {

// v = x * p for a real input x.
KORU_SIMD void chirpEntradaReal(const float* x, int xs, const float* __restrict pr, const float* __restrict pi,
                                float* __restrict vr, float* __restrict vi, int M)
{
    using O = VOps<v8>;
    int j = 0;
    // The vector path needs adjacent samples, so any other stride goes wholly to the scalar loop.
    // That loop also finishes the last M % 8 samples, since j carries over.
    if (xs == 1)
        for (; j + 8 <= M; j += 8) {
            const v8 a = O::ld(x + j);
            O::st(vr + j, a * O::ld(pr + j));
            O::st(vi + j, a * O::ld(pi + j));
        }
    for (; j < M; ++j) {
        // The index is widened before the multiplication, so a long array with a large stride does
        // not overflow int.
        const float a = x[std::ptrdiff_t(j) * xs];
        vr[j] = a * pr[j];
        vi[j] = a * pi[j];
    }
}

// v = x * p for a complex input x.
KORU_SIMD void chirpEntradaComplexa(const float* xr, int xrs, const float* xi, int xis, const float* __restrict pr,
                                    const float* __restrict pi, float* __restrict vr, float* __restrict vi, int M)
{
    using O = VOps<v8>;
    int j = 0;
    // Interleaved input is recognised by both strides being 2 and xi lying one float after xr.
    // Testing the strides alone would also accept two separate arrays, which the shuffles below
    // would misread.
    if (xrs == 2 && xis == 2 && xi == xr + 1)
        for (; j + 8 <= M; j += 8) {
            const v8 p = O::ld(xr + 2 * j), q = O::ld(xr + 2 * j + 8);
            // p and q hold r0 i0 .. r3 i3 and r4 i4 .. r7 i7. Indices 0 to 7 pick from p and 8 to
            // 15 from q, so the even ones collect r0..r7 and the odd ones i0..i7.
            const v8 a = __builtin_shuffle(p, q, v8i{0, 2, 4, 6, 8, 10, 12, 14});
            const v8 b = __builtin_shuffle(p, q, v8i{1, 3, 5, 7, 9, 11, 13, 15});
            const v8 c = O::ld(pr + j), d = O::ld(pi + j);
            O::st(vr + j, a * c - b * d);
            O::st(vi + j, a * d + b * c);
        }
    else if (xrs == 1 && xis == 1)
        for (; j + 8 <= M; j += 8) {
            const v8 a = O::ld(xr + j), b = O::ld(xi + j), c = O::ld(pr + j), d = O::ld(pi + j);
            O::st(vr + j, a * c - b * d);
            O::st(vi + j, a * d + b * c);
        }
    // Takes the tail of either vector path, or the whole input when the strides fit neither.
    // Stride 0 also works here and repeats one value for every j.
    for (; j < M; ++j) {
        const float a = xr[std::ptrdiff_t(j) * xrs];
        const float b = xi[std::ptrdiff_t(j) * xis];
        vr[j] = a * pr[j] - b * pi[j];
        vi[j] = a * pi[j] + b * pr[j];
    }
}

// u = f * v pointwise (n a multiple of 8).
KORU_SIMD void multiplicaFiltro(float* __restrict ur, float* __restrict ui, const float* __restrict fr,
                                const float* __restrict fi, const float* __restrict vr, const float* __restrict vi,
                                int n)
{
    using O = VOps<v8>;
    // There is no tail loop: a length that is not a multiple of 8 would run past the arrays.
    // tamanhoChirp starts at 8 and doubles, which keeps this true for L.
    for (int j = 0; j < n; j += 8) {
        const v8 ar = O::ld(fr + j), ai = O::ld(fi + j), br = O::ld(vr + j), bi = O::ld(vi + j);
        O::st(ur + j, ar * br - ai * bi);
        O::st(ui + j, ar * bi + ai * br);
    }
}

// y[m] = u[m] * q[m] * s for m < c, into strided output (yim may be null: real parts only).
KORU_SIMD void chirpSaida(const float* __restrict ur, const float* __restrict ui, const float* __restrict qr,
                          const float* __restrict qi, float s, int c, float* yre, int yrs, float* yim, int yis)
{
    using O = VOps<v8>;
    const v8 vs = {s, s, s, s, s, s, s, s};
    int m = 0;
    if (yim && yrs == 2 && yis == 2 && yim == yre + 1) {
        for (; m + 8 <= c; m += 8) {
            const v8 a = O::ld(ur + m), b = O::ld(ui + m), p = O::ld(qr + m), q = O::ld(qi + m);
            const v8 yr = (a * p - b * q) * vs, yi = (a * q + b * p) * vs;
            // The shuffles interleave in two steps. lo becomes r0 i0 r1 i1 r4 i4 r5 i5 and hi r2
            // i2 r3 i3 r6 i6 r7 i7; joining their lower halves gives points 0 to 3, and their
            // upper halves points 4 to 7.
            const v8 lo = __builtin_shuffle(yr, yi, v8i{0, 8, 1, 9, 4, 12, 5, 13});
            const v8 hi = __builtin_shuffle(yr, yi, v8i{2, 10, 3, 11, 6, 14, 7, 15});
            O::st(yre + 2 * m, __builtin_shuffle(lo, hi, v8i{0, 1, 2, 3, 8, 9, 10, 11}));
            O::st(yre + 2 * m + 8, __builtin_shuffle(lo, hi, v8i{4, 5, 6, 7, 12, 13, 14, 15}));
        }
    } else if (!yim && yrs == 1) {
        // With real output the imaginary product is not computed at all, which saves half of the
        // multiplications by the chirp.
        for (; m + 8 <= c; m += 8) {
            const v8 a = O::ld(ur + m), b = O::ld(ui + m), p = O::ld(qr + m), q = O::ld(qi + m);
            O::st(yre + m, (a * p - b * q) * vs);
        }
    }
    for (; m < c; ++m) {
        const float a = ur[m], b = ui[m];
        yre[std::ptrdiff_t(m) * yrs] = (a * qr[m] - b * qi[m]) * s;
        if (yim)
            yim[std::ptrdiff_t(m) * yis] = (a * qi[m] + b * qr[m]) * s;
    }
}

constexpr int kRenorm = 4096; // phasors advanced by multiplication are renormalised this often

// FFT size by the cost rule: the smallest power of two (at least 8) holding M, doubled while
// that lowers (2 (K + C - 1) / C + 1) L log2 L, C = L - M + 1 outputs per block.
int tamanhoChirp(int M, int K)
{
    // Starting at 8 keeps L a multiple of the vector width. Example: M = 8, K = 8 starts at L = 8
    // with C = 1 and cost 408; L = 16 gives C = 9 and about 292; L = 32 gives about 570, so 16 is
    // chosen and one block covers all outputs.
    int64_t L = 8;
    while (L < M)
        L *= 2;
    // Each block costs two transforms, one for its filter and one inverse, and the input costs one
    // more. The block count is left as a fraction, which is enough for comparing sizes.
    auto custo = [&](int64_t l) {
        const double c = double(l - M + 1);
        return (2.0 * (double(K) + c - 1.0) / c + 1.0) * double(l) * std::log2(double(l));
    };
    // Stops at the first doubling that does not pay. The bound keeps this loop from taking L
    // beyond 2^29, so the result still fits an int.
    while (L < (int64_t(1) << 29) && custo(2 * L) < custo(L))
        L *= 2;
    return int(L);
}

// What depends only on W, M, K and L: the input chirp, the transformed filter of every
// block and the output chirp.
struct ChirpSetup {
    // W is kept in full double precision because the cache compares it exactly to recognise the
    // set-up.
    double wr = 0, wi = 0;
    int M = 0, K = 0, L = 0;
    std::vector<float> pr, pi;              // W^(j^2/2), j < M
    std::vector<std::vector<float>> fr, fi; // per block: DIF transform of the filter (bit-reversed order)
    std::vector<float> qr, qi;              // W^(k^2/2), k < K
    std::size_t bytes() const
    {
        // Counts the sample data alone, not the vector headers. The factor 2 below covers fi,
        // whose blocks have the same length L as those of fr.
        std::size_t b = (pr.size() + pi.size() + qr.size() + qi.size()) * sizeof(float);
        for (const auto& v : fr)
            b += 2 * v.size() * sizeof(float);
        return b;
    }
};

// Rests on jk = (j^2 + k^2 - (k - j)^2) / 2, which turns the sum over x[j] W^(jk) into a
// convolution between two chirp multiplications. The quadratic phases come from running products,
// where the factor itself advances by W at each step, so no power is computed per sample.
std::shared_ptr<const ChirpSetup> criaSetup(ComplexD W, int M, int K, int L)
{
    auto s = std::make_shared<ChirpSetup>();
    s->wr = W.real();
    s->wi = W.imag();
    s->M = M;
    s->K = K;
    s->L = L;
    // Every half power derives from this one root. Either sign of the root would do, since the
    // three chirps combine to Wh^(2jk) = W^(jk), but mixing two roots would flip signs in the
    // result.
    const ComplexD Wh = ComplexSqrtD(W);
    const ComplexD Winv = ComplexPowerInt(-1, W);
    const ComplexD WhInv = ComplexPowerInt(-1, Wh);

    // Input chirp p_j = W^(j^2/2), p_(j+1) = p_j * W^(j+1/2).
    s->pr.resize(M);
    s->pi.resize(M);
    // Trace: p is 1, then Wh, then Wh * (Wh * W) = W^2, which matches j^2/2 for j = 0, 1, 2.
    ComplexD p(1.0, 0.0), r = Wh;
    for (int j = 0; j < M; ++j) {
        // Rounding lets the modulus of a running product drift, and the error would grow with M.
        // Both p and r are corrected, as an error in r feeds into all later p.
        if (j % kRenorm == 0) {
            p = renormaliza(p);
            r = renormaliza(r);
        }
        s->pr[j] = float(p.real());
        s->pi[j] = float(p.imag());
        p *= r;
        r *= W;
    }

    const FastPlan& plan = plano(L);
    // A circular convolution of length L with M input samples has L - M + 1 results free of
    // wrap-around, so each block delivers at most that many outputs.
    const int C = L - M + 1;
    s->qr.resize(K);
    s->qi.resize(K);
    for (int k0 = 0; k0 < K; k0 += C) {
        const int c = std::min(C, K - k0);
        // Filter u[l] = W^(-(l + k0 - (M-1))^2 / 2), l = 0..M+c-2.
        const int n0 = k0 - (M - 1);
        // The square in the exponent comes from nesting two powers. Forming n0 * n0 as an int
        // would overflow once n0 passes 46340.
        ComplexD u = ComplexPowerInt(-n0, ComplexPowerInt(n0, Wh)); // W^(-n0^2/2)
        // Going from n to n + 1 changes -n^2/2 by -(n + 1/2), hence this first step and the
        // multiplication by W^-1 after each sample.
        ComplexD passo = ComplexPowerInt(-n0, W) * WhInv;         // W^(-(n0 + 1/2))
        std::vector<float> ur(L, 0.0f), ui(L, 0.0f);
        // Writes M + c - 1 values. As c is at most C, the last index is at most L - 1; in a
        // shorter last block the rest stays zero. With M = 8, K = 8, L = 16 that is 15 values and
        // one zero.
        for (int l = 0; l <= M + c - 2; ++l) {
            if (l % kRenorm == 0) {
                u = renormaliza(u);
                passo = renormaliza(passo);
            }
            ur[l] = float(u.real());
            ui[l] = float(u.imag());
            u *= passo;
            passo *= Winv;
        }
        difDireta(plan, ur.data(), ui.data());
        // The order of these pushes is the block number by which ChirpZ picks its filter. The
        // arrays are moved, so ur and ui must not be used afterwards.
        s->fr.push_back(std::move(ur));
        s->fi.push_back(std::move(ui));
        // Output chirp W^(k^2/2) for k = k0..k0+c-1.
        ComplexD q = ComplexPowerInt(k0, ComplexPowerInt(k0, Wh)); // W^(k0^2/2)
        // The output chirp is started afresh from k0 for each block, so rounding errors do not
        // pass from one block to the next.
        ComplexD qp = ComplexPowerInt(k0, W) * Wh;                 // W^(k0 + 1/2)
        for (int m = 0; m < c; ++m) {
            if (m % kRenorm == 0) {
                q = renormaliza(q);
                qp = renormaliza(qp);
            }
            s->qr[k0 + m] = float(q.real());
            s->qi[k0 + m] = float(q.imag());
            q *= qp;
            qp *= W;
        }
    }
    return s;
}

// Per-thread cache of chirp set-ups, least recently used first out, bounded in count and size.
class CacheChirp {
public:
    static constexpr std::size_t MaxEntradas = 8;
    static constexpr std::size_t MaxBytes = std::size_t(96) << 20;

    // The shared pointer lets a caller go on using a set-up that a later call evicts. The key is
    // compared exactly: a W that differs in its last bit counts as another transform and is built
    // anew.
    std::shared_ptr<const ChirpSetup> obtem(ComplexD W, int M, int K, int L)
    {
        for (auto it = entradas_.begin(); it != entradas_.end(); ++it) {
            const ChirpSetup& s = **it;
            if (s.M == M && s.K == K && s.L == L && s.wr == W.real() && s.wi == W.imag()) {
                // The pointer is copied before the erase, which invalidates the iterator and would
                // otherwise drop the cache's own reference to the set-up.
                auto e = *it;
                entradas_.erase(it);
                entradas_.push_front(e);
                return e;
            }
        }
        auto s = criaSetup(W, M, K, L);
        // The size is checked before insertion. A set-up above the limit would make the eviction
        // loop empty the whole list, itself included; now it goes to the caller alone and the
        // others stay.
        const std::size_t b = s->bytes();
        if (b > MaxBytes)
            return s; // too large to keep
        entradas_.push_front(s);
        bytes_ += b;
        // Eviction works from the back while the new entry sits at the front. Since its own size
        // is within MaxBytes, the loop ends at the latest when it is the only one left.
        while (entradas_.size() > MaxEntradas || bytes_ > MaxBytes) {
            // The size is read before the entry goes. It equals what was added on insertion,
            // because the set-ups are const once stored.
            bytes_ -= entradas_.back()->bytes();
            entradas_.pop_back();
        }
        return s;
    }
    void limpa()
    {
        entradas_.clear();
        bytes_ = 0;
    }

private:
    std::list<std::shared_ptr<const ChirpSetup>> entradas_;
    std::size_t bytes_ = 0;
};

CacheChirp& cacheChirp()
{
    // One instance per thread means the list needs no lock, at the price of each thread building
    // its own set-ups.
    thread_local CacheChirp c;
    return c;
}

// Work area of the convolution (v and u, split), kept per thread.
Rascunho& rascunhoChirp()
{
    // The contents are overwritten by the next ChirpZ on the same thread, so nothing may be kept
    // here between calls.
    thread_local Rascunho r;
    return r;
}

// The forward DIF of the chirp-z input v[j] = x[j] W^(j^2/2) C0 A^j (j < M), padded with zeros
// to L points, in vr, vi; a null xim is a real input.
void entradaGeral(const float* xre, int xreStride, const float* xim, int ximStride, int M, int L, const float* pr,
                  const float* pi, ComplexD C0, ComplexD A, const FastPlan& plan, float* vr, float* vi)
{
    if (!xim)
        chirpEntradaReal(xre, xreStride, pr, pi, vr, vi, M);
    else
        chirpEntradaComplexa(xre, xreStride, xim, ximStride, pr, pi, vr, vi, M);
    // The comparison is exact on purpose: a factor of precisely 1 costs nothing, and one that is
    // merely close still gets multiplied in.
    if (C0 != ComplexD(1.0, 0.0)) {
        for (int j = 0; j < M; ++j) {
            const ComplexD v = ComplexD(vr[j], vi[j]) * C0;
            vr[j] = float(v.real());
            vi[j] = float(v.imag());
        }
    }
    // A^j is a running product in double, corrected every kRenorm samples like the chirps, and
    // rounded to single only on storing.
    if (A != ComplexD(1.0, 0.0)) {
        ComplexD a(1.0, 0.0);
        for (int j = 0; j < M; ++j) {
            if (j % kRenorm == 0)
                a = renormaliza(a);
            const ComplexD v = ComplexD(vr[j], vi[j]) * a;
            vr[j] = float(v.real());
            vi[j] = float(v.imag());
            a *= A;
        }
    }
    // The padding has to be written each time, since the work area still holds the previous call's
    // data. Without zeros there, old samples would enter the convolution.
    std::fill(vr + M, vr + L, 0.0f);
    std::fill(vi + M, vi + L, 0.0f);
    difDireta(plan, vr, vi);
}

} // namespace

// Empties the cache of the calling thread alone; set-ups held by other threads remain.
void LimpaCacheChirpZ()
{
    cacheChirp().limpa();
}

// Computes y[k] = C0 B^k sum_j x[j] A^j W^(jk). The input is transformed once and that spectrum is
// combined with each block's filter. The whole input is in vr, vi before the first output is
// stored, so input and output may share memory, as FFTAnyLength relies on. The factors are handled
// as phasors, so they are expected to have modulus 1.
void ChirpZ(const float* xre, int xreStride, const float* xim, int ximStride, int M,
            float* yre, int yreStride, float* yim, int yimStride, int K,
            ComplexD W, ComplexD C0, ComplexD A, ComplexD B)
{
    if (K <= 0)
        return;
    // A sum without terms is zero, so the outputs are cleared rather than left as they were.
    if (M <= 0) {
        for (int k = 0; k < K; ++k) {
            yre[std::ptrdiff_t(k) * yreStride] = 0.0f;
            if (yim)
                yim[std::ptrdiff_t(k) * yimStride] = 0.0f;
        }
        return;
    }
    const int L = tamanhoChirp(M, K);
    const int C = L - M + 1;
    // The local pointer keeps the set-up alive to the end of the call; pr, pi, qr, qi and the
    // filters all point into it.
    const auto setup = cacheChirp().obtem(W, M, K, L);
    const FastPlan& plan = plano(L);

    Rascunho& w = rascunhoChirp();
    w.garante(std::size_t(L));
    float* vr = w.a.data();
    float* vi = w.b.data();
    float* ur = w.c.data();
    float* ui = w.d.data();

    // v[j] = x[j] * W^(j^2/2)
    const float* pr = setup->pr.data();
    const float* pi = setup->pi.data();
    // A pointer to a single zero with stride 0 means real input as well; ZoomDFT passes it so. A
    // constant other than zero with stride 0 stays complex and takes the general route.
    const bool real = xim == nullptr || (ximStride == 0 && *xim == 0.0f);
    // Without a start time or frequency the input is taken in the transform's first pass.
    const bool semModulacao = C0 == ComplexD(1.0, 0.0) && A == ComplexD(1.0, 0.0) && L >= 64;
    // Three layouts have a direct route: adjacent reals, interleaved complex and split complex.
    // Everything else is multiplied, padded and transformed by entradaGeral. Both routes must
    // leave the spectrum in the same order, because the filter step below does not know which one
    // ran.
    if (semModulacao && real && xreStride == 1)
        difDiretaChirp(plan, xre, nullptr, 1, pr, pi, M, vr, vi);
    else if (semModulacao && !real && xreStride == 2 && ximStride == 2 && xim == xre + 1)
        difDiretaChirp(plan, xre, xim, 2, pr, pi, M, vr, vi);
    else if (semModulacao && !real && xreStride == 1 && ximStride == 1)
        difDiretaChirp(plan, xre, xim, 1, pr, pi, M, vr, vi);
    else
        entradaGeral(xre, xreStride, real ? nullptr : xim, ximStride, M, L, pr, pi, C0, A, plan, vr, vi);

    const float invL = float(1.0 / L); // exact: L is a power of two
    const bool modula = B != ComplexD(1.0, 0.0);
    // The running modulation starts at 1/L, so scaling and multiplication by B^k take a single
    // product.
    ComplexD bp(invL, 0.0);
    const float* qr = setup->qr.data();
    const float* qi = setup->qi.data();
    int bloco = 0;
    // For example K = 20 with C = 9 gives blocks at k0 = 0, 9 and 18 with 9, 9 and 2 outputs.
    for (int k0 = 0; k0 < K; k0 += C, ++bloco) {
        const int c = std::min(C, K - k0);
        // From 64 points on, the filter product is done inside the inverse transform; below that
        // it is a separate pass. The product goes to ur, ui, because vr, vi are needed again for
        // the next block.
        if (L >= 64) {
            ditInversaFiltrada(plan, setup->fr[bloco].data(), setup->fi[bloco].data(), vr, vi, ur, ui);
        } else {
            multiplicaFiltro(ur, ui, setup->fr[bloco].data(), setup->fi[bloco].data(), vr, vi, L);
            ditInversa(plan, ur, ui);
        }
        if (!modula) {
            // The first M - 1 results of the circular convolution are wrapped around and are
            // skipped. Result M - 1 + m pairs x[j] with W^(-(k0 + m - j)^2/2), which is just
            // output k0 + m.
            chirpSaida(ur + (M - 1), ui + (M - 1), qr + k0, qi + k0, invL, c, yre + std::ptrdiff_t(k0) * yreStride,
                       yreStride, yim ? yim + std::ptrdiff_t(k0) * yimStride : nullptr, yimStride);
            continue;
        }
        for (int m = 0; m < c; ++m) {
            const int k = k0 + m;
            const float a = ur[M - 1 + m], b = ui[M - 1 + m];
            float yr = a * qr[k] - b * qi[k];
            float yi = a * qi[k] + b * qr[k];
            // Here the index is the overall k, since bp runs on across the blocks. The radius invL
            // has to be given, or the correction would lose the 1/L scaling held in bp.
            if (k % kRenorm == 0)
                bp = renormaliza(bp, invL);
            const ComplexD y = ComplexD(yr, yi) * bp;
            yr = float(y.real());
            yi = float(y.imag());
            bp *= B;
            yre[std::ptrdiff_t(k) * yreStride] = yr;
            if (yim)
                yim[std::ptrdiff_t(k) * yimStride] = yi;
        }
    }
}

// =======================================================================================
// Any length, real transforms

void FFTAnyLength(float* re, int reStride, float* im, int imStride, bool inverse, int N)
{
    // A transform of one point is its own input, so nothing needs doing.
    if (N < 2)
        return;
    // Powers of two take the direct transform and return here, so the 1/N factor further down
    // concerns the chirp route alone.
    if (std::has_single_bit(unsigned(N))) {
        FFTPow2(re, reStride, im, imStride, inverse, N);
        return;
    }
    const ComplexD W = expI2Pi((inverse ? 1.0 : -1.0) / N);
    const ComplexD um(1.0, 0.0);
    // Works in place, with the same arrays as input and output and M = K = N. The three factors of
    // 1 mean no offsets, which opens the direct input routes of ChirpZ.
    ChirpZ(re, reStride, im, imStride, N, re, reStride, im, imStride, N, W, um, um, um);
    if (inverse) {
        const float s = float(1.0 / N);
        for (int k = 0; k < N; ++k) {
            re[std::ptrdiff_t(k) * reStride] *= s;
            im[std::ptrdiff_t(k) * imStride] *= s;
        }
    }
}

void RealFFTSplit(float* re, int reStride, float* im, int imStride, int sign, int n)
{
    if (n < 1)
        return;
    const double theta = -sign * kPi / n;
    Twiddle tw(theta);
    // The twiddle starts at one step instead of at angle 0, because the loop begins with k = 1.
    tw.wr = std::cos(theta);
    tw.wi = std::sin(theta);
    const double f = sign / 2.0;
    auto R = [&](int k) -> float& { return re[std::ptrdiff_t(k) * reStride]; };
    auto I = [&](int k) -> float& { return im[std::ptrdiff_t(k) * imStride]; };
    for (int k = 1; k <= n / 2; ++k) {
        const int k2 = n - k;
        const double u = (double(R(k)) + R(k2)) / 2.0;
        const double wv = (double(I(k)) + I(k2)) * f;
        const double g = -(double(R(k)) - R(k2)) * f;
        const double D = tw.wr * wv - tw.wi * g;
        const double E = (double(I(k)) - I(k2)) / 2.0;
        const double G = tw.wr * g + tw.wi * wv;
        R(k) = float(u + D);
        I(k) = float(E + G);
        R(k2) = float(u - D);
        I(k2) = float(G - E);
        tw.avanca();
    }
    const double r0 = R(0), i0 = I(0);
    if (sign > 0) {
        R(0) = float(r0 + i0);
        I(0) = float(r0 - i0);
    } else {
        R(0) = float((r0 + i0) / 2.0);
        I(0) = float((r0 - i0) / 2.0);
    }
}

void RealFFT(const float* x, int xStride, int N, float* re, int reStride, float* im, int imStride)
{
    if (N <= 0)
        return;
    auto R = [&](int k) -> float& { return re[std::ptrdiff_t(k) * reStride]; };
    auto I = [&](int k) -> float& { return im[std::ptrdiff_t(k) * imStride]; };
    if (N % 2 == 0) {
        const int n = N / 2;
        for (int j = 0; j < n; ++j) {
            const float a = x[std::ptrdiff_t(2 * j) * xStride];
            const float b = x[std::ptrdiff_t(2 * j + 1) * xStride];
            R(j) = a;
            I(j) = b;
        }
        FFTAnyLength(re, reStride, im, imStride, false, n);
        RealFFTSplit(re, reStride, im, imStride, +1, n);
        for (int k = 1; k < n; ++k) {
            R(N - k) = R(k);
            I(N - k) = -I(k);
        }
        // Line n has to be taken out of I(0) before that slot is cleared. Both lines are real,
        // hence the two zeros.
        R(n) = I(0);
        I(n) = 0.0f;
        I(0) = 0.0f;
    } else {
        // An odd length cannot be paired, so the full complex transform runs with zero imaginary
        // parts. x is copied first, so on this path the output may overlay it.
        std::vector<float> xs(static_cast<std::size_t>(N));
        for (int k = 0; k < N; ++k)
            xs[k] = x[std::ptrdiff_t(k) * xStride];
        for (int k = 0; k < N; ++k) {
            R(k) = xs[k];
            I(k) = 0.0f;
        }
        FFTAnyLength(re, reStride, im, imStride, false, N);
    }
}

void InverseRealFFT(const float* re, int reStride, const float* im, int imStride, int N, float* x, int xStride)
{
    if (N <= 0)
        return;
    if (N % 2 == 0) {
        const int n = N / 2;
        std::vector<float> zr(static_cast<std::size_t>(n)), zi(static_cast<std::size_t>(n));
        for (int j = 0; j < n; ++j) {
            zr[j] = re[std::ptrdiff_t(j) * reStride];
            zi[j] = im[std::ptrdiff_t(j) * imStride];
        }
        zi[0] = re[std::ptrdiff_t(n) * reStride];
        // The steps of RealFFT in reverse: first the split with sign -1, then the inverse
        // transform, and last the unpacking into even and odd samples.
        RealFFTSplit(zr.data(), 1, zi.data(), 1, -1, n);
        FFTAnyLength(zr.data(), 1, zi.data(), 1, true, n);
        for (int j = 0; j < n; ++j) {
            x[std::ptrdiff_t(2 * j) * xStride] = zr[j];
            x[std::ptrdiff_t(2 * j + 1) * xStride] = zi[j];
        }
    } else {
        std::vector<float> zr(static_cast<std::size_t>(N)), zi(static_cast<std::size_t>(N));
        for (int k = 0; k < N; ++k) {
            zr[k] = re[std::ptrdiff_t(k) * reStride];
            zi[k] = im[std::ptrdiff_t(k) * imStride];
        }
        FFTAnyLength(zr.data(), 1, zi.data(), 1, true, N);
        for (int k = 0; k < N; ++k)
            x[std::ptrdiff_t(k) * xStride] = zr[k];
    }
}

// =======================================================================================
// Array operations

void RealFFTArray(std::span<const float> X, std::span<TFFTComplex> Y)
{
    const int N = int(X.size());
    // A Y shorter than X is left untouched rather than filled in part. In a longer one the
    // elements past N keep their values.
    if (N == 0 || Y.size() < X.size())
        return;
    // Stride 2 walks the real and imaginary floats of the complex array separately, which relies
    // on TFFTComplex being just two adjacent floats.
    RealFFT(X.data(), 1, N, &Y[0].real, 2, &Y[0].imag, 2);
}

void InverseRealFFTArray(std::span<const TFFTComplex> X, std::span<float> Y)
{
    const int N = int(X.size());
    if (N == 0 || Y.size() < X.size())
        return;
    InverseRealFFT(&X[0].real, 2, &X[0].imag, 2, N, Y.data(), 1);
}

void ZoomDFT(std::span<const float> X, double A0, double dA, std::span<TFFTComplex> Y, double B0, double dB)
{
    if (Y.empty())
        return;
    if (X.empty()) {
        std::fill(Y.begin(), Y.end(), TFFTComplex{});
        return;
    }
    // Sample j lies at A0 + j dA and output k at B0 + k dB. Their product has four terms: A0 B0
    // gives C0, j dA B0 gives A^j, k A0 dB gives B^k and jk dA dB gives W^(jk). With A0 = B0 = 0,
    // dA = 1 and dB = 1/N this is the plain DFT.
    const ComplexD W = expI2Pi(-dA * dB);
    const ComplexD C0 = expI2Pi(-A0 * B0);
    const ComplexD A = expI2Pi(-dA * B0);
    const ComplexD B = expI2Pi(-A0 * dB);
    const float zero = 0.0f;
    ChirpZ(X.data(), 1, &zero, 0, int(X.size()), &Y[0].real, 2, &Y[0].imag, 2, int(Y.size()), W, C0, A, B);
}

void InverseZoomDFT(std::span<const TFFTComplex> X, double A0, double dA, std::span<float> Y, double B0, double dB,
                    float Scale)
{
    if (Y.empty())
        return;
    if (X.empty()) {
        std::fill(Y.begin(), Y.end(), 0.0f);
        return;
    }
    // The same four factors as in ZoomDFT with the opposite sign. No 1/N is applied here; the
    // caller supplies any normalisation through Scale.
    const ComplexD W = expI2Pi(dA * dB);
    const ComplexD C0 = expI2Pi(A0 * B0);
    const ComplexD A = expI2Pi(dA * B0);
    const ComplexD B = expI2Pi(A0 * dB);
    // Only the real parts are wanted: the imaginary outputs are not stored.
    ChirpZ(&X[0].real, 2, &X[0].imag, 2, int(X.size()), Y.data(), 1, nullptr, 0, int(Y.size()), W, C0, A, B);
    if (Scale != 1.0f)
        ScaleArray(Y, Scale);
}

namespace {

// The weight of every sample of the symmetric cosine-sum window with coefficients C over N
// samples, sum_k C[k] cos(k phi) at the sample's phase.
std::vector<double> pesosJanela(int N, std::span<const double> C)
{
    std::vector<double> pesos(static_cast<std::size_t>(N));
    auto janela = [&](double cphi, double sphi) {
        // sum_k C[k] cos(k phi), cos(k phi) by rotating (cos phi, sin phi) k times
        double zr = 1.0, zi = 0.0, w = 0.0;
        // Needs one cosine and sine per sample: each pass turns the vector by phi once more, so zr
        // runs through 1, cos phi, cos 2 phi and so on.
        for (std::size_t k = 0; k < C.size(); ++k) {
            w += C[k] * zr;
            const double nr = zr * cphi - zi * sphi;
            zi = zr * sphi + zi * cphi;
            zr = nr;
        }
        return w;
    };
    const double passo = 2.0 * kPi / N;
    Twiddle tw(passo);
    // With even N the centre falls between two samples, so the phases start at half a step.
    // Example N = 4, C = {0.5, 0.5}: 45 degrees gives 0.854 for samples 1 and 2, and 135 degrees
    // gives 0.146 for samples 0 and 3.
    if (N % 2 == 0) {
        const int h = N / 2;
        tw.wr = std::cos(kPi / N);
        tw.wi = std::sin(kPi / N);
        for (int j = 0; j < h; ++j) {
            const double w = janela(tw.wr, tw.wi);
            pesos[h - 1 - j] = w;
            pesos[h + j] = w;
            tw.avanca();
        }
    } else {
        const int c = (N - 1) / 2;
        double soma = 0.0;
        for (double v : C)
            soma += v;
        // The middle sample has phase 0, where every cosine is 1, so its weight is the plain sum
        // of the coefficients.
        pesos[c] = soma;
        tw.wr = std::cos(passo);
        tw.wi = std::sin(passo);
        for (int j = 1; j <= c; ++j) {
            const double w = janela(tw.wr, tw.wi);
            pesos[c - j] = w;
            pesos[c + j] = w;
            tw.avanca();
        }
    }
    return pesos;
}

// The weights of the last window asked for, kept per thread: a frame windows every
// measurement of a set-up alike.
const std::vector<double>& pesosJanelaGuardados(int N, std::span<const double> C)
{
    struct Guardados {
        int n = -1;
        std::vector<double> c, pesos;
    };
    thread_local Guardados g;
    // The four-iterator comparison also rejects coefficient lists of different length. The
    // returned reference is good until this thread asks for another window, so it must not be
    // stored.
    if (g.n != N || !std::equal(C.begin(), C.end(), g.c.begin(), g.c.end())) {
        g.pesos = pesosJanela(N, C);
        g.c.assign(C.begin(), C.end());
        g.n = N;
    }
    return g.pesos;
}

} // namespace

std::array<float, 2> CosineWindow(std::span<float> X, std::span<const double> C)
{
    // Returns the window's mean and mean square. Over a period the cosines average to 0 and their
    // squares to 1/2, so C = {0.5, 0.5} gives 0.5 and 0.25 + 0.125 = 0.375. The gains are returned
    // even for an empty X.
    double g0 = C.empty() ? 0.0 : C[0];
    double gp = g0 * g0;
    for (std::size_t k = 1; k < C.size(); ++k)
        gp += 0.5 * C[k] * C[k];
    const std::array<float, 2> ganhos{float(g0), float(gp)};
    const int N = int(X.size());
    if (N == 0)
        return ganhos;
    const double* w = pesosJanelaGuardados(N, C).data();
    float* x = X.data();
    for (int i = 0; i < N; ++i)
        x[i] = float(double(x[i]) * w[i]);
    return ganhos;
}

void MagnitudePhase(std::span<const TFFTComplex> X, std::span<float> Mag, std::span<float> Fase)
{
    // Each output has its own length: a short one limits its lines, a long one is filled with
    // zeros, and an empty one skips that quantity.
    const std::size_t nm = std::min(Mag.size(), X.size());
    const std::size_t nf = std::min(Fase.size(), X.size());
    for (std::size_t i = 0; i < nm; ++i)
        Mag[i] = ComplexAbs(X[i]);
    std::fill(Mag.begin() + nm, Mag.end(), 0.0f);
    for (std::size_t i = 0; i < nf; ++i)
        Fase[i] = ComplexArg(X[i]);
    std::fill(Fase.begin() + nf, Fase.end(), 0.0f);
}

namespace {

void magnitudesEscalar(const TFFTComplex* x, float* mag, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        // Squaring in double keeps large and small floats in range; 1e30 squared would already be
        // infinite in single precision.
        const double re = x[i].real, im = x[i].imag;
        mag[i] = float(std::sqrt(re * re + im * im));
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// ComplexAbs of four lines at a time, operation for operation: re*re + im*im and the square
// root in double, rounded to single.
__attribute__((target("avx"))) void magnitudesAvx(const TFFTComplex* x, float* mag, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m256 v = _mm256_loadu_ps(&x[i].real);  // re0 im0 re1 im1 | re2 im2 re3 im3
        __m256d a = _mm256_cvtps_pd(_mm256_castps256_ps128(v));
        __m256d b = _mm256_cvtps_pd(_mm256_extractf128_ps(v, 1));
        a = _mm256_mul_pd(a, a);
        b = _mm256_mul_pd(b, b);
        // hadd works within each 128-bit half and takes its pairs from a and b in turn, which
        // leaves the order 0, 2, 1, 3. The shuffle at the store swaps the middle two back.
        const __m256d s = _mm256_sqrt_pd(_mm256_hadd_pd(a, b));  // |0| |2| |1| |3|
        const __m128 f = _mm256_cvtpd_ps(s);
        _mm_storeu_ps(mag + i, _mm_shuffle_ps(f, f, _MM_SHUFFLE(3, 1, 2, 0)));
    }
    // The remaining 0 to 3 lines go through the scalar version, so no read passes the end of x.
    magnitudesEscalar(x + i, mag + i, n - i);
}
#endif

void magnitudes(const TFFTComplex* x, float* mag, std::size_t n)
{
#if defined(__x86_64__) && defined(__GNUC__)
    // The processor is asked once and the answer kept. The check must come before the call, as
    // magnitudesAvx is compiled for AVX regardless of the target of the rest.
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) {
        magnitudesAvx(x, mag, n);
        return;
    }
#endif
    magnitudesEscalar(x, mag, n);
}

} // namespace

void Magnitude(std::span<const TFFTComplex> X, std::span<float> Mag)
{
    const std::size_t nm = std::min(Mag.size(), X.size());
    magnitudes(X.data(), Mag.data(), nm);
    std::fill(Mag.begin() + nm, Mag.end(), 0.0f);
}

namespace {

void comFaseEscalar(std::span<const float> Mag, std::span<const TFFTComplex> Ref, std::span<TFFTComplex> X,
                    std::size_t i0)
{
    // Starting at i0 lets this finish what the vector version left. Past the end of Mag the
    // magnitude is 0; past the end of Ref the phase is 0.
    for (std::size_t i = i0; i < X.size(); ++i) {
        const double m = i < Mag.size() ? Mag[i] : 0.0;
        const double re = i < Ref.size() ? Ref[i].real : 0.0, im = i < Ref.size() ? Ref[i].imag : 0.0;
        // Example: magnitude 10 with reference 3 + 4i has r = 5 and gives 6 + 8i. An infinite or
        // NaN r would spoil the quotient, so such a line keeps its magnitude with phase 0 too.
        const double r = std::sqrt(re * re + im * im);
        // A line without magnitude has phase 0, as ComplexArg gives it.
        if (r > 0.0 && std::isfinite(r))
            X[i] = {float(re * (m / r)), float(im * (m / r))};
        else
            X[i] = {float(m), 0.0f};
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// comFaseEscalar of lines 0..n-1 four at a time, operation for operation in double; returns
// the lines done.
__attribute__((target("avx"))) std::size_t comFaseAvx(const float* mag, const TFFTComplex* ref, TFFTComplex* x,
                                                      std::size_t n)
{
    const __m256d zero = _mm256_setzero_pd();
    const __m256d inf = _mm256_set1_pd(std::numeric_limits<double>::infinity());
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        // Lines in the order 0, 2 | 1, 3, as the unpacks leave them.
        const __m128 mf = _mm_loadu_ps(mag + i);
        const __m256d m = _mm256_cvtps_pd(_mm_shuffle_ps(mf, mf, _MM_SHUFFLE(3, 1, 2, 0)));
        const __m256 v = _mm256_loadu_ps(&ref[i].real);
        const __m256d lo = _mm256_cvtps_pd(_mm256_castps256_ps128(v));
        const __m256d hi = _mm256_cvtps_pd(_mm256_extractf128_ps(v, 1));
        const __m256d re = _mm256_unpacklo_pd(lo, hi), im = _mm256_unpackhi_pd(lo, hi);
        const __m256d r = _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(re, re), _mm256_mul_pd(im, im)));
        const __m256d q = _mm256_div_pd(m, r);
        // The division above runs for all four lines, even where r is 0. The ordered comparisons
        // are false for 0, infinity and NaN, and the blends then discard those quotients in favour
        // of m and 0.
        const __m256d comFase = _mm256_and_pd(_mm256_cmp_pd(r, zero, _CMP_GT_OQ), _mm256_cmp_pd(r, inf, _CMP_LT_OQ));
        const __m256d yr = _mm256_blendv_pd(m, _mm256_mul_pd(re, q), comFase);
        const __m256d yi = _mm256_blendv_pd(zero, _mm256_mul_pd(im, q), comFase);
        const __m128 a = _mm256_cvtpd_ps(_mm256_unpacklo_pd(yr, yi));
        const __m128 b = _mm256_cvtpd_ps(_mm256_unpackhi_pd(yr, yi));
        _mm256_storeu_ps(&x[i].real, _mm256_set_m128(b, a));
    }
    return i;
}
#endif

} // namespace

void MagnitudeWithPhaseOf(std::span<const float> Mag, std::span<const TFFTComplex> Ref, std::span<TFFTComplex> X)
{
    std::size_t feitas = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx = __builtin_cpu_supports("avx");
    // Four lines read before they are written: X is Ref or apart from it.
    const std::size_t n = std::min({X.size(), Mag.size(), Ref.size()});
    if (avx && (X.data() == Ref.data() || X.data() + n <= Ref.data() || Ref.data() + n <= X.data()))
        feitas = comFaseAvx(Mag.data(), Ref.data(), X.data(), n);
#endif
    comFaseEscalar(Mag, Ref, X, feitas);
}

void PolarToComplex(std::span<const float> Mag, std::span<const float> Fase, std::span<TFFTComplex> X)
{
    // The length of X decides how many lines are written; a missing magnitude or phase counts as
    // 0.
    for (std::size_t i = 0; i < X.size(); ++i) {
        const float m = i < Mag.size() ? Mag[i] : 0.0f;
        const float f = i < Fase.size() ? Fase[i] : 0.0f;
        X[i] = ComplexPolar(m, f);
    }
}

void ScaleArray(std::span<float> X, float Factor)
{
    for (float& v : X)
        v *= Factor;
}

} // namespace koru
