// Transform kernel against an independent oracle (FFTW, double precision).
#include "core/ZuvFFT.h"
#include "core/base/ZuvFFTBase.h"

#include <fftw3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

using namespace koru;
using cd = std::complex<double>;

namespace {

std::vector<float> aleatorio(int n, unsigned semente)
{
    std::mt19937 gen(semente);
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    std::vector<float> v(static_cast<std::size_t>(n));
    for (auto& x : v)
        x = d(gen);
    return v;
}

// Forward (sign -1) or backward (sign +1, unscaled) DFT of a complex sequence by FFTW in double.
std::vector<cd> fftwC2C(const std::vector<cd>& in, int sign)
{
    const int n = int(in.size());
    std::vector<cd> out(in.size());
    std::vector<cd> copia = in;
    fftw_plan p = fftw_plan_dft_1d(n, reinterpret_cast<fftw_complex*>(copia.data()),
                                   reinterpret_cast<fftw_complex*>(out.data()), sign, FFTW_ESTIMATE);
    fftw_execute(p);
    fftw_destroy_plan(p);
    return out;
}

// DFT of real samples zero-padded to `total` points (all `total` bins).
std::vector<cd> fftwReal(const std::vector<float>& x, int total)
{
    std::vector<cd> in(static_cast<std::size_t>(total));
    for (std::size_t i = 0; i < x.size(); ++i)
        in[i] = x[i];
    return fftwC2C(in, FFTW_FORWARD);
}

// Largest error relative to the largest line of the reference.
template <typename Get>
double erroRelativo(const std::vector<cd>& ref, std::size_t n, Get ours)
{
    double maxRef = 0.0, maxErr = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        maxRef = std::max(maxRef, std::abs(ref[k]));
        maxErr = std::max(maxErr, std::abs(ref[k] - ours(k)));
    }
    return maxRef > 0.0 ? maxErr / maxRef : maxErr;
}

double erroRelativo(const std::vector<cd>& ref, const std::vector<TFFTComplex>& y)
{
    return erroRelativo(ref, y.size(), [&](std::size_t k) { return cd(y[k].real, y[k].imag); });
}

double erroReal(const std::vector<float>& ref, const std::vector<float>& y)
{
    double maxRef = 0.0, maxErr = 0.0;
    for (std::size_t k = 0; k < ref.size(); ++k) {
        maxRef = std::max(maxRef, double(std::fabs(ref[k])));
        maxErr = std::max(maxErr, double(std::fabs(ref[k] - y[k])));
    }
    return maxErr / maxRef;
}

} // namespace

TEST(ZuvFFTScalar, ComplexArgConventions)
{
    EXPECT_FLOAT_EQ(ComplexArg({-1.0f, 0.0f}), -float(std::numbers::pi));
    EXPECT_EQ(ComplexArg({0.0f, 0.0f}), 0.0f);
    EXPECT_EQ(ComplexArg({0.0f, -2.0f}), -1.5707964f);
    EXPECT_EQ(ComplexArg({0.0f, 3.0f}), 1.5707964f);
    EXPECT_FLOAT_EQ(ComplexArg({-1.0f, 1.0f}), float(3 * std::numbers::pi / 4));
    EXPECT_FLOAT_EQ(ComplexArg({-1.0f, -1.0f}), float(-3 * std::numbers::pi / 4));
    EXPECT_FLOAT_EQ(ComplexArg({1.0f, -1.0f}), float(-std::numbers::pi / 4));
}

