#include "routes/ConversaoColetor.h"

#include "core/Amostras.h"
#include "core/Geral.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "routes/ColetorTeste.h"
#include "routes/EstruturaColetor.h"
#include "support/DecimaisScope.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <cmath>

using namespace koru;
using namespace koru::teste;

namespace {

const QByteArray Leitura = "07/03/2024 09:05:03,2.35,1.20,3.50,31.5,1780\r\n";

// A waveform file: blocks of np samples of f(j), 29 samples (58 characters) a line, each block
// ending a line.
QByteArray forma(int blocos, int np, const std::function<int(int)>& f)
{
    QByteArray b;
    for (int k = 0; k < blocos; ++k)
        for (int j = 0; j < np; j += 29) {
            for (int i = j; i < std::min(np, j + 29); ++i) {
                const int v = std::clamp(f(k * np + i), 0, 4095);
                b += char(48 + v / 64);
                b += char(48 + v % 64);
            }
            b += "\r\n";
        }
    return b;
}

QString chave(const QString& arquivo, const char* k, const char* secao = "Geral")
{
    IniFile ini(arquivo);
    return ini.ReadString(QString::fromLatin1(secao), QString::fromLatin1(k), QStringLiteral("<nada>"));
}

class Conversao : public ::testing::Test {
protected:
    Conversao()
    {
        MontaEstruturaColetor(BaseColetor::pontos(), dados.base(), temp.path());
        grava("0101.H01", Leitura);
    }
    void grava(const QString& nome, const QByteArray& b) { EXPECT_TRUE(escreveArquivo(QDir(temp.path()).filePath(nome), b)); }
    QString aba(const QString& ponto, const QString& norma) const
    {
        return dados.caminho("Planta/Setor/Bomba/Canal 1/" + norma + "/");
        Q_UNUSED(ponto);
    }
    QStringList converte()
    {
        ConversaoColetor c(dados.base());
        c.aposPonto = [this](const QString& cfg) { statusGerados << cfg; };
        EXPECT_TRUE(c.converte(temp.path()));
        return c.log;
    }
    Json linhas(const QString& pastaAba, const QString& norma) const
    {
        JsonDoc doc;
        EXPECT_TRUE(doc.load(pastaAba + norma + ".HST9"));
        const Json* d = doc.find("Data");
        return d ? *d : Json();
    }

