// Balancing readings: commands and echo, sample lines with marks, the 1x vector, the automatic
// set-up and the speed window.
#include "balancing/LeituraBalance.h"
#include "support/DecimaisScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace koru;

namespace {

// Gives np samples of a cosine with one period every `periodo` samples; fase0 is in radians. A
// phase of -π/2 turns it into a sine, since cos(x - π/2) = sin(x), and the vector tests rely on
// that.
std::vector<float> onda(int np, double fase0, double amplitude = 1.0, int periodo = 100)
{
    std::vector<float> x(static_cast<size_t>(np));
    for (int j = 0; j < np; ++j)
        x[size_t(j)] = float(amplitude * std::cos(2.0 * std::numbers::pi * j / periodo + fase0));
    return x;
}

} // namespace

TEST(ComandosBalance, CommandsAndTheirEcho)
{
    // The arguments land in the echo as F=4, P=2, K=1 and G=3, so the digits after "O1" are
    // filter, sample count, mark flag and gain index.
    const QByteArray c = ComandoDoisCanais(4, 2, true, 3);
    EXPECT_EQ(c, "O14213");
    EXPECT_EQ(LinhaParametros(c), QStringLiteral("E=O N=1 F=4 P=2 K=1 G=3"));
    EXPECT_NE(LinhaParametros(c), QStringLiteral("E=O N=1 F=4 P=2 K=1 G=2"));
    // The single-input command starts with the input counted from zero: input 2 gives "1" and
    // input 1 gives "0". The rest has the same order as the two-channel command, with the mark
    // flag at 1.
    EXPECT_EQ(ComandoCanal(2, 4, 2, 3), "114213");
    EXPECT_EQ(ComandoCanal(1, 5, 1, 3), "015113");
    EXPECT_EQ(ComandoDoisCanais(4, 3, false, 3), "O14303");
    // A command too short to hold all its parameters gives an empty line instead of a partial
    // echo.
    EXPECT_TRUE(LinhaParametros("O14").isEmpty());

    // Pair "3 e 4" at hardware code 12.
    const int e = PrimeiraEntrada(1, 12);
    // Here e is 3, as 2 · 1 + 1, so the pair uses inputs 3 and 4. At hardware code 7 the same
    // index starts at input 1.
    EXPECT_EQ(ComandoICP(e, true), "I31");
    EXPECT_EQ(ComandoICP(e + 1, true), "I41");
    EXPECT_EQ(ComandoGanho(e, 3), "G33");
    EXPECT_EQ(ComandoGanho(e + 1, 3), "G43");
    EXPECT_EQ(ComandoICP(1, false), "I10");
    EXPECT_EQ(PrimeiraEntrada(3, 12), 7);
    EXPECT_EQ(PrimeiraEntrada(1, 7), 1);
}

TEST(DecodificacaoBalance, TwoChannelMarkPassesTheGroupAfterIt)
{
    std::vector<float> p1(8, 0.0f), p2(8, 0.0f);
    std::vector<int> k0{99};
    // The mark takes position 0 and "1234" is dropped, so "8888" is sample 1 and the count is 2.
    // Each channel reads two characters: (56 - 48) · 64 + (56 - 48) - 2047 = -1527.
    EXPECT_EQ(DecodificaDoisCanais(QByteArray("K0K0" "1234" "8888"), p1, p2, k0), 2);
    EXPECT_EQ(k0, std::vector<int>{0});
    EXPECT_EQ(p1[1], 0.0f);
    EXPECT_EQ(p2[1], 0.0f);
    // Centring subtracts the mean of the decoded samples alone, here -1527, from the whole buffer.
    // The untouched zeros therefore become +1527, at the mark's position and past the end of the
    // line too.
    for (size_t i : {0, 2, 7}) {
        EXPECT_EQ(p1[i], 1527.0f) << i;
        EXPECT_EQ(p2[i], 1527.0f) << i;
    }

    // A run of TABs is one mark; the decoded values without centring.
    std::vector<float> a(4, 5.0f), b(4, 5.0f);
    // The last argument turns centring off, so raw values stay and the mark's position keeps the 5
    // it had. The mark list is replaced on each call: the 0 left by the previous line is gone.
    EXPECT_EQ(DecodificaDoisCanais(QByteArray("0000" "\t\t\t" "zzzz" "o0o0" "12"), a, b, k0, false), 3);
    EXPECT_EQ(k0, std::vector<int>{1});
    EXPECT_EQ(a[0], -2047.0f);
    EXPECT_EQ(a[1], 5.0f);
    EXPECT_EQ(a[2], (111 - 48) * 64 - 2047.0f);
    EXPECT_EQ(b[2], (111 - 48) * 64 - 2047.0f);
    EXPECT_EQ(a[3], 5.0f); // the last two characters are no group

    // Groups and marks beyond the buffers are not taken; a line without samples centres nothing.
    std::vector<float> c(2, 7.0f), d(2, 7.0f);
    EXPECT_EQ(DecodificaDoisCanais(QByteArray("1111" "2222" "K0K0" "3333"), c, d, k0), 2);
    EXPECT_TRUE(k0.empty());
    // With no samples there is no mean to take; a division by the zero count would turn the buffer
    // into NaN.
    EXPECT_EQ(DecodificaDoisCanais(QByteArray(""), c, d, k0), 0);
    EXPECT_FALSE(std::isnan(c[0]));
}

