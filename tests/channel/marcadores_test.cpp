// The positions of the kinematic marks and the free fault-frequency table.
#include "channel/FreqFalha.h"
#include "channel/Marcadores.h"
#include "Separador.h"

#include <gtest/gtest.h>

using namespace koru;

namespace {

// A coefficient and a speed in RPM become a fundamental frequency, and its multiples become the
// chart lines, ending with the first one past the edge or at a fixed count. The first tests call
// the mark functions directly; the later ones go through the table, which keeps coefficients as
// typed text and converts them when a frequency, filter or mark is requested. Table rows count
// from 1, and filling both cells of the last row opens the next, so tests fill rows in ascending
// order.
QString S(const char* s) { return QString::fromUtf8(s); }

} // namespace

// The coefficient is in thousandths of shaft speed, so 1000 means one times the speed: 1800 RPM
// gives 30 Hz, or 1.8 in kCPM.
TEST(MarcasPosRol, HarmonicsStopAtTheChartEdgeOrAtTheNinetyNinthLine)
{
    struct Caso {
        float rot, val;
        bool kcpm, showAll;
        double xMax;
        size_t linhas;
        double primeira, ultima;
    };
    // In the first case the 99th line is at 9.9 and the count limit stops the series before 10.0.
    // In the second, 12 kCPM already lies past the edge, yet that one line is kept. In the third,
    // 30, 60 and 90 fit and 120 is the line that passes 100.
    const Caso casos[] = {
        {100, 1000, true, true, 10.0, 99, 0.1, 9.9},        // 0.1 kCPM on a 10 kCPM chart: 99, not 100
        {12000, 1000, true, true, 10.0, 1, 12.0, 12.0},     // above the upper bound: exactly one
        {1800, 1000, false, true, 100.0, 4, 30.0, 120.0},   // 30 Hz: the fourth line passes the edge
        {1800, 1000, false, false, 100.0, 1, 30.0, 30.0},   // without harmonics
        {1800, 1000, false, true, 0.0, 0, 0.0, 0.0},        // an empty chart takes no line
    };
    for (const Caso& c : casos) {
        const TMarcasFreq m = MarcasPosRol(S("a"), S("b"), c.showAll, c.rot, c.val, c.kcpm, c.xMax);
        // Desenha stays true even for the chart of zero width: having no lines is not the same as
        // having nothing to draw.
        ASSERT_TRUE(m.Desenha);
        ASSERT_EQ(m.Linhas.size(), c.linhas) << c.rot << " " << c.xMax;
        // front() and back() are undefined on an empty vector, so the case with no lines must skip
        // them.
        if (c.linhas) {
            EXPECT_NEAR(m.Linhas.front(), c.primeira, 1e-4);
            EXPECT_NEAR(m.Linhas.back(), c.ultima, 1e-4);
        }
    }
}

TEST(MarcasPosRol, PeriodAndLabelsAndNothingWithoutSpeedOrCoefficient)
{
    const TMarcasFreq m = MarcasPosRol(S("S1"), S("S2"), true, 1800, 1000, false, 1000);
    EXPECT_FLOAT_EQ(m.Valor, 30.0f);
    // The spacing in time is the period in milliseconds: 1000 / 30 = 33.333.
    EXPECT_NEAR(m.EspacoNoTempo, 33.333, 1e-3);
    ASSERT_EQ(m.Textos.size(), 2u);
    EXPECT_EQ(m.Textos[0].Texto, S("S1"));
    EXPECT_DOUBLE_EQ(m.Textos[0].FracaoX, 0.5);
    EXPECT_DOUBLE_EQ(m.Textos[0].FracaoY, 0.9);
    EXPECT_DOUBLE_EQ(m.Textos[1].FracaoY, 0.8);
    EXPECT_EQ(m.Textos[1].Tamanho, 10);

    // Zero and negative values are tried for the speed and the coefficient in turn, with the other
    // one valid, so each must stop the drawing by itself.
    for (auto [rot, val] : {std::pair{0.0f, 1000.0f}, {1800.0f, 0.0f}, {-5.0f, 1000.0f}, {1800.0f, -1.0f}}) {
        const TMarcasFreq nada = MarcasPosRol(S("x"), S("y"), true, rot, val, false, 1000);
        EXPECT_FALSE(nada.Desenha);
        EXPECT_TRUE(nada.Linhas.empty());
    }
}