    FormatSettingsScope formato{QLatin1Char(','), QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss")};
    DecimaisScope decimais{2};
    BaseColetor dados;
    QTemporaryDir temp;
    QStringList statusGerados;
};

} // namespace

// A reading without waveforms: every tab of the point gets a measurement file and a trend row
// with the collector's values; a second conversion of the same reading adds no row.
TEST_F(Conversao, ReadingBecomesMeasurementsAndTrendRows)
{
    // Ponto A's channel is named after the point's folder (Bomba), its tabs below it.
    const QString v = aba("Ponto A", "V 2kHz 8k"), e = aba("Ponto A", "E 1kHz 8k");
    EXPECT_TRUE(converte().isEmpty());
    const double dia = dataHoraParaNumero(QDate(2024, 3, 7), QTime(9, 5, 3));
    const QString medida = v + "240307_090503.KORU8";
    ASSERT_TRUE(QFile::exists(medida));
    EXPECT_NEAR(chave(medida, "Data").toDouble(), dia, 1e-9);
    EXPECT_EQ(chave(medida, "RMS"), "2,35");
    EXPECT_EQ(chave(medida, "Pico"), "0,00");
    EXPECT_EQ(chave(medida, "Temperatura"), "31.5");
    EXPECT_EQ(chave(medida, "RPM"), "1780");
    EXPECT_EQ(chave(medida, "NomeConfig"), "Planta\\Setor\\Bomba\\Ponto A.CFG9");
    EXPECT_EQ(chave(medida, "Nome"), "Planta\\Setor\\Bomba\\Canal 1\\V 2kHz 8k\\240307_090503.KORU8");
    EXPECT_EQ(chave(medida, "NormaNome"), "V 2kHz 8k");
    EXPECT_EQ(chave(medida, "FQ"), "5");
    EXPECT_FALSE(IniFile(medida).SectionExists("Tempo"));
    const QString medidaE = e + "240307_090503.KORU8";
    EXPECT_EQ(chave(medidaE, "RMS"), "0,00");
    EXPECT_EQ(chave(medidaE, "Pico"), "1,20");

    Json esperado = Json::array({chave(medida, "Data").toStdString(), true, "1780", "31.5", "2,35", "0,00", "0,00"});
    for (int i = 0; i < 12; ++i)
        esperado.push_back("");
    EXPECT_EQ(linhas(v, "V 2kHz 8k"), Json::array({esperado}));
    EXPECT_EQ(linhas(e, "E 1kHz 8k")[0][6], "0");
    JsonDoc t;
    ASSERT_TRUE(t.load(v + "V 2kHz 8k.HST9"));
    EXPECT_EQ(t.string("NomeConfig"), "Planta\\Setor\\Bomba\\Ponto A.CFG9");
    EXPECT_EQ(t.string("Bandas.Nome[2]"), "F. Crista");
    EXPECT_EQ(t.string("Bandas.Nivel1[0]"), "4,50");

    // Every point's dashboard status is rewritten, also without readings.
    EXPECT_EQ(statusGerados.size(), 3);

    converte();
    EXPECT_EQ(linhas(v, "V 2kHz 8k").size(), 1u);
}

// The date is read in the system's format or else as the collector writes it.
TEST_F(Conversao, DatesInTheSystemFormatOrTheCollectors)
{
    FormatSettingsScope us(QLatin1Char('.'), QStringLiteral("M/d/yy"), QStringLiteral("h:mm:ss AP"));
    double dia = 0;
    ASSERT_TRUE(DataLeituraColetor("07/03/2024 09:05:03", dia));
    EXPECT_DOUBLE_EQ(dia, dataHoraParaNumero(QDate(2024, 3, 7), QTime(9, 5, 3)));
    ASSERT_TRUE(DataLeituraColetor("3/7/24 9:05:03 AM", dia));
    EXPECT_DOUBLE_EQ(dia, dataHoraParaNumero(QDate(2024, 3, 7), QTime(9, 5, 3)));
    EXPECT_FALSE(DataLeituraColetor("ontem", dia));
    converte();
    EXPECT_TRUE(QFile::exists(aba("Ponto A", "V 2kHz 8k") + "240307_090503.KORU8"));
}

// Points that cannot be converted are listed; nothing is written outside the data folder.
TEST_F(Conversao, MissingConfigurationsAndUnsafeNamesAreListed)
{
    QFile::remove(dados.caminho("Planta/Setor/Motor/Ponto C.CFG9"));
    grava("0201.H01", Leitura);
    grava("0101.H02", "ontem,1,2,3,4,5\r\n");
    const QStringList log = converte();
    ASSERT_EQ(log.size(), 2) << log.join('|').toStdString();
    EXPECT_TRUE(log[0].contains("Ponto B"));
    EXPECT_TRUE(log[1].contains("Ponto C"));

    QTemporaryDir fora;
    for (const QByteArray& topo : {QByteArray("../x"), QByteArray("..")}) {
        grava("00.TXT", topo + "\r\n");
        ConversaoColetor c(dados.base());
        EXPECT_FALSE(c.converte(temp.path()));
        EXPECT_EQ(c.log.size(), 1);
    }
    grava("00.TXT", "Planta\r\n");
    grava("0.TXT", "a/b\r\nSetor\r\n");
    ConversaoColetor c(dados.base());
    c.converte(temp.path());
    EXPECT_TRUE(c.log.first().contains("a/b"));
    EXPECT_FALSE(QFileInfo::exists(dados.caminho("../x")));
}

// A point right below the top folder reads "0.H" and its code.
TEST_F(Conversao, PointBelowTheTopFolder)
{
    dados.config("Planta/Solto", configColetor({{AbaVelocidade}}));
    QTemporaryDir t2;
    MontaEstruturaColetor(BaseColetor::pontos({"Planta\\Solto"}), dados.base(), t2.path());
    EXPECT_TRUE(escreveArquivo(QDir(t2.path()).filePath("0.H01"), Leitura));
    ConversaoColetor c(dados.base());
    ASSERT_TRUE(c.converte(t2.path()));
    EXPECT_TRUE(QFile::exists(dados.caminho("Planta/Canal 1/V 2kHz 8k/240307_090503.KORU8")));
}

// Waveforms: averaged, scaled to the reading, written in chunks; too short, flat or
// unsupported ones as the reading alone.
TEST_F(Conversao, WaveformsScaledToTheReading)
{
    dados.config("Planta/Setor/Bomba/Ponto A",
                 configColetor({{AbaVelocidade, AbaEnvelope, {1, 6, 2, 1, 1, "1", "2"}, {2, 8, 2, 1, 0, "1", "2"},
                                 {2, 5, 4, 1, 0, "1", "2"}}}));
    const auto seno = [](double periodo, double amp) {
        return [=](int j) { return int(2048 + std::lround(amp * std::sin(2 * M_PI * j / periodo))); };
    };
    grava("0101.V01", forma(8, 4096, seno(64, 1000)));
    grava("0101.A01", forma(2, 4096, seno(50, 1500)));
    grava("0101.E01", forma(1, 4096, seno(40, 800)).left(49 * 60));  // 49 lines
    EXPECT_TRUE(converte().size() == 1);  // the 64k tab
    const QString pasta = dados.caminho("Planta/Setor/Bomba/Canal 1/");
    const QString v = pasta + "V 2kHz 8k/240307_090503.KORU8";
    EXPECT_EQ(chave(v, "RMS"), "2,35");
    EXPECT_GT(chave(v, "Pico").replace(',', '.').toDouble(), 2.35);
    IniFile ini(v);
    EXPECT_EQ(ini.readRaw("Tempo", "Sinal1").size(), 514 * 2);
    EXPECT_EQ(ini.readRaw("Tempo", "Sinal7").size(), 512 * 2);
    EXPECT_EQ(ini.readRaw("Tempo", "Sinal8").size(), 510 * 2);
    EXPECT_FALSE(ini.ValueExists("Tempo", "Sinal9"));
    EXPECT_EQ(chave(pasta + "A 5kHz 8k/240307_090503.KORU8", "Pico"), "3,50");
    // The 49-line envelope: a trend row, no file.
    EXPECT_FALSE(QDir(pasta + "E 1kHz 8k").entryList({"*.KORU8"}).size());
    EXPECT_EQ(linhas(pasta + "E 1kHz 8k/", "E 1kHz 8k").size(), 1u);
    // 20 kHz has a folder of its own.
    EXPECT_TRUE(QFile::exists(pasta + "V 20kHz 8k/240307_090503.KORU8"));

    // Envelope: peak to peak of the reading; a flat velocity waveform: the reading alone.
    grava("0101.E01", forma(2, 4096, seno(40, 800)));
    grava("0101.V01", forma(8, 4096, [](int) { return 2000; }));
    grava("0101.H01", "08/03/2024 09:05:03,2.35,1.20,3.50,31.5,1780\r\n");
    converte();
    EXPECT_EQ(chave(pasta + "E 1kHz 8k/240308_090503.KORU8", "Pico"), "1,20");
    const QString plano = pasta + "V 2kHz 8k/240308_090503.KORU8";
    EXPECT_EQ(chave(plano, "RMS"), "2,35");
    EXPECT_EQ(chave(plano, "Pico"), "0,00");
    EXPECT_FALSE(IniFile(plano).SectionExists("Tempo"));
}

// The collector records a velocity waveform as acceleration: a cos(wt) becomes the velocity
// +sin(wt) in the measurement file (v = integral of a dt), scaled to the reading's RMS.
TEST_F(Conversao, VelocityWaveformIsTheIntegralOfTheAcceleration)
{
    dados.config("Planta/Setor/Bomba/Ponto A", configColetor({{AbaVelocidade}}));
    // 2 kHz, 4096 samples: line 200 (97.66 Hz), 51.2 samples a period, 80 periods a block.
    const double periodo = 2.5 * 4096 / 200;
    grava("0101.V01", forma(2, 4096, [&](int j) { return int(2048 + std::lround(1000 * std::cos(2 * M_PI * j / periodo))); }));
    EXPECT_TRUE(converte().isEmpty());
    const QString v = aba("Ponto A", "V 2kHz 8k") + "240307_090503.KORU8";
    IniFile ini(v);
    const float fs = float(chave(v, "Pico").replace(',', '.').toDouble());
    ASSERT_GT(fs, 0.0f);
    std::vector<float> sinal(4096);
    qsizetype n = 0;
    for (int k = 1; ini.ValueExists("Tempo", QStringLiteral("Sinal%1").arg(k)); ++k) {
        const QByteArray t = ini.readRaw("Tempo", QStringLiteral("Sinal%1").arg(k));
        n += DecodificaAmostras(t, fs, std::span<float>(sinal).subspan(size_t(n)));
    }
    ASSERT_EQ(n, 4096);
    double seno = 0, cosseno = 0;
    for (int j = 0; j < 4096; ++j) {
        seno += 2.0 / 4096 * sinal[size_t(j)] * std::sin(2 * M_PI * j / periodo);
        cosseno += 2.0 / 4096 * sinal[size_t(j)] * std::cos(2 * M_PI * j / periodo);
    }
    // RMS 2.35 mm/s: a sine of 2.35 * sqrt(2).
    const double amplitude = 2.35 * std::sqrt(2.0);
    EXPECT_NEAR(seno, amplitude, 0.01 * amplitude);
    EXPECT_NEAR(cosseno, 0.0, 0.001 * amplitude);
}

// A velocity block is integrated above the 4 Hz cut: lines up to Trunc(1.1 * 4 / step) are 0.
TEST(ConversaoBloco, VelocityLowLinesCut)
{
    const int np = 4096;
    const float taqu = 0.2f, passo = 1000.0f / (taqu * 2.5f * np);
    ASSERT_FLOAT_EQ(passo, 0.48828125f);
    std::vector<float> bloco(np), soma, fase;
    for (int j = 0; j < np; ++j)
        bloco[size_t(j)] = 2048 + 1000 * std::sin(2 * M_PI * 4.39 * j * taqu / 1000.0);
    ProcessaBlocoSinal(bloco, 2, taqu, passo, soma, fase);
    for (int i = 0; i <= 9; ++i)
        EXPECT_EQ(soma[size_t(i)], 0.0f) << i;
    EXPECT_GT(soma[10], 0.0f);
    EXPECT_EQ(NomeNormaColetor(2, 8, 2), "V 20kHz 8k");
    EXPECT_EQ(NomeNormaColetor(0, 4, 3), "E 1kHz 16k");
    EXPECT_EQ(NomeNormaColetor(2, 5, 0), "");
    EXPECT_EQ(NomeNormaColetor(2, 9, 2), "");
}
