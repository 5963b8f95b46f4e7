// The diagnosis by band energies of a velocity spectrum.
#include "channel/DiagnosticoIA.h"
#include "frame/FrameSinal.h"
#include "frame/ICanal.h"
#include "Separador.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

using namespace koru;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

constexpr int Linhas8k = 2;   // "8k"
constexpr int Freq2kHz = 5;   // "2kHz"

// A spectrum of 1 Hz lines holding only the given lines.
std::vector<float> espectro(std::map<int, float> linhas, int n = 4096)
{
    std::vector<float> a(size_t(n), 0.0f);
    for (auto [i, v] : linhas)
        a[size_t(i)] = v;
    return a;
}

TDiagnostico diag(std::map<int, float> linhas, float fEletrica = 0, float rpm = 1800)
{
    return Calcula_Diag_IA(espectro(std::move(linhas)), 1.0f, Linhas8k, Freq2kHz, rpm, fEletrica);
}

// The seven bars in index order 3 .. 9.
std::vector<int> barras(const TDiagnostico& d)
{
    std::vector<int> b;
    for (int i = idFolgaEixo; i <= idFreqAltas; ++i)
        b.push_back(ValorBarraDiag(d.Val_Bandas[size_t(i)]));
    return b;
}

} // namespace

TEST(DiagnosticoIA, BarsOfTypicalSpectraAt1800Rpm)
{
    struct Caso {
        const char* nome;
        std::map<int, float> linhas;
        float fEletrica;
        std::vector<int> esperado;  // Folga no Eixo, Folgas Mecânicas, Desbal., Desalinh., Elétrica, Baixas, Altas
    };
    const Caso casos[] = {
        {"1x only", {{30, 5}}, 0, {0, 0, 100, 0, 0, 0, 0}},
        {"1x and 2x", {{30, 1}, {60, 1}}, 0, {0, 0, 33, 67, 0, 0, 0}},
        {"1x and 3x", {{30, 3}, {90, 3}}, 0, {0, 57, 43, 0, 0, 0, 0}},
        {"with the mains", {{30, 2}, {60, 1}, {120, 3}}, 120, {0, 0, 27, 18, 55, 0, 0}},
        {"a strong 10x", {{30, 1}, {300, 10}}, 0, {0, 0, 0, 0, 0, 0, 100}},
        {"half and third order", {{15, 2}, {10, 2}}, 0, {100, 0, 0, 0, 0, 0, 0}},
        {"far above 2x", {{30, 1}, {1000, 1}}, 0, {0, 0, 50, 0, 0, 0, 50}},
    };
    for (const Caso& c : casos) {
        const TDiagnostico d = diag(c.linhas, c.fEletrica);
        EXPECT_EQ(d.Mensagem, QString()) << c.nome;
        EXPECT_EQ(barras(d), c.esperado) << c.nome;
    }
}

class DiagnosticoTextos : public Separador {};
KORU_COM_SEPARADORES(DiagnosticoTextos);

TEST_P(DiagnosticoTextos, MainLineColoursAndUnits)
{
    const TDiagnostico d = diag({{30, 5}, {200, 0.5f}});
    EXPECT_EQ(TextoAmplPrincipal(d.Val_Bandas[idAmplPrincipal]), N("5.00") + S(" mm/s"));
    EXPECT_EQ(TextoFreqPrincipal(d.Val_Bandas[idFreqPrincipal], false), N("30.00") + S(" Hz"));
    EXPECT_EQ(TextoFreqPrincipal(d.Val_Bandas[idFreqPrincipal], true), N("1.80") + S(" kCPM"));
    EXPECT_NEAR(d.Val_Bandas[idGlobal], std::sqrt(25.0 + 0.25) * 0.366, 1e-5);
    EXPECT_EQ(CorBarraDiag(100), TCorBarraDiag::Vermelha);
    EXPECT_EQ(CorBarraDiag(75.9f), TCorBarraDiag::Amarela);
    EXPECT_EQ(CorBarraDiag(51), TCorBarraDiag::Amarela);
    EXPECT_EQ(CorBarraDiag(50), TCorBarraDiag::Azul);
}

TEST(DiagnosticoIA, NoSpeedAndACoarseSpectrumGiveAMessageAndEmptyBars)
{
    const TDiagnostico parado = diag({{30, 5}}, 0, 20);  // below one line: d = 0
    EXPECT_EQ(parado.Mensagem, S("Defina a Rotação"));
    EXPECT_EQ(barras(parado), std::vector<int>(7, 0));
    EXPECT_FLOAT_EQ(parado.Val_Bandas[idAmplPrincipal], 0);

    const TDiagnostico grosso = Calcula_Diag_IA(espectro({{30, 5}}), 1.0f, 0, 4, 1800, 0);  // "2k", "1kHz"
    EXPECT_EQ(grosso.Mensagem, S("Baixa resolução de Espectro"));
    EXPECT_EQ(barras(grosso), std::vector<int>(7, 0));
    EXPECT_EQ(Calcula_Diag_IA(espectro({{30, 5}}), 1.0f, 1, 4, 1800, 0).Mensagem, QString());  // "4k" will do
}