TEST(MarcasCorreia, LinesUpToTwoHundredAndTheLabel)
{
    // The belt marks take a speed in RPM directly, without a coefficient: 875 / 60 = 14.583 Hz,
    // with a period of 60000 / 875 = 68.571 ms.
    const TMarcasFreq p2 = MarcasCorreia(875, S("Polia 2"), false, 100.0);
    EXPECT_NEAR(p2.Valor, 14.583, 1e-3);
    EXPECT_NEAR(p2.EspacoNoTempo, 68.571, 1e-3);
    // The sixth multiple is 87.5 and the seventh 102.08, which is past the edge but still
    // included.
    ASSERT_EQ(p2.Linhas.size(), 7u);  // 87.5 Hz is the last below 100, the next one passes
    EXPECT_NEAR(p2.Linhas[1] - p2.Linhas[0], 14.583, 1e-3);
    ASSERT_EQ(p2.Textos.size(), 1u);
    EXPECT_EQ(p2.Textos[0].Tamanho, 8);
    EXPECT_DOUBLE_EQ(p2.Textos[0].FracaoX, 0.8);

    // At 60 RPM the lines are 1 Hz apart and the edge is far away, so the count limit ends the
    // series, at 199 lines here against 99 for the bearing marks.
    EXPECT_EQ(MarcasCorreia(60, S("x"), false, 1e6).Linhas.size(), 199u);
    EXPECT_FALSE(MarcasCorreia(0, S("x"), false, 100).Desenha);
}

// ---- Fault-frequency table -------------------------------------------------------------

class TabelaFreqFalha : public Separador {};
KORU_COM_SEPARADORES(TabelaFreqFalha);

TEST_P(TabelaFreqFalha, OneOrderAt1800RpmInHzAndKcpm)
{
    TTabelaFreqFalha t;
    // Table coefficients are plain multiples of the speed, not thousandths: 1.0 at 1800 RPM is 30
    // Hz.
    t.SetXRPM(1, N("1.0"));
    t.SetDesc(1, S("1x"));
    EXPECT_EQ(TTabelaFreqFalha::Cabecalho(false), S("Hz"));
    EXPECT_EQ(TTabelaFreqFalha::Cabecalho(true), S("kCPM"));
    EXPECT_EQ(t.Frequencia(1, 1800, false), N("30.00"));
    EXPECT_EQ(t.Frequencia(1, 1800, true), N("1.80"));
    EXPECT_EQ(t.FiltroLinha(1, 1800), S("Filtro sugerido: 100Hz"));

    const TMarcasFreq m = t.Marcas(1, 1800, false, 200.0);
    // The lines run from 30 to 210; 180 is the last inside the 200 Hz edge and 210 the one that
    // passes it.
    ASSERT_EQ(m.Linhas.size(), 7u);
    EXPECT_DOUBLE_EQ(m.Linhas[0], 30.0);
    EXPECT_DOUBLE_EQ(m.Linhas[1], 60.0);
    EXPECT_NEAR(m.EspacoNoTempo, 33.333, 1e-3);
    EXPECT_EQ(m.Textos[0].Texto, S("1x"));
    // Either separator is read, whatever the system's.
    t.SetXRPM(1, QStringLiteral("0,5"));
    EXPECT_EQ(t.Frequencia(1, 1800, false), N("15.00"));
    t.SetXRPM(1, QStringLiteral("0.5"));
    EXPECT_EQ(t.Frequencia(1, 1800, false), N("15.00"));
}

TEST_P(TabelaFreqFalha, ACoefficientThatIsNoNumberLeavesItsCellEmptyAndDrawsNothing)
{
    TTabelaFreqFalha t;
    // Empty, alphabetic, malformed and blank texts all have to end the same way in the cell, the
    // filter and the marks. The stored text is not rejected on entry; it just yields no frequency.
    for (const char* texto : {"", "abc", "1.2.3", " "}) {
        t.SetXRPM(1, S(texto));
        EXPECT_EQ(t.Frequencia(1, 1800, false), QString()) << texto;
        EXPECT_EQ(t.FiltroLinha(1, 1800), QString()) << texto;
        EXPECT_FALSE(t.Marcas(1, 1800, false, 100).Desenha) << texto;
    }
    // The coefficient is valid again here, so the empty results below come from the zero speed
    // alone.
    t.SetXRPM(1, S("2"));
    EXPECT_EQ(t.FiltroLinha(1, 0), QString());  // no speed: no suggestion
    EXPECT_FALSE(t.Marcas(1, 0, false, 100).Desenha);
}

TEST(TabelaFreqFalhaLinhas, ANewRowOnlyWhenBothCellsOfTheLastRowHoldText)
{
    TTabelaFreqFalha t;
    ASSERT_EQ(t.NumeroLinhas(), 1);
    // A coefficient without a description does not open a row; the description then completes the
    // pair and row 2 appears.
    t.SetXRPM(1, S("2"));
    EXPECT_EQ(t.NumeroLinhas(), 1);
    t.SetDesc(1, S("2x"));
    EXPECT_EQ(t.NumeroLinhas(), 2);
    EXPECT_EQ(t.Linha(2).xRPM, QString());
    // The exported columns include the blank last row, which keeps both lists equal in length.
    EXPECT_EQ(t.ColunaXRPM(), (QStringList{S("2"), S("")}));
    EXPECT_EQ(t.ColunaDesc(), (QStringList{S("2x"), S("")}));
}

