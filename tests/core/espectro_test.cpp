// Spectral and numeric helpers.
#include "core/Espectro.h"
#include "core/ZuvFFT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

using namespace koru;

TEST(RemoveNivelDC, MeanOfCentralPartDividedByCountMinusOne)
{
    // NP = 1024: samples 153..870 (718 samples) are summed and divided by 717.
    std::vector<float> x(1024, 1000.0f);
    for (int i = 153; i <= 870; ++i)
        x[i] = 1.0f;
    RemoveNivelDC(x);
    const float m = float(718.0 / 717.0);
    EXPECT_FLOAT_EQ(x[0], 1000.0f - m);
    EXPECT_FLOAT_EQ(x[152], 1000.0f - m);
    EXPECT_FLOAT_EQ(x[153], 1.0f - m);
    EXPECT_FLOAT_EQ(x[870], 1.0f - m);
    EXPECT_FLOAT_EQ(x[871], 1000.0f - m);
}

TEST(RemoveNivelDC, FewerThanThreeSamplesAreLeftAlone)
{
    for (std::size_t n : {0u, 1u, 2u}) {
        std::vector<float> x(n, 5.0f);
        RemoveNivelDC(x);
        EXPECT_EQ(x, std::vector<float>(n, 5.0f));
    }
    std::vector<float> x = {1.0f, 2.0f, 3.0f}; // H = 2, k = 0: sum 6 over divisor 2
    RemoveNivelDC(x);
    EXPECT_EQ(x, (std::vector<float>{-2.0f, -1.0f, 0.0f}));
}

TEST(ZeraBaixasFrequencias, CutOffAndMinimumShare)
{
    std::vector<TFFTComplex> s(100, TFFTComplex{1.0f, 1.0f});
    ZeraBaixasFrequencias(s, 0.25f, 2.0f); // Trunc(1.1 * 2 / 0.25) = 8
    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(s[i], TFFTComplex{}) << i;
    EXPECT_EQ(s[9], (TFFTComplex{1.0f, 1.0f}));

    std::vector<TFFTComplex> t(8192, TFFTComplex{1.0f, 1.0f});
    ZeraBaixasFrequencias(t, 0.25f, 0.0f); // 8191 div 500 = 16
    for (int i = 0; i <= 16; ++i)
        EXPECT_EQ(t[i], TFFTComplex{}) << i;
    EXPECT_EQ(t[17], (TFFTComplex{1.0f, 1.0f}));

    std::vector<TFFTComplex> u(5, TFFTComplex{1.0f, 1.0f});
    ZeraBaixasFrequencias(u, 0.25f, 1000.0f); // stops at the last line
    for (const auto& v : u)
        EXPECT_EQ(v, TFFTComplex{});
}

TEST(IntegraEspectro, DividesByJOmegaAndClearsLowLines)
{
    // A line at 10 Hz of amplitude 1 gives 1/(20 pi) with the phase turned by -90 degrees: the
    // transforms' kernel is e^(-jwt), so the integral of cos is +sin/w.
    const float step = 0.5f;
    std::vector<TFFTComplex> s(100, TFFTComplex{0.5f, 0.0f});
    s[20] = {1.0f, 0.0f};
    std::vector<TFFTComplex> d(100, TFFTComplex{7.0f, 7.0f});
    IntegraEspectro(s, d, step, 2.0f);
    EXPECT_NEAR(ComplexAbs(d[20]), 1.0 / (20.0 * std::numbers::pi), 1e-7);
    EXPECT_NEAR(ComplexArg(d[20]), -std::numbers::pi / 2, 1e-6);
    EXPECT_EQ(d[0], (TFFTComplex{7.0f, 7.0f})); // line 0 of the destination is not written
    for (int i = 0; i <= 4; ++i) {               // Trunc(1.1 * 2 / 0.5) = 4
        EXPECT_EQ(s[i], TFFTComplex{}) << i;
        if (i > 0) {
            EXPECT_EQ(d[i], TFFTComplex{}) << i;
        }
    }
    // in place
    std::vector<TFFTComplex> a(100, TFFTComplex{0.0f, 0.0f});
    a[40] = {0.0f, 2.0f};
    IntegraEspectro(a, a, step, 0.0f);
    EXPECT_NEAR(a[40].real, 2.0 / (2 * std::numbers::pi * 20.0), 1e-7);
    EXPECT_NEAR(a[40].imag, 0.0, 1e-9);
}

