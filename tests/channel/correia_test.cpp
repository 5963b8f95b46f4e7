// The belt and pulley calculator and its tension mode.
#include "channel/Correia.h"
#include "Separador.h"
#include "core/Geral.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace koru;

namespace {

// Checks the belt calculator through two calls made in turn. CalculaCorreia takes the pulley data
// and a typed speed, returns flags and tension results, and writes speeds, belt length and belt
// frequency into the TCorreia it is given. TextosCorreia then turns the result, the data and that
// TCorreia into display texts, in Hz or CPM. The TCorreia also carries an input, P1In, so the
// tests set it before the first calculation and then reuse the object. The marks for the spectrum
// are built from the same TCorreia, so they need a calculation first.
QString S(const char* s) { return QString::fromUtf8(s); }

// 100 and 200 mm pulleys 500 mm apart.
TDadosCorreia polias(float m = 300, float T = 400, bool tensao = false, float cursor = 0)
{
    // The braces fill TDadosCorreia by position, so the order must stay: D1, D2, centre distance,
    // mass, tension, tension mode, cursor.
    return {100, 200, 500, m, T, tensao, cursor};
}

} // namespace

class Correia : public Separador {};
KORU_COM_SEPARADORES(Correia);

TEST_P(Correia, SpeedsLengthAndBeltFrequency)
{
    TCorreia c;
    c.P1In = true;
    const TResultadoCorreia r = CalculaCorreia(polias(), 1750, c);
    ASSERT_TRUE(r.Comprimento);
    // P2 is twice as large as P1, so it turns at 1750 * 100 / 200 = 875.
    EXPECT_FLOAT_EQ(c.RotP2, 875);
    // Two straight runs of 497.49 give 994.987, the half circumferences 471.239, and the uneven
    // wrap 10.017: 1476.243 in all.
    EXPECT_NEAR(c.Compr, 1476.24, 0.01);  // open belt of unequal pulleys, not 1613.3
    // Freq is per minute: the belt speed pi * 100 * 1750 divided by 1476.24 gives 372.42, or 6.207
    // Hz.
    EXPECT_NEAR(c.Freq / 60, 6.207, 1e-3);

    const TTextosCorreia hz = TextosCorreia(r, polias(), c, false);
    EXPECT_EQ(hz.P1, S("P1= ") + N("29.17") + S(" Hz"));
    EXPECT_EQ(hz.P2, S("P2= ") + N("14.58") + S(" Hz"));
    // The perimeter is shown in whole inches: 1476.24 / 25.4 = 58.12.
    EXPECT_EQ(hz.Perimetro, S("Perímetro da Correia = \n58\""));
    EXPECT_EQ(hz.Correia, S("Correia= ") + N("6.21") + S(" Hz"));
    EXPECT_EQ(hz.Resultado, QString());  // not in the tension mode

    const TTextosCorreia cpm = TextosCorreia(r, polias(), c, true);
    EXPECT_EQ(cpm.P1, S("P1= ") + N("1750.00") + S(" CPM"));
    EXPECT_EQ(cpm.Correia, S("Correia= ") + N("372.42") + S(" CPM"));

    // Driven on P2: the typed speed is P2's and P1 turns D2 / D1 times faster.
    c.P1In = false;
    CalculaCorreia(polias(), 1750, c);
    EXPECT_FLOAT_EQ(c.RotP2, 1750);
    EXPECT_FLOAT_EQ(c.RotP1, 3500);
}

TEST_P(Correia, InvalidPulleysAndACentreDistanceNotAboveD2)
{
    TCorreia c;
    c.P1In = true;
    CalculaCorreia(polias(), 1750, c);
    for (TDadosCorreia d : {TDadosCorreia{0, 200, 500}, TDadosCorreia{300, 200, 500}, TDadosCorreia{-5, 200, 500}}) {
        // Each case works on a copy that already holds the results for 1750, so a refused call at
        // 900 can be seen to keep the speeds.
        TCorreia x = c;
        const TResultadoCorreia r = CalculaCorreia(d, 900, x);
        EXPECT_FALSE(r.Polias);
        EXPECT_FLOAT_EQ(x.RotP1, 1750);  // the speeds stay as they were
        EXPECT_FLOAT_EQ(x.Freq, 0);
        const TTextosCorreia t = TextosCorreia(r, d, x, false);
        EXPECT_EQ(t.P1, S("P1= "));
        EXPECT_EQ(t.P2, S("P2= "));
        EXPECT_EQ(t.Perimetro, QString());
        EXPECT_EQ(t.Correia, QString());
    }
    // The centre distance equals D2, the limit that is already refused. The tension mode is on,
    // yet no tension comes out without a length.
    const TDadosCorreia juntas{100, 200, 200, 300, 400, true};
    const TResultadoCorreia r = CalculaCorreia(juntas, 1750, c);
    EXPECT_TRUE(r.Polias);
    EXPECT_FALSE(r.Comprimento);
    EXPECT_FALSE(r.Tensao);
    const TTextosCorreia t = TextosCorreia(r, juntas, c, false);
    EXPECT_EQ(t.Perimetro, S("Perímetro da Correia"));
    EXPECT_EQ(t.Correia, QString());
    // The valid call at the top left 372.42 here, so the zero shows that the old frequency is
    // cleared.
    EXPECT_FLOAT_EQ(c.Freq, 0);
}

