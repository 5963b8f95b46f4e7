#pragma once
// The transform's stages on vectors, for the transform alone (its build options hold for them):
// radix-4 butterflies on values in registers, the stages of blocks of four, of a quarter block
// of 4, of radix 2 and of two radix-4 stages in one pass, and the DIF and DIT runs of a plan.
#include "core/ZuvFFTInterno.h"

#include <cstring>

namespace koru {

namespace {

using namespace fftinterno;

// ---- radix-4 butterflies on values in registers, r0..r3 the points at j, j+q, j+2q, j+3q ----
// DIF: the butterfly, then the twiddles; j, j+q, j+2q, j+3q take y0, y2 w2, y1 w1, y3 w3.
template <bool Inv, typename T>
KORU_INLINE void dif4Reg(T& r0, T& i0, T& r1, T& i1, T& r2, T& i2, T& r3, T& i3, T c1, T s1, T c2, T s2, T c3,
                         T s3)
{
    const T t0r = r0 + r2, t0i = i0 + i2;
    const T t1r = r0 - r2, t1i = i0 - i2;
    const T t2r = r1 + r3, t2i = i1 + i3;
    const T dr = r1 - r3, di = i1 - i3;
    T t3r, t3i; // d * (-i) forward, d * (+i) inverse
    if constexpr (Inv) {
        t3r = -di;
        t3i = dr;
    } else {
        t3r = di;
        t3i = -dr;
    }
    const T y0r = t0r + t2r, y0i = t0i + t2i;
    const T y2r = t0r - t2r, y2i = t0i - t2i;
    const T y1r = t1r + t3r, y1i = t1i + t3i;
    const T y3r = t1r - t3r, y3i = t1i - t3i;
    if constexpr (Inv) {
        s1 = -s1;
        s2 = -s2;
        s3 = -s3;
    }
    r0 = y0r;
    i0 = y0i;
    r1 = y2r * c2 - y2i * s2;
    i1 = y2r * s2 + y2i * c2;
    r2 = y1r * c1 - y1i * s1;
    i2 = y1r * s1 + y1i * c1;
    r3 = y3r * c3 - y3i * s3;
    i3 = y3r * s3 + y3i * c3;
}

// DIT (mirror of dif4Reg): j, j+q, j+2q, j+3q hold b0, e2, e1, e3; the twiddles, then the butterfly.
template <bool Inv, typename T>
KORU_INLINE void dit4Reg(T& r0, T& i0, T& r1, T& i1, T& r2, T& i2, T& r3, T& i3, T c1, T s1, T c2, T s2, T c3,
                         T s3)
{
    if constexpr (Inv) {
        s1 = -s1;
        s2 = -s2;
        s3 = -s3;
    }
    const T b0r = r0, b0i = i0;
    const T b1r = r2 * c1 - i2 * s1, b1i = r2 * s1 + i2 * c1;
    const T b2r = r1 * c2 - i1 * s2, b2i = r1 * s2 + i1 * c2;
    const T b3r = r3 * c3 - i3 * s3, b3i = r3 * s3 + i3 * c3;
    const T pr = b0r + b2r, pi = b0i + b2i;
    const T mr = b0r - b2r, mi = b0i - b2i;
    const T sr = b1r + b3r, si = b1i + b3i;
    const T dr = b1r - b3r, di = b1i - b3i;
    T rr, ri; // d * (-i) forward, d * (+i) inverse
    if constexpr (Inv) {
        rr = -di;
        ri = dr;
    } else {
        rr = di;
        ri = -dr;
    }
    r0 = pr + sr;
    i0 = pi + si;
    r2 = pr - sr;
    i2 = pi - si;
    r1 = mr + rr;
    i1 = mi + ri;
    r3 = mr - rr;
    i3 = mi - ri;
}

template <bool Inv, bool Dif, typename T>
KORU_INLINE void borboleta4Tw(T& r0, T& i0, T& r1, T& i1, T& r2, T& i2, T& r3, T& i3, T c1, T s1, T c2, T s2,
                              T c3, T s3)
{
    if constexpr (Dif)
        dif4Reg<Inv, T>(r0, i0, r1, i1, r2, i2, r3, i3, c1, s1, c2, s2, c3, s3);
    else
        dit4Reg<Inv, T>(r0, i0, r1, i1, r2, i2, r3, i3, c1, s1, c2, s2, c3, s3);
}

// One radix-4 butterfly of a stage (W of them on vectors) in place; twiddles in tw: w1r w1i
// w2r w2i w3r w3i, q floats each.
template <bool Inv, typename T, bool Dif>
KORU_INLINE void borboleta4Em(float* __restrict re, float* __restrict im, int q, int j, const float* __restrict tw)
{
    using O = VOps<T>;
    T r0 = O::ld(re + j), i0 = O::ld(im + j);
    T r1 = O::ld(re + j + q), i1 = O::ld(im + j + q);
    T r2 = O::ld(re + j + 2 * q), i2 = O::ld(im + j + 2 * q);
    T r3 = O::ld(re + j + 3 * q), i3 = O::ld(im + j + 3 * q);
    borboleta4Tw<Inv, Dif, T>(r0, i0, r1, i1, r2, i2, r3, i3, O::ld(tw + j), O::ld(tw + q + j),
                              O::ld(tw + 2 * q + j), O::ld(tw + 3 * q + j), O::ld(tw + 4 * q + j),
                              O::ld(tw + 5 * q + j));
    O::st(re + j, r0);
    O::st(im + j, i0);
    O::st(re + j + q, r1);
    O::st(im + j + q, i1);
    O::st(re + j + 2 * q, r2);
    O::st(im + j + 2 * q, i2);
    O::st(re + j + 3 * q, r3);
    O::st(im + j + 3 * q, i3);
}

// Last DIF stage / first DIT stage: blocks of four, all twiddles 1.
template <bool Inv>
KORU_INLINE void dif4Unit(float* __restrict re, float* __restrict im, int n)
{
    for (int b = 0; b < n; b += 4) {
        const float a0r = re[b], a0i = im[b], a1r = re[b + 1], a1i = im[b + 1];
        const float a2r = re[b + 2], a2i = im[b + 2], a3r = re[b + 3], a3i = im[b + 3];
        const float t0r = a0r + a2r, t0i = a0i + a2i, t1r = a0r - a2r, t1i = a0i - a2i;
        const float t2r = a1r + a3r, t2i = a1i + a3i, dr = a1r - a3r, di = a1i - a3i;
        const float t3r = Inv ? -di : di, t3i = Inv ? dr : -dr;
        re[b] = t0r + t2r;
        im[b] = t0i + t2i;
        re[b + 1] = t0r - t2r;
        im[b + 1] = t0i - t2i;
        re[b + 2] = t1r + t3r;
        im[b + 2] = t1i + t3i;
        re[b + 3] = t1r - t3r;
        im[b + 3] = t1i - t3i;
    }
}

template <bool Inv>
KORU_INLINE void dit4Unit(float* __restrict re, float* __restrict im, int n)
{
    for (int b = 0; b < n; b += 4) {
        const float b0r = re[b], b0i = im[b], b2r = re[b + 1], b2i = im[b + 1];
        const float b1r = re[b + 2], b1i = im[b + 2], b3r = re[b + 3], b3i = im[b + 3];
        const float pr = b0r + b2r, pi = b0i + b2i, mr = b0r - b2r, mi = b0i - b2i;
        const float sr = b1r + b3r, si = b1i + b3i, dr = b1r - b3r, di = b1i - b3i;
        const float rr = Inv ? -di : di, ri = Inv ? dr : -dr;
        re[b] = pr + sr;
        im[b] = pi + si;
        re[b + 2] = pr - sr;
        im[b + 2] = pi - si;
        re[b + 1] = mr + rr;
        im[b + 1] = mi + ri;
        re[b + 3] = mr - rr;
        im[b + 3] = mi - ri;
    }
}

// 4x4 transpose inside each 128-bit lane: a..d become element 0..3 of the four inputs
// (each lane from the same lane of the inputs).
KORU_INLINE void transpoe4(v8& a, v8& b, v8& c, v8& d)
{
    const v8 t0 = __builtin_shuffle(a, b, v8i{0, 8, 1, 9, 4, 12, 5, 13});
    const v8 t1 = __builtin_shuffle(a, b, v8i{2, 10, 3, 11, 6, 14, 7, 15});
    const v8 t2 = __builtin_shuffle(c, d, v8i{0, 8, 1, 9, 4, 12, 5, 13});
    const v8 t3 = __builtin_shuffle(c, d, v8i{2, 10, 3, 11, 6, 14, 7, 15});
    a = __builtin_shuffle(t0, t2, v8i{0, 1, 8, 9, 4, 5, 12, 13});
    b = __builtin_shuffle(t0, t2, v8i{2, 3, 10, 11, 6, 7, 14, 15});
    c = __builtin_shuffle(t1, t3, v8i{0, 1, 8, 9, 4, 5, 12, 13});
    d = __builtin_shuffle(t1, t3, v8i{2, 3, 10, 11, 6, 7, 14, 15});
}

KORU_INLINE void transpoe4(v16& a, v16& b, v16& c, v16& d)
{
    constexpr v16i lo = {0, 16, 1, 17, 4, 20, 5, 21, 8, 24, 9, 25, 12, 28, 13, 29};
    constexpr v16i hi = {2, 18, 3, 19, 6, 22, 7, 23, 10, 26, 11, 27, 14, 30, 15, 31};
    constexpr v16i plo = {0, 1, 16, 17, 4, 5, 20, 21, 8, 9, 24, 25, 12, 13, 28, 29};
    constexpr v16i phi = {2, 3, 18, 19, 6, 7, 22, 23, 10, 11, 26, 27, 14, 15, 30, 31};
    const v16 t0 = __builtin_shuffle(a, b, lo);
    const v16 t1 = __builtin_shuffle(a, b, hi);
    const v16 t2 = __builtin_shuffle(c, d, lo);
    const v16 t3 = __builtin_shuffle(c, d, hi);
    a = __builtin_shuffle(t0, t2, plo);
    b = __builtin_shuffle(t0, t2, phi);
    c = __builtin_shuffle(t1, t3, plo);
    d = __builtin_shuffle(t1, t3, phi);
}

// 4x4 transpose of 128-bit lanes: lane k of a..d becomes lane 0..3 of the k-th output.
KORU_INLINE void transpoeFaixas(v16& a, v16& b, v16& c, v16& d)
{
    constexpr v16i lo = {0, 1, 2, 3, 16, 17, 18, 19, 4, 5, 6, 7, 20, 21, 22, 23};
    constexpr v16i hi = {8, 9, 10, 11, 24, 25, 26, 27, 12, 13, 14, 15, 28, 29, 30, 31};
    constexpr v16i plo = {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23};
    constexpr v16i phi = {8, 9, 10, 11, 12, 13, 14, 15, 24, 25, 26, 27, 28, 29, 30, 31};
    const v16 t0 = __builtin_shuffle(a, b, lo); // a0 b0 a1 b1
    const v16 t1 = __builtin_shuffle(a, b, hi); // a2 b2 a3 b3
    const v16 t2 = __builtin_shuffle(c, d, lo);
    const v16 t3 = __builtin_shuffle(c, d, hi);
    a = __builtin_shuffle(t0, t2, plo);
    b = __builtin_shuffle(t0, t2, phi);
    c = __builtin_shuffle(t1, t3, plo);
    d = __builtin_shuffle(t1, t3, phi);
}

// Radix-4 butterfly without twiddles on vectors: a0..a3 in, y0..y3 out (DFT order).
template <bool Inv, typename T>
KORU_INLINE void borboleta4(T& r0, T& i0, T& r1, T& i1, T& r2, T& i2, T& r3, T& i3)
{
    const T t0r = r0 + r2, t0i = i0 + i2, t1r = r0 - r2, t1i = i0 - i2;
    const T t2r = r1 + r3, t2i = i1 + i3, dr = r1 - r3, di = i1 - i3;
    T t3r, t3i;
    if constexpr (Inv) {
        t3r = -di;
        t3i = dr;
    } else {
        t3r = di;
        t3i = -dr;
    }
    r0 = t0r + t2r;
    i0 = t0i + t2i;
    r2 = t0r - t2r;
    i2 = t0i - t2i;
    r1 = t1r + t3r;
    i1 = t1i + t3i;
    r3 = t1r - t3r;
    i3 = t1i - t3i;
}

// Last DIF stage on W blocks of four at a time.
template <bool Inv, typename T>
KORU_INLINE void dif4UnitVecT(float* __restrict re, float* __restrict im, int n)
{
    using O = VOps<T>;
    constexpr int W = O::W;
    for (int b = 0; b < n; b += 4 * W) {
        T r0 = O::ld(re + b), r1 = O::ld(re + b + W), r2 = O::ld(re + b + 2 * W), r3 = O::ld(re + b + 3 * W);
        T i0 = O::ld(im + b), i1 = O::ld(im + b + W), i2 = O::ld(im + b + 2 * W), i3 = O::ld(im + b + 3 * W);
        transpoe4(r0, r1, r2, r3);
        transpoe4(i0, i1, i2, i3);
        borboleta4<Inv>(r0, i0, r1, i1, r2, i2, r3, i3);
        // positions 0..3 of each block take y0, y2, y1, y3
        transpoe4(r0, r2, r1, r3);
        transpoe4(i0, i2, i1, i3);
        O::st(re + b, r0);
        O::st(re + b + W, r2);
        O::st(re + b + 2 * W, r1);
        O::st(re + b + 3 * W, r3);
        O::st(im + b, i0);
        O::st(im + b + W, i2);
        O::st(im + b + 2 * W, i1);
        O::st(im + b + 3 * W, i3);
    }
}

// The first DIT stage's butterflies on transposed vectors (block positions hold b0, b2, b1,
// b3): X[j] = (b0 + b2) + (b1 + b3), X[j+2] = (b0 + b2) - (b1 + b3),
// X[j+1] = (b0 - b2) -/+ i (b1 - b3), X[j+3] = (b0 - b2) +/- i (b1 - b3), back in block order.
template <bool Inv, typename T>
KORU_INLINE void dit4UnitReg(T& r0, T& i0, T& r2, T& i2, T& r1, T& i1, T& r3, T& i3)
{
    transpoe4(r0, r2, r1, r3);
    transpoe4(i0, i2, i1, i3);
    const T pr = r0 + r2, pi = i0 + i2, mr = r0 - r2, mi = i0 - i2;
    const T sr = r1 + r3, si = i1 + i3, dr = r1 - r3, di = i1 - i3;
    T rr, ri;
    if constexpr (Inv) {
        rr = -di;
        ri = dr;
    } else {
        rr = di;
        ri = -dr;
    }
    T x0r = pr + sr, x0i = pi + si, x2r = pr - sr, x2i = pi - si;
    T x1r = mr + rr, x1i = mi + ri, x3r = mr - rr, x3i = mi - ri;
    transpoe4(x0r, x1r, x2r, x3r);
    transpoe4(x0i, x1i, x2i, x3i);
    r0 = x0r;
    r2 = x1r;
    r1 = x2r;
    r3 = x3r;
    i0 = x0i;
    i2 = x1i;
    i1 = x2i;
    i3 = x3i;
}

// First DIT stage on W blocks of four at a time (mirror of dif4UnitVecT).
template <bool Inv, typename T>
KORU_INLINE void dit4UnitVecT(float* __restrict re, float* __restrict im, int n)
{
    using O = VOps<T>;
    constexpr int W = O::W;
    for (int b = 0; b < n; b += 4 * W) {
        T r0 = O::ld(re + b), r2 = O::ld(re + b + W), r1 = O::ld(re + b + 2 * W), r3 = O::ld(re + b + 3 * W);
        T i0 = O::ld(im + b), i2 = O::ld(im + b + W), i1 = O::ld(im + b + 2 * W), i3 = O::ld(im + b + 3 * W);
        dit4UnitReg<Inv>(r0, i0, r2, i2, r1, i1, r3, i3);
        O::st(re + b, r0);
        O::st(re + b + W, r2);
        O::st(re + b + 2 * W, r1);
        O::st(re + b + 3 * W, r3);
        O::st(im + b, i0);
        O::st(im + b + W, i2);
        O::st(im + b + 2 * W, i1);
        O::st(im + b + 3 * W, i3);
    }
}

// The stages of blocks of four on the widest vectors the build allows (Larg floats).
template <bool Inv, int Larg>
KORU_INLINE void dif4UnitVec(float* re, float* im, int n)
{
    if (Larg >= 16 && n >= 64)
        dif4UnitVecT<Inv, v16>(re, im, n);
    else if (n >= 32)
        dif4UnitVecT<Inv, v8>(re, im, n);
    else
        dif4Unit<Inv>(re, im, n);
}

template <bool Inv, int Larg>
KORU_INLINE void dit4UnitVec(float* re, float* im, int n)
{
    if (Larg >= 16 && n >= 64)
        dit4UnitVecT<Inv, v16>(re, im, n);
    else if (n >= 32)
        dit4UnitVecT<Inv, v8>(re, im, n);
    else
        dit4Unit<Inv>(re, im, n);
}

// Last DIF stage fused with the reordering into natural order, the scaling and the store
// into strided output: the block at position m holds the inputs of outputs
// rev(m) + q n/4, q = 0..3. Needs n >= 32.
template <bool Inv>
KORU_INLINE void difUltimoOrdena(const FastPlan& p, const float* __restrict sr, const float* __restrict si,
                                 float* re, int rs, float* im, int is, float escala)
{
    const int n4 = p.n / 4;
    const uint32_t* rq = p.rev4.data();
    const bool escalar = escala != 1.0f;
    const v8 ve = {escala, escala, escala, escala, escala, escala, escala, escala};
    for (int k = 0; k < n4; k += 8) {
        v8 r[4], i[4];
        for (int h = 0; h < 4; ++h) {
            v4 lo, hi;
            std::memcpy(&lo, sr + 4 * std::size_t(rq[k + h]), sizeof lo);
            std::memcpy(&hi, sr + 4 * std::size_t(rq[k + h + 4]), sizeof hi);
            r[h] = __builtin_shufflevector(lo, hi, 0, 1, 2, 3, 4, 5, 6, 7);
            std::memcpy(&lo, si + 4 * std::size_t(rq[k + h]), sizeof lo);
            std::memcpy(&hi, si + 4 * std::size_t(rq[k + h + 4]), sizeof hi);
            i[h] = __builtin_shufflevector(lo, hi, 0, 1, 2, 3, 4, 5, 6, 7);
        }
        transpoe4(r[0], r[1], r[2], r[3]);
        transpoe4(i[0], i[1], i[2], i[3]);
        borboleta4<Inv>(r[0], i[0], r[1], i[1], r[2], i[2], r[3], i[3]);
        for (int q = 0; q < 4; ++q) {
            v8 yr = r[q], yi = i[q];
            if (escalar) {
                yr *= ve;
                yi *= ve;
            }
            const std::ptrdiff_t d = std::ptrdiff_t(q) * n4 + k;
            if (rs == 1 && is == 1) {
                VOps<v8>::st(re + d, yr);
                VOps<v8>::st(im + d, yi);
            } else if (rs == 2 && is == 2 && im == re + 1) {
                const v8 lo = __builtin_shuffle(yr, yi, v8i{0, 8, 1, 9, 4, 12, 5, 13});
                const v8 hi = __builtin_shuffle(yr, yi, v8i{2, 10, 3, 11, 6, 14, 7, 15});
                VOps<v8>::st(re + 2 * d, __builtin_shuffle(lo, hi, v8i{0, 1, 2, 3, 8, 9, 10, 11}));
                VOps<v8>::st(re + 2 * d + 8, __builtin_shuffle(lo, hi, v8i{4, 5, 6, 7, 12, 13, 14, 15}));
            } else {
                for (int e = 0; e < 8; ++e) {
                    re[(d + e) * rs] = yr[e];
                    im[(d + e) * is] = yi[e];
                }
            }
        }
    }
}

// Copies strided input into the split work arrays.
KORU_INLINE void carrega(const float* re, int rs, const float* im, int is, float* __restrict sr,
                         float* __restrict si, int n)
{
    if (rs == 2 && is == 2 && im == re + 1 && n % 8 == 0) {
        for (int k = 0; k < n; k += 8) {
            const v8 a = VOps<v8>::ld(re + 2 * k), b = VOps<v8>::ld(re + 2 * k + 8);
            VOps<v8>::st(sr + k, __builtin_shuffle(a, b, v8i{0, 2, 4, 6, 8, 10, 12, 14}));
            VOps<v8>::st(si + k, __builtin_shuffle(a, b, v8i{1, 3, 5, 7, 9, 11, 13, 15}));
        }
        return;
    }
    for (int k = 0; k < n; ++k) {
        sr[k] = re[std::ptrdiff_t(k) * rs];
        si[k] = im[std::ptrdiff_t(k) * is];
    }
}

template <bool Inv, typename T, bool Dif>
KORU_INLINE void estagio4(float* re, float* im, int n, int q, const float* tw)
{
    constexpr int W = VOps<T>::W;
    for (int b = 0; b < n; b += 4 * q)
        for (int j = 0; j < q; j += W)
            borboleta4Em<Inv, T, Dif>(re + b, im + b, q, j, tw);
}

// A stage of quarter block 4 on v8 (two blocks of sixteen side by side, needs n a multiple of
// 32) or v16 (four blocks, n a multiple of 64): each 128-bit lane holds the four butterflies of
// one block, all lanes the same twiddles.
template <typename T>
KORU_INLINE T repete4(const float* p)
{
    v4 t;
    std::memcpy(&t, p, sizeof t);
    if constexpr (VOps<T>::W == 8)
        return __builtin_shufflevector(t, t, 0, 1, 2, 3, 0, 1, 2, 3);
    else
        return __builtin_shufflevector(t, t, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3);
}

template <bool Inv, typename T, bool Dif>
KORU_INLINE void estagio4Q4(float* __restrict re, float* __restrict im, int n, const float* __restrict tw)
{
    using O = VOps<T>;
    const T c1 = repete4<T>(tw), s1 = repete4<T>(tw + 4), c2 = repete4<T>(tw + 8);
    const T s2 = repete4<T>(tw + 12), c3 = repete4<T>(tw + 16), s3 = repete4<T>(tw + 20);
    if constexpr (O::W == 8) {
        constexpr v8i lo = {0, 1, 2, 3, 8, 9, 10, 11}, hi = {4, 5, 6, 7, 12, 13, 14, 15};
        for (int b = 0; b < n; b += 32) {
            T x[8];
            float* base[2] = {re + b, im + b};
            for (int c = 0; c < 2; ++c) {
                const T a01 = O::ld(base[c]), a23 = O::ld(base[c] + 8);
                const T b01 = O::ld(base[c] + 16), b23 = O::ld(base[c] + 24);
                x[4 * c] = __builtin_shuffle(a01, b01, lo);
                x[4 * c + 1] = __builtin_shuffle(a01, b01, hi);
                x[4 * c + 2] = __builtin_shuffle(a23, b23, lo);
                x[4 * c + 3] = __builtin_shuffle(a23, b23, hi);
            }
            borboleta4Tw<Inv, Dif, T>(x[0], x[4], x[1], x[5], x[2], x[6], x[3], x[7], c1, s1, c2, s2, c3, s3);
            for (int c = 0; c < 2; ++c) {
                O::st(base[c], __builtin_shuffle(x[4 * c], x[4 * c + 1], lo));
                O::st(base[c] + 8, __builtin_shuffle(x[4 * c + 2], x[4 * c + 3], lo));
                O::st(base[c] + 16, __builtin_shuffle(x[4 * c], x[4 * c + 1], hi));
                O::st(base[c] + 24, __builtin_shuffle(x[4 * c + 2], x[4 * c + 3], hi));
            }
        }
    } else {
        for (int b = 0; b < n; b += 64) {
            T r0 = O::ld(re + b), r1 = O::ld(re + b + 16), r2 = O::ld(re + b + 32), r3 = O::ld(re + b + 48);
            T i0 = O::ld(im + b), i1 = O::ld(im + b + 16), i2 = O::ld(im + b + 32), i3 = O::ld(im + b + 48);
            transpoeFaixas(r0, r1, r2, r3);
            transpoeFaixas(i0, i1, i2, i3);
            borboleta4Tw<Inv, Dif, T>(r0, i0, r1, i1, r2, i2, r3, i3, c1, s1, c2, s2, c3, s3);
            transpoeFaixas(r0, r1, r2, r3);
            transpoeFaixas(i0, i1, i2, i3);
            O::st(re + b, r0);
            O::st(re + b + 16, r1);
            O::st(re + b + 32, r2);
            O::st(re + b + 48, r3);
            O::st(im + b, i0);
            O::st(im + b + 16, i1);
            O::st(im + b + 32, i2);
            O::st(im + b + 48, i3);
        }
    }
}

template <bool Inv, bool Dif, int Larg>
KORU_INLINE void estagio4Qualquer(float* re, float* im, int n, int q, const float* tw)
{
    if (Larg >= 16 && q >= 16)
        estagio4<Inv, v16, Dif>(re, im, n, q, tw);
    else if (q >= 8)
        estagio4<Inv, v8, Dif>(re, im, n, q, tw);
    else if (q == 4 && Larg >= 16 && n % 64 == 0)
        estagio4Q4<Inv, v16, Dif>(re, im, n, tw);
    else if (q == 4 && n % 32 == 0)
        estagio4Q4<Inv, v8, Dif>(re, im, n, tw);
    else if (q == 4)
        estagio4<Inv, v4, Dif>(re, im, n, q, tw);
    else
        estagio4<Inv, float, Dif>(re, im, n, q, tw);
}

template <bool Inv, bool Dif, typename T>
KORU_INLINE void estagio2T(float* __restrict re, float* __restrict im, int h, const float* __restrict wr,
                           const float* __restrict wi)
{
    using O = VOps<T>;
    for (int j = 0; j < h; j += O::W) {
        const T c = O::ld(wr + j);
        T s = O::ld(wi + j);
        if constexpr (Inv)
            s = -s;
        const T ar = O::ld(re + j), ai = O::ld(im + j);
        const T br = O::ld(re + j + h), bi = O::ld(im + j + h);
        if constexpr (Dif) {
            const T dr = ar - br, di = ai - bi;
            O::st(re + j, ar + br);
            O::st(im + j, ai + bi);
            O::st(re + j + h, dr * c - di * s);
            O::st(im + j + h, dr * s + di * c);
        } else {
            const T tr = br * c - bi * s, ti = br * s + bi * c;
            O::st(re + j, ar + tr);
            O::st(im + j, ai + ti);
            O::st(re + j + h, ar - tr);
            O::st(im + j + h, ai - ti);
        }
    }
}

template <bool Inv, bool Dif, int Larg>
KORU_INLINE void estagio2(float* re, float* im, int h, const float* wr, const float* wi)
{
    if (Larg >= 16 && h >= 16)
        estagio2T<Inv, Dif, v16>(re, im, h, wr, wi);
    else if (h >= 8)
        estagio2T<Inv, Dif, v8>(re, im, h, wr, wi);
    else
        estagio2T<Inv, Dif, float>(re, im, h, wr, wi);
}

// Two radix-4 stages in one pass over a block of 4q points that the first-level cache holds:
// quarter blocks q and q/4 (q/4 a multiple of the vector width). The block is taken sixteen
// vectors at a time, from j2 + m q/4 + k q (m, k = 0..3): DIF does the butterflies of stage q
// over k, then those of stage q/4 over m; DIT the mirror. Every butterfly is the one its stage
// does alone. twMaior, twMenor: the twiddles of the stages of quarter blocks q and q/4.
template <bool Inv, typename T, bool Dif>
KORU_INLINE void estagio16(float* __restrict re, float* __restrict im, int n, int q, const float* __restrict twMaior,
                           const float* __restrict twMenor)
{
    using O = VOps<T>;
    const int q2 = q / 4;
    for (int b = 0; b < n; b += 4 * q)
        for (int j2 = 0; j2 < q2; j2 += O::W) {
            T r[4][4], i[4][4];
#pragma GCC unroll 4
            for (int m = 0; m < 4; ++m)
#pragma GCC unroll 4
                for (int k = 0; k < 4; ++k) {
                    const std::ptrdiff_t o = b + j2 + m * q2 + std::ptrdiff_t(k) * q;
                    r[m][k] = O::ld(re + o);
                    i[m][k] = O::ld(im + o);
                }
#pragma GCC unroll 8
            for (int passo = 0; passo < 8; ++passo) {
                const bool maior = Dif ? passo < 4 : passo >= 4;
                const int x = passo % 4;
                if (maior) {
                    const int j = j2 + x * q2;
                    borboleta4Tw<Inv, Dif, T>(r[x][0], i[x][0], r[x][1], i[x][1], r[x][2], i[x][2], r[x][3], i[x][3],
                                              O::ld(twMaior + j), O::ld(twMaior + q + j), O::ld(twMaior + 2 * q + j),
                                              O::ld(twMaior + 3 * q + j), O::ld(twMaior + 4 * q + j),
                                              O::ld(twMaior + 5 * q + j));
                } else {
                    borboleta4Tw<Inv, Dif, T>(r[0][x], i[0][x], r[1][x], i[1][x], r[2][x], i[2][x], r[3][x], i[3][x],
                                              O::ld(twMenor + j2), O::ld(twMenor + q2 + j2),
                                              O::ld(twMenor + 2 * q2 + j2), O::ld(twMenor + 3 * q2 + j2),
                                              O::ld(twMenor + 4 * q2 + j2), O::ld(twMenor + 5 * q2 + j2));
                }
            }
#pragma GCC unroll 4
            for (int m = 0; m < 4; ++m)
#pragma GCC unroll 4
                for (int k = 0; k < 4; ++k) {
                    const std::ptrdiff_t o = b + j2 + m * q2 + std::ptrdiff_t(k) * q;
                    O::st(re + o, r[m][k]);
                    O::st(im + o, i[m][k]);
                }
        }
}

// The largest quarter block fused: a block of 4096 points (32 KB of real and imaginary parts)
// stays in the first-level cache; larger ones fetch sixteen points 4q floats apart, a pass
// slower than two.
constexpr int kQMaximoFundido = 1024;

template <bool Inv, bool Dif, int Larg>
KORU_INLINE bool estagio16Qualquer(float* re, float* im, int n, int q, const float* twMaior, const float* twMenor)
{
    if (q > kQMaximoFundido)
        return false;
    // Sixteen points of real and imaginary parts need the 32 registers of AVX-512: on 16 they
    // spill, and the pass is slower than two.
    if (Larg >= 16 && q >= 64) {
        estagio16<Inv, v16, Dif>(re, im, n, q, twMaior, twMenor);
        return true;
    }
    return false;
}

// The DIF stages; semPrimeiro leaves out the first (done with the input), semUltimo the last
// (done with the output).
template <bool Inv, int Larg>
KORU_INLINE void difRun(const FastPlan& p, float* re, float* im, bool semUltimo = false, bool semPrimeiro = false)
{
    const int n = p.n;
    if (n < 2)
        return;
    if (p.radix2 && !semPrimeiro)
        estagio2<Inv, true, Larg>(re, im, n / 2, p.tw2r.data(), p.tw2i.data());
    const std::size_t ns = p.stages.size();
    for (std::size_t e = (semPrimeiro && !p.radix2) ? 1 : 0; e < ns; ++e) {
        const auto& st = p.stages[e];
        if (st.q == 1) {
            if (!semUltimo)
                dif4UnitVec<Inv, Larg>(re, im, n);
        } else if (e + 1 < ns && p.stages[e + 1].q > 1
                   && estagio16Qualquer<Inv, true, Larg>(re, im, n, st.q, p.tw4.data() + st.off,
                                                         p.tw4.data() + p.stages[e + 1].off)) {
            ++e;
        } else {
            estagio4Qualquer<Inv, true, Larg>(re, im, n, st.q, p.tw4.data() + st.off);
        }
    }
}

// The DIT stages; semPrimeiro leaves out the first (the blocks of four, done with the input).
template <bool Inv, int Larg>
KORU_INLINE void ditRun(const FastPlan& p, float* re, float* im, bool semPrimeiro = false)
{
    const int n = p.n;
    if (n < 2)
        return;
    const std::ptrdiff_t ns = std::ptrdiff_t(p.stages.size());
    for (std::ptrdiff_t e = semPrimeiro ? ns - 2 : ns - 1; e >= 0; --e) {
        const auto& st = p.stages[std::size_t(e)];
        if (st.q == 1) {
            dit4UnitVec<Inv, Larg>(re, im, n);
        } else if (e >= 1
                   && estagio16Qualquer<Inv, false, Larg>(re, im, n, p.stages[std::size_t(e - 1)].q,
                                                          p.tw4.data() + p.stages[std::size_t(e - 1)].off,
                                                          p.tw4.data() + st.off)) {
            --e;
        } else {
            estagio4Qualquer<Inv, false, Larg>(re, im, n, st.q, p.tw4.data() + st.off);
        }
    }
    if (p.radix2)
        estagio2<Inv, false, Larg>(re, im, n / 2, p.tw2r.data(), p.tw2i.data());
}

} // namespace

} // namespace koru
