// The ODS tables: the 1x vector of a waveform and both text tables.
#include "ArvoreTeste.h"

#include "files/TabelasODS.h"
#include "platform/FormatSettings.h"
#include "support/DecimaisScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace koru;
using namespace koru::teste;

namespace {

const std::vector<int> Pulsos = {100, 612, 1124, 1636};

// a·cos(2π(n − 100)/512 + fase): one cycle per revolution of 512 samples from the first pulse.
std::vector<float> cosseno(double a, double graus, int n = 4096)
{
    std::vector<float> x(size_t(n), 0.0f);
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = float(a * std::cos(2 * std::numbers::pi * (i - 100) / 512 + graus * std::numbers::pi / 180));
    return x;
}

} // namespace

TEST(TabelasODS, Vetor1XDaRotacao)
{
    struct Caso {
        double a, fase;
    } casos[] = {{3, 30}, {1.5, 120}, {2, 300}, {1, 0.5}};
    for (const Caso& c : casos) {
        const TVetor1X v = Vetor1X(cosseno(c.a, c.fase), Pulsos);
        ASSERT_TRUE(v.Valido);
        EXPECT_NEAR(v.Amplitude, c.a / 1.4142, 1e-4);
        EXPECT_NEAR(v.Fase, c.fase, 1e-3);
    }
    // Fewer than three pulses, a pulse past the waveform, pulses out of order: no vector.
    EXPECT_FALSE(Vetor1X(cosseno(3, 30), {100, 612}).Valido);
    EXPECT_FALSE(Vetor1X(cosseno(3, 30, 1000), Pulsos).Valido);
    EXPECT_FALSE(Vetor1X(cosseno(3, 30), {612, 100, 1124}).Valido);
}

TEST(TabelasODS, TabelasDoTempoEDosVetores)
{
    FormatSettingsScope formato(QLatin1Char(','));
    DecimaisScope decimais(2);
    TTabelasODS t;
    t.Adiciona(QStringLiteral("Mancal LA"), cosseno(3, 30), 2.0f, Pulsos);
    // A shorter second frame: its fields are empty past its end.
    t.Adiciona(QStringLiteral("Mancal LOA"), cosseno(1.5, 120, 1024), 2.0f, Pulsos);
    t.Adiciona(QStringLiteral("Motor"), cosseno(1, 0), 2.0f, {100, 612});
    EXPECT_EQ(t.SemVetor(), QStringList({QStringLiteral("Mancal LOA"), QStringLiteral("Motor")}));
    EXPECT_EQ(t.TextoVetores(), "Mancal LA;2,12;30,00\r\nMancal LOA;;\r\nMotor;;\r\n");

    const QList<QByteArray> linhas = t.TextoTempo().split('\r');
    ASSERT_EQ(linhas.size(), 1 + 1637 + 1);  // the header, samples 0 to 1636, nothing after the last CR
    EXPECT_EQ(linhas[0], "K0;ms;Mancal LA;Mancal LOA;Motor");
    EXPECT_TRUE(linhas.last().isEmpty());
    int marcas = 0;
    for (int i = 1; i <= 1637; ++i)
        marcas += linhas[i].startsWith("1;");
    EXPECT_EQ(marcas, 4);
    EXPECT_EQ(linhas[1 + 100], "1;200;2,60;-0,75;1,00");
    EXPECT_TRUE(linhas[1 + 101].startsWith("0;202;"));
    EXPECT_TRUE(linhas[1 + 1023].startsWith("0;2046;"));
    EXPECT_FALSE(linhas[1 + 1023].split(';')[3].isEmpty());
    const QList<QByteArray> campos = linhas[1 + 1024].split(';');
    ASSERT_EQ(campos.size(), 5);
    EXPECT_FALSE(campos[2].isEmpty());
    EXPECT_TRUE(campos[3].isEmpty());
    EXPECT_TRUE(linhas[1 + 1636].startsWith("1;3272;"));
    EXPECT_FALSE(t.TextoTempo().contains('\n'));
}

// A channel name holding the separator, a quote or a line break is quoted: the tables keep
// their columns (a name without them stays as it was).
TEST(TabelasODS, NomesComSeparadorEntreAspas)
{
    FormatSettingsScope formato(QLatin1Char(','));
    DecimaisScope decimais(2);
    TTabelasODS t;
    t.Adiciona(QStringLiteral("Mancal; LA"), cosseno(3, 30), 2.0f, Pulsos);
    t.Adiciona(QStringLiteral("Bomba \"B\""), cosseno(1, 0), 2.0f, {100, 612});
    t.Adiciona(QStringLiteral("Linha\rdupla"), cosseno(1, 0), 2.0f, Pulsos);
    EXPECT_EQ(t.TextoVetores(), "\"Mancal; LA\";2,12;30,00\r\n\"Bomba \"\"B\"\"\";;\r\n\"Linha\rdupla\";0,71;0,00\r\n");
    EXPECT_TRUE(t.TextoTempo().startsWith("K0;ms;\"Mancal; LA\";\"Bomba \"\"B\"\"\";\"Linha\rdupla\"\r0;0;"));
    EXPECT_EQ(t.SemVetor(), QStringList{QStringLiteral("Bomba \"B\"")});
}

TEST(TabelasODS, NomeDaSaidaEGravacao)
{
    FormatSettingsScope formato(QLatin1Char('.'));
    ArvoreDados arvore;
    const QString ods = arvore.tmp.path() + QStringLiteral("/ods");
    QDir().mkpath(arvore.caminho("Planta/L1"));
    EXPECT_EQ(NomeSaidaODS(arvore.base, ods, arvore.caminho("Planta/L1")), ods + QStringLiteral("/Planta/L1"));
    EXPECT_EQ(NomeSaidaODS(arvore.base + '/', ods, arvore.base), ods + QStringLiteral("/Dados"));
    EXPECT_TRUE(NomeSaidaODS(arvore.base, ods, arvore.tmp.path()).isEmpty());

    TTabelasODS t;
    t.Adiciona(QStringLiteral("Ventilação"), cosseno(3, 30), 0.8f, Pulsos);
    QString erro;
    ASSERT_TRUE(GravaTabelasODS(ods + QStringLiteral("/Planta/L1"), t, &erro)) << erro.toStdString();
    const QByteArray tempo = leArquivo(ods + QStringLiteral("/Planta/L1_ODS_T.csv"));
    EXPECT_TRUE(tempo.startsWith("K0;ms;Ventila\xE7\xE3o\r0;0;"));
    EXPECT_TRUE(tempo.contains("\r1;80;")) << "the interval of 0.8 ms as its text reads";
    EXPECT_TRUE(leArquivo(ods + QStringLiteral("/Planta/L1_ODS_V.csv")).startsWith("Ventila\xE7\xE3o;2."));
}