TEST_P(Correia, TensionAtTheCursor)
{
    TCorreia c;
    c.P1In = true;
    // The free span is 497.49 mm. With 0.3 kg/m and 400 N, sqrt(400 / 0.3) / (2 * 0.49749) = 36.70
    // Hz.
    const float fn = CalculaCorreia(polias(300, 400, true), 1750, c).FreqNatural;
    EXPECT_NEAR(fn, 36.70, 0.005);

    struct Caso {
        float cursor;
        const char* tensao;
        const char* percentual;
        TPonteiroTensao ponteiro;
    };
    // Tension grows with the square of the frequency: 400 * (40 / 36.70)^2 = 475.20. The
    // percentage is taken from the smaller of the two tensions, so 75.2 / 400 gives 19%, while
    // -132.7 / 267.3 gives -50% and not -33%.
    const Caso casos[] = {
        {fn, "400.00", "0%", TPonteiroTensao::Centro},
        {fn * 0.99999f, "399.99", "0%", TPonteiroTensao::Centro},  // never "-0%"
        {40, "475.20", "19%", TPonteiroTensao::Direita},
        {30, "267.30", "-50%", TPonteiroTensao::Esquerda},
    };
    for (const Caso& k : casos) {
        const TDadosCorreia d = polias(300, 400, true, k.cursor);
        const TResultadoCorreia r = CalculaCorreia(d, 1750, c);
        const TTextosCorreia t = TextosCorreia(r, d, c, false);
        EXPECT_EQ(t.Resultado, S(" = ") + N("36.70") + S(" Hz"));
        EXPECT_EQ(t.TensaoCursor, S("Tensão a ") + FormataValor(k.cursor) + S(" Hz = ") + N(k.tensao) + S(" N"));
        EXPECT_EQ(t.Percentual, S(k.percentual)) << k.cursor;
        EXPECT_EQ(r.Ponteiro, k.ponteiro) << k.cursor;
        EXPECT_EQ(r.PosicaoBarra, int(std::nearbyint(r.W)));
    }
    // The bar runs from half the entered tension to one and a half times it.
    EXPECT_EQ(MinimoBarraTensao(400), 200);
    EXPECT_EQ(MaximoBarraTensao(400), 600);
    EXPECT_EQ(MinimoBarraTensao(401), 200);  // 200.5 rounds to even

    // In kCPM mode the frequencies of the tension panel are CPM, value and unit alike.
    const TDadosCorreia d = polias(300, 400, true, 40);
    const TTextosCorreia cpm = TextosCorreia(CalculaCorreia(d, 1750, c), d, c, true);
    EXPECT_EQ(cpm.Resultado, S(" = ") + N("2201.93") + S(" CPM"));
    EXPECT_EQ(cpm.TensaoCursor, S("Tensão a ") + N("2400.00") + S(" CPM = ") + N("475.20") + S(" N"));

    // No cursor yet: no tension text.
    const TDadosCorreia semCursor = polias(300, 400, true, 0);
    const TTextosCorreia vazio = TextosCorreia(CalculaCorreia(semCursor, 1750, c), semCursor, c, false);
    EXPECT_EQ(vazio.TensaoCursor, QString());
    EXPECT_EQ(vazio.Percentual, QString());
}

TEST_P(Correia, ANoMassOrNoTensionLeavesOnlyTheUnit)
{
    TCorreia c;
    c.P1In = true;
    // Zero mass, zero tension and negative mass must each raise the error before a square root or
    // division can spoil the text.
    for (TDadosCorreia d : {polias(0, 400, true, 30), polias(300, 0, true, 30), polias(-1, 400, true, 30)}) {
        const TResultadoCorreia r = CalculaCorreia(d, 1750, c);
        EXPECT_TRUE(r.ErroTensao);
        EXPECT_EQ(TextosCorreia(r, d, c, false).Resultado, S(" Hz"));
        EXPECT_EQ(TextosCorreia(r, d, c, true).Resultado, S(" CPM"));
    }
}

TEST_P(Correia, MarksOfTheChosenFrequency)
{
    TCorreia c;
    c.P1In = true;
    CalculaCorreia(polias(), 1750, c);
    const TMarcasCorreia p2 = MarcasPolia(c, TFreqCorreia::P2, false, 200);
    EXPECT_NEAR(p2.Marcas.Valor, 14.583, 1e-3);
    // The spacing in time is the period in milliseconds: 1000 / 14.583 = 68.571.
    EXPECT_NEAR(p2.Marcas.EspacoNoTempo, 68.571, 1e-3);
    EXPECT_EQ(p2.Filtro, S("Filtro sugerido: 50Hz"));
    EXPECT_EQ(p2.Marcas.Textos.at(0).Texto, S("Polia 2"));
    EXPECT_EQ(MarcasPolia(c, TFreqCorreia::P1, false, 200).Marcas.Textos.at(0).Texto, S("Polia 1"));
    const TMarcasCorreia correia = MarcasPolia(c, TFreqCorreia::Correia, true, 10);
    // With the kCPM flag set the value is the per-minute frequency over 1000, here about 0.372.
    EXPECT_NEAR(correia.Marcas.Valor, c.Freq / 1000, 1e-6);
    EXPECT_EQ(correia.Marcas.Textos.at(0).Texto, S("Correia"));

    // Never calculated, so its speeds are zero and there is nothing to mark.
    TCorreia parada;
    EXPECT_FALSE(MarcasPolia(parada, TFreqCorreia::P2, false, 200).Marcas.Desenha);
    EXPECT_EQ(MarcasPolia(parada, TFreqCorreia::P2, false, 200).Filtro, QString());

    const TMarcasFreq natural = MarcasFreqNatural(36.7f, false, 100);
    // The natural frequency gets a single line, without harmonics.
    ASSERT_EQ(natural.Linhas.size(), 1u);
    EXPECT_NEAR(natural.Linhas[0], 36.7, 1e-3);
    EXPECT_EQ(natural.Textos[0].Texto, S("Frequencia Natural da Correia"));
}