TEST(ZuvFFTScalar, ArithmeticHelpers)
{
    const TFFTComplex a{3.0f, -2.0f}, b{0.5f, 4.0f};
    const TFFTComplex m = ComplexMul(a, b);
    EXPECT_FLOAT_EQ(m.real, 3.0f * 0.5f + 2.0f * 4.0f);
    EXPECT_FLOAT_EQ(m.imag, 3.0f * 4.0f - 2.0f * 0.5f);
    const TFFTComplex d = ComplexDiv(m, b);
    EXPECT_NEAR(d.real, 3.0f, 1e-5);
    EXPECT_NEAR(d.imag, -2.0f, 1e-5);
    EXPECT_FLOAT_EQ(ComplexAbs({3.0f, 4.0f}), 5.0f);
    const TFFTComplex p = ComplexPolar(2.0f, float(std::numbers::pi / 2));
    EXPECT_NEAR(p.real, 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(p.imag, 2.0f);

    const cd z(0.8, -0.6);
    for (int n : {0, 1, 2, 7, 64, 1000, -1, -5, -4097}) {
        const cd r = ComplexPowerInt(n, z);
        const cd e = std::pow(z, double(n));
        EXPECT_NEAR(std::abs(r - e), 0.0, 1e-11) << n;
    }
    for (cd s : {cd(4, 0), cd(-4, 0), cd(3, 4), cd(-3, 4), cd(-3, -4), cd(3, -4), cd(0, 0), cd(0, -2)}) {
        const cd r = ComplexSqrtD(s);
        EXPECT_NEAR(std::abs(r - std::sqrt(s)), 0.0, 1e-12) << s;
    }
}

// The radix-2 engines: DIF then bit reversal, and bit reversal then DIT, are both the DFT.
TEST(ZuvFFTEngines, Radix2EnginesMatchOracle)
{
    for (int n : {2, 4, 8, 32, 256, 2048}) {
        const auto x = aleatorio(2 * n, 11);
        std::vector<cd> in(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k)
            in[k] = cd(x[2 * k], x[2 * k + 1]);
        for (int sign : {+1, -1}) {
            const auto ref = fftwC2C(in, sign > 0 ? FFTW_FORWARD : FFTW_BACKWARD);
            std::vector<float> a = x, b = x;
            FFTButterflyDIF(a.data(), 2, a.data() + 1, 2, sign, n);
            FFTBitReverse(a.data(), 2, a.data() + 1, 2, n);
            FFTBitReverse(b.data(), 2, b.data() + 1, 2, n);
            FFTButterflyDIT(b.data(), 2, b.data() + 1, 2, sign, n);
            auto get = [](const std::vector<float>& v) {
                return [&v](std::size_t k) { return cd(v[2 * k], v[2 * k + 1]); };
            };
            EXPECT_LT(erroRelativo(ref, in.size(), get(a)), 2e-6) << n << " sign " << sign;
            EXPECT_LT(erroRelativo(ref, in.size(), get(b)), 2e-6) << n << " sign " << sign;
        }
    }
}

TEST(ZuvFFTEngines, FFTPow2MatchesOracleAndRoundTrips)
{
    for (int lg = 1; lg <= 16; ++lg) {
        const int n = 1 << lg;
        const auto x = aleatorio(2 * n, 100 + lg);
        std::vector<cd> in(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k)
            in[k] = cd(x[2 * k], x[2 * k + 1]);
        const auto ref = fftwC2C(in, FFTW_FORWARD);

        // interleaved (stride 2)
        std::vector<float> y = x;
        FFTPow2(y.data(), 2, y.data() + 1, 2, false, n);
        EXPECT_LT(erroRelativo(ref, in.size(), [&](std::size_t k) { return cd(y[2 * k], y[2 * k + 1]); }), 2e-6)
            << n;
        // split (stride 1)
        std::vector<float> re(static_cast<std::size_t>(n)), im(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) {
            re[k] = x[2 * k];
            im[k] = x[2 * k + 1];
        }
        FFTPow2(re.data(), 1, im.data(), 1, false, n);
        EXPECT_LT(erroRelativo(ref, in.size(), [&](std::size_t k) { return cd(re[k], im[k]); }), 2e-6) << n;

        // inverse is scaled by 1/N and undoes the forward
        FFTPow2(y.data(), 2, y.data() + 1, 2, true, n);
        EXPECT_LT(erroReal(x, y), 2e-6) << n;
    }
    // N = 1: unchanged
    float r = 3.0f, i = -1.0f;
    FFTPow2(&r, 1, &i, 1, false, 1);
    EXPECT_EQ(r, 3.0f);
    EXPECT_EQ(i, -1.0f);
}

TEST(ZuvFFTEngines, FFTAnyLengthMatchesOracle)
{
    for (int n : {1, 2, 3, 5, 12, 97, 100, 1000, 1024, 2500, 4099, 10240}) {
        const auto x = aleatorio(2 * n, 200 + n);
        std::vector<cd> in(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k)
            in[k] = cd(x[2 * k], x[2 * k + 1]);
        const auto ref = fftwC2C(in, FFTW_FORWARD);
        std::vector<float> y = x;
        FFTAnyLength(y.data(), 2, y.data() + 1, 2, false, n);
        EXPECT_LT(erroRelativo(ref, in.size(), [&](std::size_t k) { return cd(y[2 * k], y[2 * k + 1]); }), 5e-6)
            << n;
        FFTAnyLength(y.data(), 2, y.data() + 1, 2, true, n);
        EXPECT_LT(erroReal(x, y), 5e-6) << n;
    }
}

TEST(ZuvFFTReal, RealFFTArrayMatchesOracleAndInverts)
{
    for (int n : {1, 2, 3, 4, 6, 8, 12, 97, 98, 1000, 1001, 1024, 1025, 4099, 10240, 32768}) {
        const auto x = aleatorio(n, 300 + n);
        const auto ref = fftwReal(x, n);
        std::vector<TFFTComplex> y(static_cast<std::size_t>(n));
        RealFFTArray(x, y);
        EXPECT_LT(erroRelativo(ref, y), 5e-6) << n;
        std::vector<float> back(static_cast<std::size_t>(n), 99.0f);
        InverseRealFFTArray(y, back);
        EXPECT_LT(erroReal(x, back), 5e-6) << n;
    }
}

// The zoom DFT at 1/(2.5 N) spacing equals the DFT of the samples zero-padded to 2.5 N points
// (for odd N, the even bins of the DFT padded to 5 N points), at half that spacing the DFT
// padded to 5 N points, and at 1/N spacing the plain real FFT.
TEST(ZuvFFTZoom, ZoomDFTMatchesZeroPaddedOracle)
{
    for (int n : {2, 10, 1000, 1001, 1009, 1024, 2048, 4096, 4099, 6000, 32768}) {
        SCOPED_TRACE(n);
        const auto x = aleatorio(n, 400 + n);
        const auto ref5 = fftwReal(x, 5 * n);
        std::vector<cd> ref25(static_cast<std::size_t>(n));
        if (n % 2 == 0) {
            ref25 = fftwReal(x, 5 * n / 2);
        } else {
            for (int k = 0; k < n; ++k)
                ref25[k] = ref5[2 * k];
        }
        std::vector<TFFTComplex> y(static_cast<std::size_t>(n));
        ZoomDFT(x, 0.0, 1.0, y, 0.0, 1.0 / (2.5 * n));
        EXPECT_LT(erroRelativo(ref25, y), 2e-6);

        std::vector<TFFTComplex> y2(static_cast<std::size_t>(2 * n));
        ZoomDFT(x, 0.0, 1.0, y2, 0.0, 0.5 / (2.5 * n));
        EXPECT_LT(erroRelativo(ref5, y2), 2e-6);

        std::vector<TFFTComplex> z(static_cast<std::size_t>(n)), f(static_cast<std::size_t>(n));
        ZoomDFT(x, 0.0, 1.0 / n, z, 0.0, 1.0);
        RealFFTArray(x, f);
        const auto ref = fftwReal(x, n);
        EXPECT_LT(erroRelativo(ref, z), 2e-6);
        EXPECT_LT(erroRelativo(ref, f), 2e-6);
    }
}

// Offsets of the time and frequency grids (all four chirp factors in play) against a direct sum.
TEST(ZuvFFTZoom, GeneralGridMatchesDirectSum)
{
    const int n = 300, k = 450;
    const auto x = aleatorio(n, 7);
    const double A0 = 0.37, dA = 0.9, B0 = 0.011, dB = 0.00123;
    std::vector<TFFTComplex> y(static_cast<std::size_t>(k));
    ZoomDFT(x, A0, dA, y, B0, dB);
    std::vector<cd> ref(static_cast<std::size_t>(k));
    for (int kk = 0; kk < k; ++kk)
        for (int nn = 0; nn < n; ++nn)
            ref[kk] += double(x[nn]) * std::polar(1.0, -2 * std::numbers::pi * (A0 + nn * dA) * (B0 + kk * dB));
    EXPECT_LT(erroRelativo(ref, y), 1e-5);

    // inverse direction on the same grids, with a scale
    std::vector<float> back(static_cast<std::size_t>(n));
    InverseZoomDFT(y, A0, dB, back, B0, dA, 0.5f);
    std::vector<float> refInv(static_cast<std::size_t>(n));
    for (int nn = 0; nn < n; ++nn) {
        cd s = 0;
        for (int kk = 0; kk < k; ++kk)
            s += cd(y[kk].real, y[kk].imag) * std::polar(1.0, 2 * std::numbers::pi * (A0 + kk * dB) * (B0 + nn * dA));
        refInv[nn] = float(0.5 * s.real());
    }
    EXPECT_LT(erroReal(refInv, back), 1e-5);
}

TEST(ZuvFFTZoom, InverseZoomRoundTrips)
{
    for (int n : {64, 1000, 1001, 4096}) {
        const auto x = aleatorio(n, 500 + n);
        std::vector<TFFTComplex> y(static_cast<std::size_t>(n));
        ZoomDFT(x, 0.0, 1.0, y, 0.0, 1.0 / n);
        std::vector<float> back(static_cast<std::size_t>(n));
        InverseZoomDFT(y, 0.0, 1.0 / n, back, 0.0, 1.0, float(1.0 / n));
        EXPECT_LT(erroReal(x, back), 1e-5) << n;
    }
}

TEST(ZuvFFTZoom, EmptyArrays)
{
    std::vector<TFFTComplex> y(5, TFFTComplex{1.0f, 2.0f});
    ZoomDFT(std::span<const float>{}, 0.0, 1.0, y, 0.0, 0.1);
    for (const auto& v : y)
        EXPECT_EQ(v, (TFFTComplex{0.0f, 0.0f}));
    std::vector<float> z(4, 7.0f);
    InverseZoomDFT(std::span<const TFFTComplex>{}, 0.0, 1.0, z, 0.0, 0.1, 2.0f);
    for (float v : z)
        EXPECT_EQ(v, 0.0f);
    const std::vector<float> x = {1.0f, 2.0f};
    ZoomDFT(x, 0.0, 1.0, std::span<TFFTComplex>{}, 0.0, 0.1); // nothing happens
    std::vector<TFFTComplex> w(2, TFFTComplex{5.0f, 5.0f});
    RealFFTArray(std::span<const float>{}, w);
    EXPECT_EQ(w[0], (TFFTComplex{5.0f, 5.0f}));
}

// Results with the kept chirp set-up are identical to those computed afresh, whatever the
// order of set-ups (including more set-ups than the cache keeps).
TEST(ZuvFFTZoom, ChirpCacheGivesSameResultsAcrossSetups)
{
    const auto x = aleatorio(2048, 9);
    auto calc = [&](int lines, double dB) {
        std::vector<TFFTComplex> y(static_cast<std::size_t>(lines));
        ZoomDFT(x, 0.0, 1.0, y, 0.0, dB);
        return y;
    };
    LimpaCacheChirpZ();
    const auto a = calc(2048, 1.0 / 5120);
    const auto b = calc(4096, 1.0 / 10240);
    for (int i = 0; i < 12; ++i)
        calc(100 + i, 1.0 / (3000 + i));
    const auto c = calc(2048, 1.0 / 5120);
    const auto d = calc(4096, 1.0 / 10240);
    LimpaCacheChirpZ();
    const auto e = calc(4096, 1.0 / 10240);
    EXPECT_EQ(a, c);
    EXPECT_EQ(b, d);
    EXPECT_EQ(b, e);
    // a different spacing with the same sizes is not served from the kept set-up
    const auto f = calc(2048, 1.0 / 5000);
    EXPECT_NE(a, f);
    EXPECT_LT(erroRelativo(fftwReal(x, 5120), a), 1e-5);

    // same ratio and sizes with offset grids: the kept set-up serves, the offsets still apply
    const int n = 2048;
    const double A0 = 0.25, B0 = 3.0, dB = 1.0 / 5120;
    std::vector<TFFTComplex> g(static_cast<std::size_t>(n));
    ZoomDFT(x, A0, 1.0, g, B0, dB);
    std::vector<cd> ref(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        for (int m = 0; m < n; ++m)
            ref[k] += double(x[m]) * std::polar(1.0, -2 * std::numbers::pi * (A0 + m) * (B0 + k * dB));
    EXPECT_LT(erroRelativo(ref, g), 1e-5);
}

// Worker threads may transform at the same time (each keeps its own set-ups and work area).
TEST(ZuvFFTZoom, ConcurrentCallsAgreeWithSerialOnes)
{
    const auto x = aleatorio(4096, 13);
    auto calc = [&](int t) {
        std::vector<TFFTComplex> y(static_cast<std::size_t>(4096 + 512 * t));
        ZoomDFT(x, 0.0, 1.0, y, 0.0, 1.0 / (10240.0 + 100 * t));
        return y;
    };
    std::vector<std::vector<TFFTComplex>> serial, paralelo(4);
    for (int t = 0; t < 4; ++t)
        serial.push_back(calc(t));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int r = 0; r < 3; ++r)
                paralelo[t] = calc(t);
        });
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(serial[t], paralelo[t]) << t;
}