TEST(DecodificacaoBalance, SingleInputLineTouchesOnlyItsPlane)
{
    std::vector<float> p1(6, 0.0f), p2(6, 0.0f);
    std::vector<int> k0;
    // With one input a sample is two characters, but the mark still takes four. "12" is passed
    // over and "88" becomes sample 1.
    EXPECT_EQ(DecodificaCanal(QByteArray("K0K0" "12" "88"), p2, k0), 2);
    EXPECT_EQ(k0, std::vector<int>{0});
    EXPECT_EQ(p2[1], 0.0f);
    EXPECT_EQ(p2[0], 1527.0f);
    EXPECT_EQ(p2[5], 1527.0f);
    for (float v : p1)
        EXPECT_EQ(v, 0.0f);

    // The line as the link keeps it decodes the same.
    std::vector<float> q(6, 0.0f);
    EXPECT_EQ(DecodificaCanal(QStringLiteral("K0K0" "12" "88"), q, k0), 2);
    EXPECT_EQ(q, p2);
    std::vector<float> a(3, 0.0f), b(3, 0.0f), c(3, 0.0f), d(3, 0.0f);
    DecodificaDoisCanais(QStringLiteral("12348888\t5678oooo"), a, b, k0);
    DecodificaDoisCanais(QByteArray("12348888\t5678oooo"), c, d, k0);
    EXPECT_EQ(a, c);
    EXPECT_EQ(b, d);
    EXPECT_EQ(k0, std::vector<int>{2});
}

TEST(Vetor1X, WholeRevolutionsFromTheFirstMark)
{
    const std::vector<int> marcas{0, 100, 200, 300};
    // Amplitude is RMS, so a peak of 1 gives 0.7071. Phase is the lag behind the mark plus 360: a
    // sine lags 90 degrees and reads 450, a cosine reads 360.
    const auto seno = CalculaVetor1X(onda(400, -std::numbers::pi / 2), marcas);
    ASSERT_TRUE(seno);
    EXPECT_NEAR(seno->Amp, 0.7071, 1e-4);
    EXPECT_NEAR(seno->Fase, 450.0, 1e-3);
    const auto cosseno = CalculaVetor1X(onda(400, 0), marcas);
    ASSERT_TRUE(cosseno);
    EXPECT_NEAR(cosseno->Fase, 360.0, 1e-3);

    // Acceleration in g at 1500 RPM to mm/s, phase + 90.
    const auto vel = CalculaVetorPlano(onda(400, -std::numbers::pi / 2), marcas, true, 1500.0f);
    ASSERT_TRUE(vel);
    EXPECT_NEAR(vel->Amp, 44.206, 1e-3);
    EXPECT_NEAR(vel->Fase, 540.0, 1e-3);
    EXPECT_FALSE(CalculaVetorPlano(onda(400, 0), marcas, true, 0.0f));

    // Too few marks, a mark at or beyond the samples, marks out of order: no vector.
    for (const std::vector<int>& k : {std::vector<int>{0, 100}, std::vector<int>{0, 100, 400},
                                      std::vector<int>{0, 200, 100}, std::vector<int>{-1, 100, 200}})
        EXPECT_FALSE(CalculaVetor1X(onda(400, 0), k));
}

TEST(Vetor1X, AverageNormalisesThePhase)
{
    TVetorBalance v;
    InicializaVetor(v, 1024, 0.4f);
    EXPECT_EQ(v.Sinal.size(), 1024u);
    v.Amp = 0.7071f;
    v.Fase = 450.0f;
    // The second argument is the number of the reading, starting at 1. The raw 450 degrees is
    // brought to 90 in the average.
    AcumulaMedia(v, 1);
    EXPECT_NEAR(v.Media.Amp, 0.7071, 1e-4);
    EXPECT_NEAR(v.Media.Fase, 90.0, 1e-3);
    // A second reading opposite the first cancels it.
    v.Fase = 270.0f;
    // The average is taken on vectors: 0.7071 at 90 and at 270 degrees sum to zero, while
    // averaging the amplitudes alone would still give 0.7071.
    AcumulaMedia(v, 2);
    EXPECT_NEAR(v.Media.Amp, 0.0, 1e-4);
}