TEST(FiltraFaixa, KeepsOnlyTheBand)
{
    const int n = 1024;
    const float taqu = 1.0f;                    // ms; line spacing 1000/1/2/512 = 0.9765625 Hz
    const double df = 1000.0 / 2.0 / (n / 2.0);
    std::vector<float> x(n), alto(n);
    for (int i = 0; i < n; ++i) {
        const double t = i * taqu / 1000.0;
        alto[i] = float(0.5 * std::sin(2 * std::numbers::pi * 200 * df * t));
        x[i] = float(std::sin(2 * std::numbers::pi * 20 * df * t)) + alto[i];
    }
    std::vector<float> y(n, 9.0f);
    FiltraFaixa(x, y, taqu, 250.0f, 150.0f);
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(y[i], alto[i], 1e-4) << i;

    std::vector<float> z(n, 9.0f);
    FiltraFaixa(x, z, taqu, 100.0f, 300.0f); // lower limit above the upper: nothing kept
    for (float v : z)
        EXPECT_NEAR(v, 0.0f, 1e-6);

    std::vector<float> w(n, 9.0f);
    FiltraFaixa(x, w, 0.0f, 250.0f, 150.0f); // Taqu = 0: Y as it was
    EXPECT_EQ(w, std::vector<float>(n, 9.0f));
}

namespace {
std::vector<float> picoGauss(int n, double centro, double largura, double altura)
{
    std::vector<float> s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        s[i] = float(altura * std::exp(-0.5 * std::pow((i - centro) / largura, 2)) + 0.01);
    return s;
}
} // namespace

TEST(RefinaPico, RefinesAPeakBetweenLines)
{
    const auto s = picoGauss(200, 50.3, 3.0, 2.0);
    for (int start : {44, 50, 56}) {
        TLocate p;
        RefinaPico(s, start, p);
        EXPECT_NEAR(p.MaxFreq, 50.3, 0.07) << start;
        EXPECT_NEAR(p.MaxAmp, 2.01, 0.01) << start;
    }
}

// Near either end the window stays inside the spectrum (checked under the sanitizers too).
TEST(RefinaPico, PeaksNearTheEndsStayInside)
{
    struct Caso {
        double centro;
        int inicio;
    };
    for (const Caso c : {Caso{0.0, 0}, Caso{0.0, 5}, Caso{2.4, 3}, Caso{99.0, 99}, Caso{97.6, 90}}) {
        const auto s = picoGauss(100, c.centro, 3.0, 1.0);
        TLocate p;
        RefinaPico(s, c.inicio, p);
        EXPECT_GE(p.MaxFreq, 0.0f);
        EXPECT_LE(p.MaxFreq, 99.0f);
        EXPECT_NEAR(p.MaxFreq, c.centro, 0.1) << c.centro;
    }
    // too short for the window: the climbed line itself
    const std::vector<float> curto = {1, 2, 5, 3, 1};
    TLocate p;
    RefinaPico(curto, 0, p);
    EXPECT_EQ(p.MaxFreq, 2.0f);
    EXPECT_EQ(p.MaxAmp, 5.0f);
    RefinaPico(std::vector<float>{}, 3, p);
    EXPECT_EQ(p.MaxFreq, 0.0f);
}

// A sharp peak on a noisy floor near the ends: the interpolation runs through the peak line
// and never reports a swing of the polynomial (once 200 times the peak) as the peak.
TEST(RefinaPico, SharpPeaksNearTheEndsAreNotExtrapolated)
{
    struct Caso {
        int linha;     // line of the peak
        float posMin;  // accepted refined position
        float posMax;
    };
    for (const Caso c : {Caso{0, 0.0f, 0.0f}, Caso{1, 0.5f, 1.5f}, Caso{2, 1.5f, 2.5f}, Caso{3, 2.5f, 3.5f},
                         Caso{96, 95.5f, 96.5f}, Caso{98, 97.5f, 98.5f}, Caso{99, 99.0f, 99.0f}}) {
        std::vector<float> s(100);
        for (int i = 0; i < 100; ++i)
            s[i] = 0.1f + 0.05f * float((i * 37) % 5); // deterministic floor 0.1 .. 0.3
        s[c.linha] = 3.0f;
        if (c.linha > 0)
            s[c.linha - 1] = 1.5f;
        if (c.linha < 99)
            s[c.linha + 1] = 1.4f;
        TLocate p;
        RefinaPico(s, c.linha, p);
        EXPECT_GE(p.MaxFreq, c.posMin) << c.linha;
        EXPECT_LE(p.MaxFreq, c.posMax) << c.linha;
        EXPECT_GE(p.MaxAmp, 3.0f) << c.linha;
        EXPECT_LE(p.MaxAmp, 3.6f) << c.linha;
    }
}