TEST(TabelaFreqFalhaLinhas, DoReMiBecomesTheJustScaleAt60Rpm)
{
    TTabelaFreqFalha t;
    const char* notas[] = {"do", "re", "mi"};
    bool escala = false;
    for (int r = 1; r <= 3; ++r) {
        t.SetXRPM(r, S("1"));
        // Each call overwrites the flag, so what is checked is the return of the third one, which
        // completes the sequence.
        escala = t.SetDesc(r, S(notas[r - 1]));
    }
    ASSERT_TRUE(escala);
    ASSERT_EQ(t.NumeroLinhas(), 8);
    const char* descs[] = {"do", "re", "mi", "FA", "SO", "LA", "SI", ""};
    // At 60 RPM the shaft turns once per second, so each frequency equals the coefficient the
    // table wrote over the typed 1. Relative to 264, 297 is 9/8, 330 is 5/4 and 396 is 3/2.
    const char* freqs[] = {"264.00", "297.00", "330.00", "352.00", "396.00", "440.00", "495.00", ""};
    for (int r = 1; r <= 8; ++r) {
        // The three typed names keep their lower case, the four added ones are upper case, and the
        // eighth row is the blank one.
        EXPECT_EQ(t.Desc(r), S(descs[r - 1])) << r;
        EXPECT_EQ(t.Frequencia(r, 60, false), S(freqs[r - 1])) << r;
    }
    // Once filled, later edits are kept and rows added after the scale stay.
    EXPECT_FALSE(t.SetXRPM(4, S("350")));
    EXPECT_EQ(t.XRPM(4), S("350"));
    t.SetXRPM(8, S("528"));
    t.SetDesc(8, S("DO2"));
    EXPECT_EQ(t.NumeroLinhas(), 9);
    EXPECT_EQ(t.XRPM(8), S("528"));

    // The same three names in another order trigger nothing: the typed coefficients stay, and the
    // table has three rows plus the blank one.
    TTabelaFreqFalha outraOrdem;
    const char* trocadas[] = {"re", "do", "mi"};
    for (int r = 1; r <= 3; ++r) {
        outraOrdem.SetXRPM(r, S("1"));
        EXPECT_FALSE(outraOrdem.SetDesc(r, S(trocadas[r - 1])));
    }
    EXPECT_EQ(outraOrdem.NumeroLinhas(), 4);
    EXPECT_EQ(outraOrdem.XRPM(1), S("1"));
}

TEST(TabelaFreqFalhaLinhas, AtMost255RowsWhetherTypedOrRead)
{
    TTabelaFreqFalha t;
    // Rows 256 to 300 are written too. Those edits must be dropped without touching row 255, and
    // reading row 256 gives an empty text.
    for (int r = 1; r <= 300; ++r) {
        t.SetXRPM(r, QString::number(r));
        t.SetDesc(r, QStringLiteral("f") + QString::number(r));
    }
    EXPECT_EQ(t.NumeroLinhas(), TTabelaFreqFalha::MaxLinhas);
    EXPECT_EQ(t.XRPM(255), S("255"));
    EXPECT_EQ(t.XRPM(256), QString());

    QStringList x, d;
    for (int i = 0; i < 400; ++i) {
        x << QString::number(i);
        d << QStringLiteral("d");
    }
    TTabelaFreqFalha lida;
    // Loading 400 entries keeps the first 255. The values start at 0, so row 255 holds 254.
    lida.Carrega(x, d);
    EXPECT_EQ(lida.NumeroLinhas(), 255);
    EXPECT_EQ(lida.XRPM(255), S("254"));

    // Empty lists still leave one row, the place where typing starts.
    lida.Carrega({}, {});
    EXPECT_EQ(lida.NumeroLinhas(), 1);
}

TEST(TabelaFreqFalhaLinhas, RemovingRowsKeepsOneRow)
{
    TTabelaFreqFalha t;
    t.Carrega({S("1"), S("2"), S("")}, {S("a"), S("b"), S("")});
    ASSERT_EQ(t.NumeroLinhas(), 3);
    // The rows below move up, so the description b is now in row 1.
    t.Remove(1);
    EXPECT_EQ(t.Desc(1), S("b"));
    EXPECT_EQ(t.NumeroLinhas(), 2);
    t.Remove(2);
    // Removing down to the end never empties the table: one row remains for input.
    t.Remove(1);
    EXPECT_EQ(t.NumeroLinhas(), 1);
    // A row number past the end is refused and changes nothing.
    EXPECT_FALSE(t.Remove(5));
    EXPECT_EQ(t.NumeroLinhas(), 1);
}