TEST(ZuvFFTWindow, HannGainsAndValues)
{
    const std::vector<double> hann = {0.5, 0.5};
    for (int n : {8, 9, 1024}) {
        std::vector<float> x(static_cast<std::size_t>(n), 1.0f);
        const auto g = CosineWindow(x, hann);
        EXPECT_FLOAT_EQ(g[0], 0.5f);
        EXPECT_FLOAT_EQ(g[1], 0.375f);
        for (int i = 0; i < n; ++i) {
            const double phi = 2 * std::numbers::pi * (i - (n - 1) / 2.0) / n;
            EXPECT_NEAR(x[i], 0.5 + 0.5 * std::cos(phi), 1e-6) << n << " " << i;
        }
        EXPECT_GT(x[0], 0.0f); // does not reach zero at the ends
    }
    // three terms: symmetric with the stated gains
    const std::vector<double> c3 = {0.42, 0.5, 0.08};
    std::vector<float> x(101, 2.0f);
    const auto g = CosineWindow(x, c3);
    EXPECT_FLOAT_EQ(g[1], float(0.42 * 0.42 + 0.5 * (0.25 + 0.0064)));
    EXPECT_FLOAT_EQ(x[50], 2.0f);
    for (int i = 0; i < 50; ++i)
        EXPECT_FLOAT_EQ(x[i], x[100 - i]);
    // Windows asked for in turn, of one length and of another, each with its own coefficients.
    struct Caso {
        int n;
        const std::vector<double>* c;
    };
    for (const Caso caso : {Caso{64, &hann}, Caso{64, &c3}, Caso{64, &hann}, Caso{65, &hann}, Caso{64, &hann}}) {
        std::vector<float> y(static_cast<std::size_t>(caso.n), 1.0f);
        CosineWindow(y, *caso.c);
        for (int i = 0; i < caso.n; ++i) {
            const double phi = 2 * std::numbers::pi * (i - (caso.n - 1) / 2.0) / caso.n;
            double w = 0.0;
            for (std::size_t k = 0; k < caso.c->size(); ++k)
                w += (*caso.c)[k] * std::cos(double(k) * phi);
            EXPECT_NEAR(y[i], w, 1e-6) << caso.n << " " << caso.c->size() << " " << i;
        }
    }
}