TEST(DiagnosticoIA, PercentagesRoundHalfToEvenAndTheLargestTakesTheRest)
{
    std::array<float, 13> v{};
    v[idDesbalanceamento] = 33.5f;
    v[idDesalinhamento] = 33.5f;
    v[idEletrica] = 33.0f;
    PercentuaisDiag(v);
    EXPECT_FLOAT_EQ(v[idDesbalanceamento], 33);
    EXPECT_FLOAT_EQ(v[idDesalinhamento], 34);
    EXPECT_FLOAT_EQ(v[idEletrica], 33);

    std::array<float, 13> vazio{};
    PercentuaisDiag(vazio);
    EXPECT_EQ(vazio, (std::array<float, 13>{}));
}

TEST(DiagnosticoIA, BandEnergyTakesEachLineOnce)
{
    std::vector<float> a{3, 4, 0, 1};
    EXPECT_NEAR(EnergiaBanda(-5, 1, a), 5 * 0.366, 1e-6);  // below line 0: the lines that exist
    EXPECT_EQ(a, (std::vector<float>{0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(EnergiaBanda(0, 1, a), 0);
    EXPECT_NEAR(EnergiaBanda(2, 99, a), 0.366, 1e-6);
    EXPECT_FLOAT_EQ(EnergiaBanda(3, 2, a), 0);

    // At 900 RPM (d = 15) the third- and half-order bands start below line 0 and take the
    // lines that exist: 0 to 13 and 14 to 15.
    const TDiagnostico d = Calcula_Diag_IA(espectro({{0, 1}, {13, 1}, {15, 1}}), 1.0f, Linhas8k, Freq2kHz, 900, 5);
    EXPECT_EQ(barras(d), (std::vector<int>{100, 0, 0, 0, 0, 0, 0}));
    // A line frequency below 9 lines would take line 0 alone, which the low frequencies
    // (lines 0 to d - 9) have taken already.
    const TDiagnostico eletrica = Calcula_Diag_IA(espectro({{0, 1}, {60, 1}}), 1.0f, Linhas8k, Freq2kHz, 3600, 5);
    EXPECT_EQ(barras(eletrica), (std::vector<int>{0, 0, 50, 0, 0, 50, 0}));
}

TEST(DiagnosticoIA, OnlyVelocityTabsWithASpectrum)
{
    TCanalDados canal;
    TFrameSinal frame(&canal, nullptr);
    frame.Norma.Index = 2;
    frame.StepHz = 1.0f;
    frame.ComboBoxLinhas = Linhas8k;
    frame.ComboBoxFiltro = Freq2kHz;
    frame.Dados.AmpF = espectro({{30, 5}});
    const auto d = Calcula_Diag_IA(frame, 1800, 0);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(ValorBarraDiag(d->Val_Bandas[idDesbalanceamento]), 100);

    frame.Norma.Index = 1;
    EXPECT_FALSE(Calcula_Diag_IA(frame, 1800, 0).has_value());
    frame.Norma.Index = 2;
    frame.StepHz = 0;
    EXPECT_FALSE(Calcula_Diag_IA(frame, 1800, 0).has_value());
}

// Speeds and mains frequencies of any size give lines within reach of the spectrum: a speed far
// above the last line leaves every line below the running speed, and one that is no number
// asks for the speed.
TEST(DiagnosticoIA, VelocidadesForaDoEspectro)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (const float rpm : {1e12f, inf, 3.9e11f}) {
        const TDiagnostico d = diag({{30, 1}, {4000, 2}}, 0, rpm);
        EXPECT_TRUE(d.Mensagem.isEmpty()) << rpm;
        EXPECT_FLOAT_EQ(d.Val_Bandas[idFreqBaixas], 100) << rpm;
    }
    for (const float rpm : {nan, -1e12f, -inf})
        EXPECT_EQ(diag({{30, 1}}, 0, rpm).Mensagem, S("Defina a Rotação")) << rpm;
    for (const float rede : {1e12f, inf, nan, -1e12f, 5e8f})
        EXPECT_EQ(barras(diag({{30, 1}, {60, 1}}, rede)), barras(diag({{30, 1}, {60, 1}}, 0))) << rede;
}
