// Orbit processing: set-up, spectra with high-pass, band-pass, marks, values over the time
// window, relative phase and amplitude, and the window's band, preset and scale helpers.
#include "balancing/Orbita.h"
#include "core/Geral.h"
#include "platform/FormatSettings.h"
#include "support/DecimaisScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace koru;
using koru::teste::DecimaisScope;

namespace {

// amplitude · cos(2π j / periodo + fase0) over np samples.
std::vector<float> cosseno(int np, double periodo, double fase0 = 0.0, double amplitude = 1.0)
{
    std::vector<float> x(static_cast<size_t>(np));
    for (int j = 0; j < np; ++j)
        x[size_t(j)] = float(amplitude * std::cos(2.0 * std::numbers::pi * j / periodo + fase0));
    return x;
}

struct Par {
    TDimensaoOrbita d;
    TOrbita c1, c2;
    TFiltrado f1, f2;
    explicit Par(int indexFreq, int indexPontos)
        : d(DimensionaOrbita(indexFreq, indexPontos, 12))
    {
        DimensionaBuffers(d, c1, f1);
        DimensionaBuffers(d, c2, f2);
    }
};

} // namespace

TEST(Orbita, SetUpLimitsTheLinesBelowHardwareTwelve)
{
    const TDimensaoOrbita d = DimensionaOrbita(4, 3, 7);
    EXPECT_EQ(d.NP, 8192);
    EXPECT_NEAR(d.df, 0.1220703, 1e-7);
    EXPECT_EQ(d.MaximoProgresso, 3);
    EXPECT_EQ(DimensionaOrbita(4, 5, 7).IndexPontos, 3);
    EXPECT_EQ(DimensionaOrbita(4, 5, 12).NP, 32768);
    EXPECT_EQ(DimensionaOrbita(-1, -1, 12).NP, 1024);

    TOrbita c;
    TFiltrado f;
    DimensionaBuffers(d, c, f);
    for (size_t n : {c.Fase.size(), c.Sinal.size(), c.AmpF.size(), c.Spec.size(), f.Sinal.size(), f.Fase.size(),
                     f.AmpF.size(), f.Spec.size()})
        EXPECT_EQ(n, 8192u);

    std::vector<float> s{200.0f, -100.0f};
    EscalaOrbita(s, 3, 100.0f, false);   // gain 8: ÷ 400
    EXPECT_FLOAT_EQ(s[0], 0.5f);
    EscalaOrbita(s, 0, 2.0f, true);      // gain 1: ÷ 1, × 9.82
    EXPECT_FLOAT_EQ(s[1], -0.25f * 9.82f);
}

TEST(Orbita, SpectraHighPassBandPassAndRelativeValues)
{
    Par p(4, 3);
    // Cosine and sine of 128 samples a period: line 160.
    p.c1.Sinal = cosseno(8192, 128.0);
    p.c2.Sinal = cosseno(8192, 128.0, -std::numbers::pi / 2);
    for (float& v : p.c1.Sinal)
        v += 3.0f; // an offset to take away
    float MaxP = 0;
    EspectroOrbita(p.c1, p.d.df, 2.0f, false, MaxP);
    EspectroOrbita(p.c2, p.d.df, 2.0f, false, MaxP);
    for (int i = 0; i <= 16; ++i)
        EXPECT_EQ(p.c1.AmpF[size_t(i)], 0.0f) << i;
    EXPECT_NE(p.c1.AmpF[17], 0.0f);
    EXPECT_NEAR(p.c1.AmpF[160], 0.7071, 0.01);
    EXPECT_NEAR(MaxP, 1.0, 0.01);
    EXPECT_NEAR(FaseRelativa(p.c1, p.c2, 160), 90.0, 0.01);
    EXPECT_NEAR(AmplitudeRelativa(p.c1, p.c2, 160), 0.0, 0.01);

    // Band start 10, width 5 keeps lines 11..14.
    FiltraOrbita(p.c1, p.f1, p.d.df, 10, 5);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(p.f1.AmpF[size_t(i)] != 0.0f, i >= 11 && i <= 14) << i;
    // A band round line 160 gives back the cosine.
    FiltraOrbita(p.c1, p.f1, p.d.df, 150, 20);
    EXPECT_NEAR(p.f1.Sinal[1000], std::cos(2.0 * std::numbers::pi * 1000 / 128.0), 0.05);
}

TEST(Orbita, VelocityRebuildsTheSamples)
{
    Par p(4, 0);
    // 1 m/s² at line 80 (80 · df Hz): velocity amplitude 1000 / (2π f) mm/s.
    const double f = 80 * p.d.df;
    p.c1.Sinal = cosseno(1024, 1024.0 * 2.5 / 80.0);
    float MaxP = 0;
    EspectroOrbita(p.c1, p.d.df, 2.0f, true, MaxP);
    // The zoomed lines spread the component over neighbours: its level is kept within 10 %.
    const double esperado = 1000.0 / (2.0 * std::numbers::pi * f);
    EXPECT_NEAR(MaxP, esperado, 0.1 * esperado);
    // The velocity of a cosine is a sine (not its negative): a quarter period on it is at its
    // positive peak.
    EXPECT_GT(p.c1.Sinal[512 + 8], 0.9f * MaxP);
    EXPECT_NEAR(p.c1.Sinal[512], 0.0, 0.1 * MaxP);
    // Over the whole record (32 periods): +sin(wt) / w within 0.1 % (the scale 800/(NP - 1)
    // leaves NP/(NP - 1) on it), and no cosine.
    double seno = 0, cosseno = 0;
    for (int j = 0; j < 1024; ++j) {
        const double fase = 2.0 * std::numbers::pi * j * 80.0 / (1024.0 * 2.5);
        seno += 2.0 / 1024 * p.c1.Sinal[size_t(j)] * std::sin(fase);
        cosseno += 2.0 / 1024 * p.c1.Sinal[size_t(j)] * std::cos(fase);
    }
    EXPECT_NEAR(seno, esperado * 1024 / 1023, 0.001 * esperado);
    EXPECT_NEAR(cosseno, 0.0, 0.001 * esperado);
}