// The magnitudes of long spectra (taken several lines at a time) are ComplexAbs bit for bit, at
// every length's tail; the amplitudes put on the lines of a reference keep its phase and match
// PolarToComplex with its phases.
TEST(ZuvFFTArrays, LongMagnitudesAndAmplitudesOnReferenceLines)
{
    unsigned r = 99;
    auto aleatorio = [&r] {
        r = r * 1103515245u + 12345u;
        return float(int(r >> 9) - (1 << 22)) * 1e-3f;
    };
    for (size_t n : {size_t(1), size_t(3), size_t(4), size_t(7), size_t(1027)}) {
        std::vector<TFFTComplex> X(n);
        for (TFFTComplex& z : X)
            z = {aleatorio(), aleatorio()};
        X[0] = {0.0f, -0.0f};
        std::vector<float> m(n);
        Magnitude(X, m);
        for (size_t i = 0; i < n; ++i)
            ASSERT_EQ(m[i], ComplexAbs(X[i])) << n << ' ' << i;

        std::vector<float> amp(n), fase(n);
        for (size_t i = 0; i < n; ++i) {
            amp[i] = std::fabs(aleatorio());
            fase[i] = ComplexArg(X[i]);
        }
        std::vector<TFFTComplex> a(n + 1, TFFTComplex{9.0f, 9.0f}), b(n + 1);
        MagnitudeWithPhaseOf(amp, X, a);
        PolarToComplex(amp, fase, b);
        EXPECT_EQ(a[0], (TFFTComplex{amp[0], 0.0f}));
        EXPECT_EQ(a[n], (TFFTComplex{0.0f, 0.0f}));
        for (size_t i = 0; i < n; ++i) {
            EXPECT_NEAR(a[i].real, b[i].real, 1e-6 * amp[i] + 1e-30) << i;
            EXPECT_NEAR(a[i].imag, b[i].imag, 1e-6 * amp[i] + 1e-30) << i;
        }
    }
}