TEST(Vetor1X, CycleLabel)
{
    EXPECT_EQ(TextoCiclos({0, 100, 200}), QStringLiteral("Pontos insuficientes"));
    // Four marks enclose three cycles, and (610 - 10) / 3 gives the 200 points of each.
    EXPECT_EQ(TextoCiclos({10, 210, 410, 610}), QStringLiteral("3Ciclos / 200 Pontos por ciclo"));
}

TEST(AjusteBalance, FilterAndSampleCountBySpeed)
{
    struct Caso {
        float rpm;
        int filtro, pontos;
    };
    // The filter index stays at 7 from 2400 RPM up, and from there the sample-count index falls as
    // the speed rises: 3, 2, 1, then 0 at 13000.
    for (const Caso& c : {Caso{1500, 5, 1}, Caso{2400, 7, 3}, Caso{900, 3, 0}, Caso{1900, 6, 2}, Caso{3600, 7, 2},
                          Caso{12001, 7, 1}, Caso{13000, 7, 0}}) {
        const TAjusteBalance a = AjusteAutomatico(c.rpm);
        EXPECT_EQ(a.IndexFreq, c.filtro) << c.rpm;
        EXPECT_EQ(a.IndexPontos, c.pontos) << c.rpm;
    }
    const TAjusteBalance a = AjusteAutomatico(1500);
    EXPECT_EQ(ComandoDoisCanais(a.IndexFreq, a.IndexPontos, true, 3), "O15113");
}

TEST(AjusteBalance, SpeedWindowAroundTheReference)
{
    struct Caso {
        float rpm;
        EstadoRotacao e;
    };
    // The window is 3 % either side of the reference, 970 to 1030 for 1000. A speed exactly on the
    // edge is neither inside nor above: it has its own state, which shows no text.
    for (const Caso& c : {Caso{969, EstadoRotacao::Abaixo}, Caso{971, EstadoRotacao::OK}, Caso{1029, EstadoRotacao::OK},
                          Caso{1031, EstadoRotacao::Acima}, Caso{1030, EstadoRotacao::Limite},
                          Caso{0, EstadoRotacao::SemRotacao}})
        EXPECT_EQ(VerificaRotacao(c.rpm, 1000), c.e) << c.rpm;
    EXPECT_EQ(TextoRotacao(EstadoRotacao::OK), QStringLiteral("Rotação OK"));
    EXPECT_TRUE(TextoRotacao(EstadoRotacao::Limite).isEmpty());
    // 25 % either side of 1002 would be 751.5 and 1252.5. Rounded to the even neighbour these give
    // 752 and 1252, while rounding halves up would give 1253.
    const TFaixaRotacao f = FaixaRotacao(1002);
    EXPECT_EQ(f.Min, 752);
    EXPECT_EQ(f.Max, 1252);
}

TEST(AjusteBalance, AutomaticGainNeverRaisesALoweredInput)
{
    int indice = 3;
    bool baixado = false;
    // The first flag is over-range and the second under-range; the result tells whether the index
    // changed. Lowering from 3 to 2 also sets `baixado`, which then blocks any raise and so keeps
    // the gain from swinging back and forth.
    EXPECT_TRUE(AjustaGanhoAuto(true, false, indice, baixado));
    EXPECT_EQ(ComandoGanho(1, indice), "G12");
    EXPECT_TRUE(baixado);
    EXPECT_FALSE(AjustaGanhoAuto(false, true, indice, baixado));
    EXPECT_EQ(indice, 2);

    indice = 0;
    baixado = false;
    // At index 0 there is nothing left to lower, and `baixado` must stay false: the raise from 4
    // to 5 below depends on it. Index 5 is the upper end.
    EXPECT_FALSE(AjustaGanhoAuto(true, false, indice, baixado));
    indice = 5;
    EXPECT_FALSE(AjustaGanhoAuto(false, true, indice, baixado));
    indice = 4;
    EXPECT_TRUE(AjustaGanhoAuto(false, true, indice, baixado));
    EXPECT_EQ(indice, 5);

    const bool sim[] = {true, false}, nao[] = {false, false};
    // One channel out of range is enough for a text, and under-range wins when both conditions are
    // present.
    EXPECT_EQ(TextoFaixa(sim, nao), QStringLiteral("OVER"));
    EXPECT_EQ(TextoFaixa(sim, sim), QStringLiteral("UNDER"));
    EXPECT_TRUE(TextoFaixa(nao, nao).isEmpty());
}

TEST(AjusteBalance, SensitivityMustBeAboveZero)
{
    // A result that tests false means the sensitivity is accepted; otherwise it holds the message
    // with the channel number. Empty text is refused just like zero.
    EXPECT_FALSE(VerificaSensibilidade(QStringLiteral("100"), 3));
    EXPECT_EQ(VerificaSensibilidade(QString(), 4), QStringLiteral("Defina Sensibilidade 4"));
    EXPECT_EQ(VerificaSensibilidade(QStringLiteral("0"), 1), QStringLiteral("Defina Sensibilidade 1"));
}