TEST(Orbita, ValuesOverTheTimeWindow)
{
    TFiltrado f;
    f.Sinal = cosseno(400, 100.0);
    MarcasJanela({0, 100, 200, 300, 350}, 0, 320, f);
    EXPECT_EQ(f.Tabela_K0, (std::vector<int>{0, 100, 200, 300}));
    EXPECT_NEAR(f.RMS, 0.70711, 1e-4);
    EXPECT_NEAR(f.PP, 2.0, 1e-4);
    EXPECT_NEAR(f.FC, 2.8284, 1e-3);
    EXPECT_NEAR(f.FaseSinal, 0.0, 1e-3);

    f.Sinal = cosseno(400, 100.0, -std::numbers::pi / 2);
    CalculaParametros(f);
    EXPECT_NEAR(f.FaseSinal, -90.0, 1e-3);

    // A signal below zero throughout still has its peak-to-peak.
    for (float& v : f.Sinal)
        v -= 5.0f;
    CalculaParametros(f);
    EXPECT_NEAR(f.PP, 2.0, 1e-4);

    // Three marks: nothing computed.
    MarcasJanela({0, 100, 200}, 0, 400, f);
    EXPECT_EQ(f.RMS, 0.0f);
    EXPECT_EQ(f.PP, 0.0f);
    EXPECT_EQ(f.FC, 0.0f);
    EXPECT_EQ(f.FaseSinal, 0.0f);
}

TEST(Orbita, MarksFromTheLargerFilteredChannel)
{
    TFiltrado f1, f2;
    f1.Sinal = cosseno(300, 100.0, 0.1);        // starts above zero: index 0 first
    f2.Sinal = cosseno(300, 100.0, 0.0, 0.5);
    EXPECT_EQ(DetectaK0(f1, f2), (std::vector<int>{0, 74, 174, 274}));
    // The larger channel 2 starts below zero and ends so: its last sample closes the list.
    f2.Sinal = cosseno(300, 100.0, std::numbers::pi + 0.1, 2.0);
    EXPECT_EQ(DetectaK0(f1, f2), (std::vector<int>{24, 124, 224, 299}));
    f1.Sinal.assign(300, 0.0f);
    f2.Sinal.assign(300, -1.0f);
    EXPECT_TRUE(DetectaK0(f1, f2).empty());
}

TEST(Orbita, TextsOfTheWindow)
{
    FormatSettingsScope virgula(QLatin1Char(','));
    DecimaisScope dec(2);
    TOrbita c1, c2;
    c1.Fase = {3.0f};
    c2.Fase = {-2.0f};
    c1.AmpF = {2.0f};
    c2.AmpF = {1.0f};
    EXPECT_EQ(TextoFaseRelativa(FaseRelativa(c1, c2, 0)), QStringLiteral("Fase Relativa = -73,52 °"));
    EXPECT_EQ(TextoAmplitudeRelativa(AmplitudeRelativa(c1, c2, 0)), QStringLiteral("Amplitude Relativa = 6,02 db"));
    c2.AmpF = {0.0f};
    EXPECT_EQ(AmplitudeRelativa(c1, c2, 0), 0.0f);
    c1.AmpF = {0.0f};
    c2.AmpF = {1.0f};
    EXPECT_EQ(AmplitudeRelativa(c1, c2, 0), 0.0f);

    const float df = DimensionaOrbita(4, 3, 12).df;
    EXPECT_EQ(TextoBanda(100, 20, df, false), QStringLiteral("12,21 a 2,44 Hz"));
    const TBanda b = BandaHarmonico(1, 1500, df, 1);
    EXPECT_EQ(b.Inicio, 203);
    EXPECT_EQ(b.Largura, 2);
    EXPECT_EQ(FormataValor(RPMDaLinha(205, df)), QStringLiteral("1501,46"));
    EXPECT_NEAR(FrequenciaLinha(100, df, true), 100 * df * 0.06, 1e-5);
}

TEST(Orbita, ScaleSteps)
{
    EXPECT_EQ(IndiceEscalaOrbita(0.3f, 0), 6);
    EXPECT_EQ(Escala(DesceEscala(6)), 0.5f);
    EXPECT_EQ(IndiceEscalaOrbita(0.001f, 9), 9);
    EXPECT_EQ(SobeEscala(2), 2);
    EXPECT_EQ(SobeEscala(0), 1);
    EXPECT_EQ(DesceEscala(26), 26);
}
