// Internal to the transform kernel: the pieces its power-of-two engine shares with the chirp-z and real transforms.
#pragma once

#include "core/ZuvFFT.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

// The vector types below stay inside the kernel (always inlined); their ABI does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace koru::fftinterno {

inline constexpr double kPi = std::numbers::pi;

// e^(i * 2 pi * t), with t reduced to (-1/2, 1/2] first so that large arguments keep their accuracy.
inline ComplexD expI2Pi(double t)
{
    t -= std::nearbyint(t);
    const double a = 2.0 * kPi * t;
    return {std::cos(a), std::sin(a)};
}

inline ComplexD renormaliza(ComplexD z, double modulo = 1.0)
{
    const double a = std::abs(z);
    return a > 0.0 ? z * (modulo / a) : z;
}

// Twiddle recurrence w(j+1) = w(j) + w(j)*alpha + i*w(j)*beta, alpha = -2 sin^2(theta/2), beta = sin(theta).
struct Twiddle {
    explicit Twiddle(double theta)
    {
        const double s = std::sin(0.5 * theta);
        alpha = -2.0 * s * s;
        beta = std::sin(theta);
    }
    void avanca()
    {
        const double r = wr + (wr * alpha - wi * beta);
        const double i = wi + (wi * alpha + wr * beta);
        wr = r;
        wi = i;
    }
    double alpha, beta;
    double wr = 1.0, wi = 0.0;
};

typedef float v16 __attribute__((vector_size(64)));
typedef float v8 __attribute__((vector_size(32)));
typedef float v4 __attribute__((vector_size(16)));
typedef int v16i __attribute__((vector_size(64)));
typedef int v8i __attribute__((vector_size(32)));

// Hot loops are built twice, for AVX2 and for the baseline, and chosen at load time; the
// engine's passes have a third build on 16-float vectors for AVX-512 machines (KORU_AVX512,
// chosen by usaAvx512()). Every build does the same operations in the same order, without
// fused multiply-adds, so that all give the same bits.
// KORU_FFT_SO_BASE builds the baseline only (used to test that path on AVX2 machines).
#ifdef KORU_FFT_SO_BASE
#define KORU_SIMD
#define KORU_AVX512
inline bool usaAvx512() { return false; }
#else
#define KORU_SIMD __attribute__((target_clones("avx2", "default")))
#define KORU_AVX512 __attribute__((target("avx512f")))
inline bool usaAvx512()
{
    static const bool tem = __builtin_cpu_supports("avx512f");
    return tem;
}
#endif
#define KORU_INLINE __attribute__((always_inline)) inline

template <typename T>
struct VOps;
template <>
struct VOps<float> {
    static constexpr int W = 1;
    static KORU_INLINE float ld(const float* p) { return *p; }
    static KORU_INLINE void st(float* p, float v) { *p = v; }
};
template <>
struct VOps<v4> {
    static constexpr int W = 4;
    static KORU_INLINE v4 ld(const float* p)
    {
        v4 v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static KORU_INLINE void st(float* p, v4 v) { std::memcpy(p, &v, sizeof v); }
};
template <>
struct VOps<v16> {
    static constexpr int W = 16;
    static KORU_INLINE v16 ld(const float* p)
    {
        v16 v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static KORU_INLINE void st(float* p, v16 v) { std::memcpy(p, &v, sizeof v); }
};
template <>
struct VOps<v8> {
    static constexpr int W = 8;
    static KORU_INLINE v8 ld(const float* p)
    {
        v8 v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static KORU_INLINE void st(float* p, v8 v) { std::memcpy(p, &v, sizeof v); }
};

struct FastPlan {
    struct Stage {
        int q;           // quarter block: butterflies span j, j+q, j+2q, j+3q
        std::size_t off; // twiddles in tw4: w1r w1i w2r w2i w3r w3i, q floats each
    };
    int n = 0;
    bool radix2 = false;        // odd power of two: one radix-2 stage of half-size n/2
    std::vector<float> tw2r, tw2i;
    std::vector<Stage> stages;  // largest block first
    std::vector<float> tw4;
    std::vector<uint32_t> rev;  // bit reversal of 0..n-1
    std::vector<uint32_t> rev4; // bit reversal (lg - 2 bits) of 0..n/4-1: block order of the last stage
};

// Per-thread scratch that keeps its capacity between calls.
struct Rascunho {
    std::vector<float> a, b, c, d;
    void garante(std::size_t n)
    {
        for (auto* v : {&a, &b, &c, &d})
            if (v->size() < n)
                v->resize(n);
    }
};

const FastPlan& plano(int n);
void difDireta(const FastPlan& p, float* re, float* im);
void ditInversa(const FastPlan& p, float* re, float* im);
// difDireta of x[j] * p[j] (j < M) padded with zeros to n >= 64 points, into re, im. A null xi
// is a real x of stride 1; otherwise x is complex, interleaved (xs 2, xi = xr + 1) or split (xs 1).
void difDiretaChirp(const FastPlan& p, const float* xr, const float* xi, int xs, const float* pr, const float* pi, int M,
                    float* re, float* im);
// ditInversa of the pointwise product f * v (n >= 64 points), into re, im.
void ditInversaFiltrada(const FastPlan& p, const float* fr, const float* fi, const float* vr, const float* vi,
                        float* re, float* im);

} // namespace koru::fftinterno