TEST(ZuvFFTArrays, MagnitudePhaseAndPolar)
{
    const std::vector<TFFTComplex> X = {{3.0f, 4.0f}, {-1.0f, 0.0f}};
    std::vector<float> mag(4, 9.0f), fase(1, 9.0f);
    MagnitudePhase(X, mag, fase);
    EXPECT_EQ(mag, (std::vector<float>{5.0f, 1.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(fase[0], std::atan2(4.0f, 3.0f));
    std::vector<float> m2(3, 9.0f);
    Magnitude(X, m2);
    EXPECT_EQ(m2, (std::vector<float>{5.0f, 1.0f, 0.0f}));

    std::vector<TFFTComplex> back(3, TFFTComplex{9.0f, 9.0f});
    PolarToComplex(std::vector<float>{5.0f, 2.0f}, std::vector<float>{std::atan2(4.0f, 3.0f)}, back);
    EXPECT_NEAR(back[0].real, 3.0f, 1e-6);
    EXPECT_NEAR(back[0].imag, 4.0f, 1e-6);
    EXPECT_EQ(back[1], (TFFTComplex{2.0f, 0.0f}));
    EXPECT_EQ(back[2], (TFFTComplex{0.0f, 0.0f}));

    std::vector<float> s = {1.0f, -2.0f};
    ScaleArray(s, 0.5f);
    EXPECT_EQ(s, (std::vector<float>{0.5f, -1.0f}));
}

// The builds for AVX-512 and AVX2 (whichever this machine runs) give the same bits as the
// baseline build: the same operations in the same order, none fused.
TEST(ZuvFFTBuilds, SameBitsAsTheBaselineBuild)
{
    auto iguais = [](const std::vector<float>& a, const std::vector<float>& b) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::memcmp(&a[i], &b[i], sizeof(float)) != 0)
                return ::testing::AssertionFailure() << "first difference at " << i << ": " << a[i] << " / " << b[i];
        return ::testing::AssertionSuccess();
    };
    unsigned semente = 100;
    for (int n = 2; n <= 65536; n *= 2)
        for (bool inverso : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "FFTPow2 " << n << (inverso ? " inverse" : ""));
            const auto x = aleatorio(2 * n, semente++);
            auto a = x, b = x; // interleaved
            FFTPow2(&a[0], 2, &a[1], 2, inverso, n);
            zuvfft_base::FFTPow2(&b[0], 2, &b[1], 2, inverso, n);
            EXPECT_TRUE(iguais(a, b));
            a = x, b = x; // split
            FFTPow2(&a[0], 1, &a[std::size_t(n)], 1, inverso, n);
            zuvfft_base::FFTPow2(&b[0], 1, &b[std::size_t(n)], 1, inverso, n);
            EXPECT_TRUE(iguais(a, b));
        }
    for (int n : {12, 1000, 10240}) {
        SCOPED_TRACE(::testing::Message() << "FFTAnyLength " << n);
        auto a = aleatorio(2 * n, semente++), b = a;
        FFTAnyLength(&a[0], 2, &a[1], 2, false, n);
        zuvfft_base::FFTAnyLength(&b[0], 2, &b[1], 2, false, n);
        EXPECT_TRUE(iguais(a, b));
    }
    // Spectra of NP samples into NP and 2 NP lines as the signal frames take them, and general
    // grids (a start time and a start frequency).
    struct Zoom {
        int np, linhas;
        double a0, b0;
    };
    for (const Zoom z : {Zoom{8, 8, 0, 0}, Zoom{100, 200, 0, 0}, Zoom{1000, 1000, 0, 0}, Zoom{4096, 4096, 0, 0},
                         Zoom{4096, 8192, 0, 0}, Zoom{5000, 15000, 0, 0}, Zoom{16384, 16384, 0, 0},
                         Zoom{32768, 65536, 0, 0}, Zoom{3000, 1001, 0.3, 1.7}, Zoom{8192, 8192, 0.2, 0.1}}) {
        SCOPED_TRACE(::testing::Message() << "zoom " << z.np << " samples, " << z.linhas << " lines");
        const auto x = aleatorio(z.np, semente++);
        const double dB = 1.0 / (2.5 * z.linhas);
        std::vector<TFFTComplex> y(std::size_t(z.linhas));
        std::vector<float> yb(2 * std::size_t(z.linhas));
        ZoomDFT(x, z.a0, 1.0, y, z.b0, dB);
        zuvfft_base::ZoomDFT(x.data(), z.np, z.a0, 1.0, yb.data(), z.linhas, z.b0, dB);
        std::vector<float> ya(yb.size());
        std::memcpy(ya.data(), y.data(), ya.size() * sizeof(float));
        EXPECT_TRUE(iguais(ya, yb));
        std::vector<float> a(std::size_t(z.np)), b(a.size());
        InverseZoomDFT(y, z.b0, dB, a, z.a0, 1.0, 0.4f);
        zuvfft_base::InverseZoomDFT(yb.data(), z.linhas, z.b0, dB, b.data(), z.np, z.a0, 1.0, 0.4f);
        EXPECT_TRUE(iguais(a, b));
    }
}
