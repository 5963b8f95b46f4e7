// Rotor slot frequencies and the broken-bar evaluation.
#include "channel/MotorGaiola.h"
#include "Separador.h"
#include "core/Geral.h"

#include <gtest/gtest.h>

using namespace koru;

namespace {

// Literals here hold accented text such as "Frequências". Decoding them as UTF-8 keeps each
// accented letter one character, where Latin-1 would turn it into two and the comparisons would
// fail.
QString S(const char* s) { return QString::fromUtf8(s); }

} // namespace

class Ranhuras : public Separador {};
KORU_COM_SEPARADORES(Ranhuras);

// TEST_P runs the body once per parameter of the suite, so "50,0" and "60.0" must both parse under
// each one.
TEST_P(Ranhuras, SlotFrequenciesOfTwoMotors)
{
    struct Caso {
        const char *F, *P, *R;
        float rpm;
        const char* nominal;
        std::vector<const char*> hz;
    };
    // The expected values follow R F (rpm / nominal) / 2k for k = 1 to P - 1, starting at k = P /
    // 2 and stepping outward, the higher k first. With 44 slots, 4 poles and 1764 rpm, 44 x 60 x
    // 0.98 = 2587.2; k = 2, 3, 1 gives 646.80, 431.20, 1293.60.
    const Caso casos[] = {
        {"60", "4", "44", 1764, "1800.00", {"646.80", "431.20", "1293.60"}},
        {"50", "6", "58", 980, "1000.00", {"473.67", "355.25", "710.50", "284.20", "1421.00"}},
        {"50,0", "2", "28", 2950, "3000.00", {"688.33"}},        // two poles: one frequency
        {"60.0", "4", "44", 1800, "1800.00", {"660.00", "440.00", "1320.00"}},  // no slip: R F / P
    };
    for (const Caso& c : casos) {
        const TRanhuras r = CalcFreqRanhuras(S(c.F), S(c.P), S(c.R), c.rpm);
        ASSERT_TRUE(r.Ok) << c.F << " " << c.P;
        EXPECT_EQ(r.Titulo(), S("Frequências de Ranhuras"));
        EXPECT_EQ(FormataValor(r.RotacaoNominal), N(c.nominal));
        QStringList esperado;
        for (const char* f : c.hz)
            esperado << N(f) + S(" Hz");
        // List equality checks the order and the count too, P - 1 entries for P poles.
        EXPECT_EQ(TextosRanhuras(r.Freq_Ranhuras, false), esperado);
    }
    const TRanhuras r = CalcFreqRanhuras(S("60"), S("4"), S("44"), 1764);
    // The true flag switches the texts to thousands of cycles per minute: 646.8 Hz x 60 / 1000 =
    // 38.81.
    EXPECT_EQ(TextosRanhuras(r.Freq_Ranhuras, true),
              (QStringList{N("38.81") + S(" kCPM"), N("25.87") + S(" kCPM"), N("77.62") + S(" kCPM")}));

    // Index 1 picks the second frequency, 431.20 Hz; the next line sits at its double.
    const TMarcasFreq m = MarcasRanhura(r.Freq_Ranhuras, 1, false, 1000);
    EXPECT_NEAR(m.Linhas.at(0), 431.2, 1e-3);
    EXPECT_NEAR(m.Linhas.at(1), 862.4, 1e-3);
    EXPECT_EQ(m.Textos[0].Texto, S("Ranhuras"));
    EXPECT_EQ(m.Textos[1].Texto, N("431.20") + S(" Hz"));
    // Three frequencies give indices 0 to 2, so 3 and -1 both draw nothing.
    EXPECT_FALSE(MarcasRanhura(r.Freq_Ranhuras, 3, false, 1000).Desenha);
    EXPECT_FALSE(MarcasRanhura(r.Freq_Ranhuras, -1, false, 1000).Desenha);
}