TEST(EspectroScalar, NormalizaAngulo)
{
    const std::pair<float, float> casos[] = {{-30, 330}, {720, 360}, {0, 0}, {360, 360}, {725, 5}, {-720, 0},
                                             {-360, 0},  {359.5f, 359.5f}, {1080000.0f, 360.0f}, {1080005.0f, 5.0f},
                                             {-1080000.0f, 0.0f}};
    for (auto [in, out] : casos) {
        float a = in;
        NormalizaAngulo(a);
        EXPECT_FLOAT_EQ(a, out) << in;
    }
    float nan = std::nanf("");
    NormalizaAngulo(nan); // returns (no endless loop)
    EXPECT_TRUE(std::isnan(nan));
}

TEST(EspectroScalar, ArredondaSignificativo)
{
    // The scaled value is exact: 0.35f is 0.3499999940 and 0.95f is 0.9499999881, so they round
    // down; exact halves (0.25, 7.5, 25, 150) go to the even digit in both directions.
    const std::pair<float, float> casos[] = {{0.0347f, 0.03f}, {0.25f, 0.2f},  {95.0f, 100.0f}, {10.0f, 10.0f},
                                             {0.0f, 0.0f},     {0.35f, 0.3f},  {1234.0f, 1000.0f}, {-0.0347f, -0.03f},
                                             {7.5f, 8.0f},     {0.95f, 0.9f},  {25.0f, 20.0f},  {150.0f, 200.0f},
                                             {0.015f, 0.01f},  {3.0e-3f, 3.0e-3f}, {10.5f, 10.0f}};
    for (auto [in, out] : casos)
        EXPECT_FLOAT_EQ(ArredondaSignificativo(in), out) << in;
    // Values far below the scale steps a single can hold come back as they are (no endless loop).
    EXPECT_EQ(ArredondaSignificativo(1.0e-44f), 1.0e-44f);
}

TEST(EspectroScalar, ArredondaSignificativoGivesTheDigitTimesAPowerOfTen)
{
    // Masses from 1 g to 10 t, in grams (1 .. 1e7) and in milligrams (1e3 .. 1e10), a little
    // above and below each digit: the result is the single nearest to digit x 10^e, so that
    // 1000000 mg shows as "1000000.00" and not "1000000.13".
    for (int e = 0; e <= 10; ++e)
        for (int digito = 1; digito <= 9; ++digito)
            for (double fator : {1.0, 1.04, 0.97}) {
                const double exato = digito * std::pow(10.0, e);
                const float x = float(exato * fator);
                SCOPED_TRACE(testing::Message() << x);
                EXPECT_EQ(ArredondaSignificativo(x), float(exato));
                EXPECT_EQ(ArredondaSignificativo(x / 1000.0f), float(exato / 1000.0)) << "in thousandths";
            }
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.2f", double(ArredondaSignificativo(5.0f * 200000.0f)));
    EXPECT_STREQ(texto, "1000000.00");
}

TEST(EspectroScalar, CasasDecimais)
{
    EXPECT_EQ(CasasDecimais(10.0f), 1);
    EXPECT_EQ(CasasDecimais(1.0f), 2);
    EXPECT_EQ(CasasDecimais(10.5f), 0);
    EXPECT_EQ(CasasDecimais(1.5f), 1);
    EXPECT_EQ(CasasDecimais(0.5f), 2);
}

TEST(EspectroScalar, IndiceEscalaStaysOnTheLadder)
{
    const std::pair<float, int> casos[] = {{4.5f, 10}, {4.6f, 11}, {0.0f, 1}, {0.004f, 1}, {0.9f, 8},
                                           {1.0f, 9},  {999999.0f, 26}, {1.0e9f, 26}, {-3.0f, 1}};
    for (auto [x, passo] : casos)
        EXPECT_EQ(IndiceEscala(x), passo) << x;
    // the step's entry is always above 1.1 x (below the top of the ladder)
    for (float x : {0.01f, 0.3f, 7.7f, 123.0f, 45678.0f})
        EXPECT_GT(Escala(IndiceEscala(x)), 1.1f * x);
}