TEST_P(Ranhuras, MissingOrWrongMotorData)
{
    struct Caso {
        const char *F, *P, *R;
        float rpm;
        bool nominal;
    };
    // The nominal speed needs only the line frequency and the poles, so it is still reported when
    // the slots or the measured speed are missing, and even for 3 poles or a line frequency of 0.
    const Caso casos[] = {
        {"60", "3", "44", 1764, true},    // odd poles
        {"60", "1", "44", 1764, false},   // fewer than 2 poles
        {"60", "202", "44", 17, false},   // more than 200 poles
        {"60", "14000", "44", 1, false},
        {"60", "x", "44", 1764, false},
        {"abc", "4", "44", 1764, false},
        {"60", "4", "", 1764, true},
        {"60", "4", "0", 1764, true},
        {"60", "4", "44", 0, true},
        {"0", "4", "44", 1764, true},
    };
    for (const Caso& c : casos) {
        const TRanhuras r = CalcFreqRanhuras(S(c.F), S(c.P), S(c.R), c.rpm);
        EXPECT_FALSE(r.Ok) << c.F << " " << c.P << " " << c.R << " " << c.rpm;
        EXPECT_TRUE(r.Freq_Ranhuras.empty());
        EXPECT_EQ(r.Titulo(), S("Verifique dados do Motor ou Rotação"));
        EXPECT_EQ(r.TemRotacaoNominal, c.nominal) << c.F << " " << c.P;
        EXPECT_FALSE(r.LimpaMarcas);
    }
    // The upper limit of 200 poles is itself accepted. The nominal speed is then 120 x 60 / 200 =
    // 36 rpm, so 35 keeps the slip positive.
    EXPECT_EQ(CalcFreqRanhuras(S("60"), S("200"), S("44"), 35).Freq_Ranhuras.size(), 199u);
    const TRanhuras acima = CalcFreqRanhuras(S("60"), S("4"), S("44"), 1850);  // negative slip
    EXPECT_FALSE(acima.Ok);
    // Only this failure asks for the marks to be cleared; the cases above leave the flag false.
    EXPECT_TRUE(acima.LimpaMarcas);
    EXPECT_EQ(acima.Titulo(), S("Verifique dados do Motor ou Rotação"));
}

class Barras : public Separador {};
KORU_COM_SEPARADORES(Barras);

TEST_P(Barras, CursorsOnTheLineFrequencyAndItsSidebandAndTheVerdict)
{
    ASSERT_EQ(VerificaDadosBarras(S("60"), S("4"), 1764), TFaltaBarras::Nenhuma);
    const TCursoresBarras c = CursoresBarras(60, 4, 1764, 0.25f, 8192);
    ASSERT_TRUE(c.Ok);
    EXPECT_NEAR(c.Escorregamento, 0.02, 1e-6);
    EXPECT_EQ(c.LinhaRede, 240);
    EXPECT_EQ(c.LinhaLateral, 230);  // 57.6 Hz lies between lines 230 and 231

    // A current spectrum with its peaks on the lines (the Part's example puts 0.01 at 57.6 Hz).
    std::vector<float> espectro(8192, 0.0f);
    // Every other line stays 0, so a cursor one line off would read no amplitude and the report
    // would not match.
    espectro[240] = 1.0f;
    espectro[230] = 0.009f;
    const QStringList memo = RelatorioBarras(c.FreqLateral, espectro[size_t(c.LinhaRede)], espectro[size_t(c.LinhaLateral)]);
    ASSERT_GE(memo.size(), 5);
    EXPECT_EQ(memo[0], S("Freq. Escorreg.= ") + N("57.60") + S("Hz"));
    EXPECT_EQ(memo[1], QString());
    // Severity is 20 log10(line / sideband): 20 log10(1 / 0.009) = 40.92, which falls in the 40 to
    // 44 row.
    EXPECT_EQ(memo[2], S("Severidade = ") + N("40.92") + S("db"));
    EXPECT_EQ(memo[3], QString());
    EXPECT_EQ(memo[4], S("Moderada"));
    EXPECT_EQ(memo[5], QString());
    EXPECT_TRUE(memo[6].startsWith(S("* Recomendações baseadas na")));
    EXPECT_EQ(memo.size(), 9);

    const QStringList severo = RelatorioBarras(c.FreqLateral, 0.5f, 0.02f);
    EXPECT_EQ(severo[2], S("Severidade = ") + N("27.96") + S("db"));
    EXPECT_EQ(severo[4], S("Muitas barras trincadas ou quebradas"));

    // A zero sideband leaves the ratio without a finite value, so the report is empty.
    EXPECT_TRUE(RelatorioBarras(c.FreqLateral, 1.0f, 0.0f).isEmpty());
    // A sideband above the line frequency: the numbers, no verdict.
    EXPECT_EQ(RelatorioBarras(c.FreqLateral, 0.5f, 1.0f).size(), 4);
}

TEST(BarrasVeredicto, TheFirstMatchingRowOfTheTable)
{
    // Each lower bound belongs to its own row: 24.99 is still the severe one, 25.0 already the
    // next.
    const std::pair<float, const char*> casos[] = {
        {0.5f, "Condição Severa"},
        {24.99f, "Condição Severa"},
        {25.0f, "Muitas barras trincadas ou quebradas"},
        {30.0f, "Provavelmente duas barras trincadas ou quebradas"},
        {35.0f, "Desenvolvendo trinca na barra do rotor"},
        {40.0f, "Moderada"},
        {44.0f, "Boa"},
        {49.99f, "Boa"},
        {50.0f, "Excelente"},
    };
    for (auto [d, primeira] : casos)
        EXPECT_EQ(VeredictoBarras(d).value(0), QString::fromUtf8(primeira)) << d;
}

TEST(BarrasDados, PromptsInOrderAndNoCursorsWithoutASpectrum)
{
    struct Caso {
        const char *F, *P;
        float rpm;
        TFaltaBarras falta;
        const char* texto;
    };
    // The second row lacks all three values yet prompts for the line frequency, which fixes its
    // place at the head of the order.
    const Caso casos[] = {
        {"", "4", 1764, TFaltaBarras::FreqRede, "Qual o valor da frequencia de rede elétrica?"},
        {"0", "", 0, TFaltaBarras::FreqRede, "Qual o valor da frequencia de rede elétrica?"},
        {"60", "", 1764, TFaltaBarras::Polos, "Qual o Número de Polos do Motor?"},
        {"60", "0", 1764, TFaltaBarras::Polos, "Qual o Número de Polos do Motor?"},
        {"60", "4", 0, TFaltaBarras::Rotacao, "Qual o valor da rotação real?"},
        {"60", "3", 1764, TFaltaBarras::PolosImpar, "O Numero de polos do Motor não pode ser impar."},
        {"60,0", "4", 1764, TFaltaBarras::Nenhuma, ""},
    };
    for (const Caso& c : casos) {
        const TFaltaBarras f = VerificaDadosBarras(S(c.F), S(c.P), c.rpm);
        EXPECT_EQ(f, c.falta) << c.F << " " << c.P << " " << c.rpm;
        EXPECT_EQ(TextoFaltaBarras(f), S(c.texto));
    }
    // No line spacing or no lines means there is nowhere to place a cursor.
    EXPECT_FALSE(CursoresBarras(60, 4, 1764, 0.0f, 8192).Ok);
    EXPECT_FALSE(CursoresBarras(60, 4, 1764, 0.25f, 0).Ok);
    const TCursoresBarras curto = CursoresBarras(60, 4, 1764, 0.25f, 235);  // the spectrum ends first
    EXPECT_EQ(curto.LinhaRede, 234);
    EXPECT_EQ(curto.LinhaLateral, 230);
}
