/*
 * Checks the exchange of routes with a ZR310 collector through a folder of INI files, and the
 * clock report sent to it over HID. ExportaRotaZR310 turns the configurations of a route's points
 * into an index and numbered point files. ImportaRotaZR310 takes the readings found in such files
 * into JSON trends and measurement files, and LimpaRotaZR310 resets the point files. Levels go out
 * as whole tenths, readings come in with a decimal point, and the data side uses the configured
 * separator, so tests that compare such texts fix it first.
 */
#include "RotaTeste.h"

#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/JsonDoc.h"
#include "routes/TrocaZR310.h"
#include "support/ArquivosTeste.h"
#include "support/FakeCollectorTransportes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace koru {
namespace {

using teste::BaseRota;
using teste::escreveArquivo;
using teste::leArquivo;

// Builds one tab of a channel. The arguments freq and linhas are list positions, not values: 4, 5
// and 6 stand for 1, 2 and 5 kHz, and 0 and 2 for 2k and 8k lines. Norma 0, 1 and 2 give E, A and
// V. Band 1 always has the levels 3.5 and 4.5; only band 0 can be chosen.
Json aba(int norma, int freq, int linhas, bool ativo0 = false, bool ativo1 = false, const char* n1 = "0",
         const char* n2 = "0")
{
    Json a = Json::object();
    a["Norma"] = norma;
    a["FreqMax"] = freq;
    a["NroPontos"] = linhas;
    a["Bandas"]["Ativo"] = Json::array({ativo0, ativo1});
    a["Bandas"]["Nivel1"] = Json::array({n1, "3.5"});
    a["Bandas"]["Nivel2"] = Json::array({n2, "4.5"});
    return a;
}

Json canal(const char* nome, std::vector<Json> abas)
{
    Json c = Json::object();
    c["Nome"] = nome;
    c["Abas"] = Json::array();
    // The vector is this function's own copy, so its tabs can be moved out.
    for (Json& a : abas)
        c["Abas"].push_back(std::move(a));
    return c;
}

// Holds the two sides of an exchange in separate temporary folders: dados for the route and its
// measurements, coletor for the files of the collector.
struct Coletor {
    BaseRota dados;
    QTemporaryDir coletor;
    QString pasta(const QString& rel = {}) const { return QDir(coletor.path()).filePath(rel); }
    void config(const QString& rel, std::vector<Json> canais)
    {
        Json raiz = Json::object();
        raiz["Canais"] = Json::array();
        for (Json& c : canais)
            raiz["Canais"].push_back(std::move(c));
        // ASSERT_TRUE leaves only this function; the calling test goes on without the file.
        ASSERT_TRUE(escreveArquivo(dados.caminho(rel), escreveJson(raiz)));
    }
};

TEST(TrocaZR310, LevelsInTenthsAndSetUpNames)
{
    FormatSettingsScope fs(QLatin1Char('.'));
    struct Caso {
        const char* texto;
        qint64 decimos;
    };
    // Point and comma are both accepted, whatever the setting. Halves go to the even tenth: 0.25
    // is 2.5 tenths and gives 2, 0.35 is 3.5 and gives 4.
    for (const Caso& c : {Caso{"7.1", 71}, Caso{"7,1", 71}, Caso{"0.25", 2}, Caso{"0.35", 4}, Caso{"12", 120}}) {
        qint64 d = -1;
        ASSERT_TRUE(NivelParaColetor(QString::fromLatin1(c.texto), &d)) << c.texto;
        EXPECT_EQ(d, c.decimos) << c.texto;
    }
    qint64 d = 0;
    EXPECT_FALSE(NivelParaColetor(QStringLiteral("alto"), &d));
    EXPECT_DOUBLE_EQ(NivelDeColetor(71), 7.1);
    EXPECT_EQ(NomeSetupZR310(0), QStringLiteral("E 1kHz 8k"));
    EXPECT_EQ(NomeSetupZR310(1), QStringLiteral("A 5kHz 8k"));
    EXPECT_EQ(NomeSetupZR310(2), QStringLiteral("V 2kHz 8k"));
    // An index past the last set-up gives an empty name.
    EXPECT_EQ(NomeSetupZR310(3), QString());
}

TEST(TrocaZR310, ExportWritesOnlyChannelsWhoseLastTabIsAZR310SetUp)
{
    FormatSettingsScope fs(QLatin1Char(','));
    Coletor c;
    // Bomba: channel "LA" (earlier tab V 1kHz 2k, last V 2kHz 8k with band 0 levels 7.1 and 9,25)
    // exported; "LOA" ending in V 1kHz 8k not; "Env" (E 1kHz 8k, band 1) exported.
    c.config(QStringLiteral("Planta/Bomba/Bomba.CFG9"),
             {canal("LA", {aba(2, 4, 0), aba(2, 5, 2, true, false, "7.1", "9,25")}),
              canal("LOA", {aba(2, 5, 2), aba(2, 4, 2)}), canal("Env", {aba(0, 4, 2, false, true)})});
    c.config(QStringLiteral("Planta/Motor/Motor.CFG9"), {canal("M1", {aba(1, 6, 2)})});
    // Falta has no configuration file. It must be passed over without failing the export or
    // leaving a gap in the numbering.
    const QString rota = c.dados.rota({{QStringLiteral("Planta\\Bomba\\Bomba"), false, 0, 1, {}},
                                       {QStringLiteral("Planta\\Falta\\Falta"), false, 0, 2, {}},
                                       {QStringLiteral("Planta\\Motor\\Motor"), false, 0, 3, {}}});
    const TResultadoZR310 r = ExportaRotaZR310(c.dados.base(), rota, c.pasta());
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    // Counts exported channels, not route points: LA and Env from Bomba, M1 from Motor.
    EXPECT_EQ(r.pontos, 3);

    const IniFile indice(c.pasta(QStringLiteral("ROTA1/ROTA1.RotaZR1")));
    EXPECT_EQ(indice.ReadString("Geral", "Nome"), QStringLiteral("Rotas\\ROTA1"));
    EXPECT_EQ(indice.ReadInteger("Geral", "NR_P"), 3);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(indice.ReadInteger("Geral", "PL", -1), 0);
    EXPECT_EQ(leArquivo(c.pasta(QStringLiteral("ROTA1/ROTA1.RotaZR1bck"))), indice.toBytes());

    const IniFile p0(c.pasta(QStringLiteral("ROTA1/ROTA1_0.ZRRT1")));
    // The parts of the point's path are stored one by one: "Planta\Bomba\Bomba" gives three,
    // numbered from 0.
    EXPECT_EQ(p0.ReadString("Dir", "0"), QStringLiteral("Planta"));
    EXPECT_EQ(p0.ReadString("Dir", "2"), QStringLiteral("Bomba"));
    EXPECT_EQ(p0.ReadInteger("Geral", "Nr_Dir"), 3);
    EXPECT_EQ(p0.ReadString("Geral", "Coletor"), QStringLiteral("ZR310"));
    EXPECT_EQ(p0.ReadString("Geral", "Nome"), QStringLiteral("LA"));
    EXPECT_EQ(p0.ReadInteger("Geral", "Lido", -1), 0);
    // The last tab decides whether the channel goes out, but both tabs of LA are counted. The
    // second is N_1.
    EXPECT_EQ(p0.ReadInteger("Geral", "Nr_N"), 2);
    EXPECT_EQ(p0.ReadInteger("N_1", "N"), 2);
    EXPECT_EQ(p0.ReadInteger("N_1", "AR1"), 71);
    EXPECT_EQ(p0.ReadInteger("N_1", "AR2"), 92);  // 92.5 to the even one
    // AR keys come from band 0 and AP keys from band 1. Band 1 is off here and both bands are off
    // in the first tab, so those keys are left out rather than written as 0.
    EXPECT_FALSE(p0.ValueExists("N_1", "AP1"));
    EXPECT_FALSE(p0.ValueExists("N_0", "AR1"));
    const IniFile p1(c.pasta(QStringLiteral("ROTA1/ROTA1_1.ZRRT1")));
    EXPECT_EQ(p1.ReadString("Geral", "Nome"), QStringLiteral("Env"));
    // Band 1 of Env is on and its level 3.5 becomes 35 tenths, though its text has a point while
    // the setting is a comma.
    EXPECT_EQ(p1.ReadInteger("N_0", "AP1"), 35);
    EXPECT_EQ(p1.ReadString("Dir", "2"), QStringLiteral("Bomba"));
    EXPECT_EQ(IniFile(c.pasta(QStringLiteral("ROTA1/ROTA1_2.ZRRT1"))).ReadString("Geral", "Nome"), QStringLiteral("M1"));
    EXPECT_FALSE(QFileInfo::exists(c.pasta(QStringLiteral("ROTA1/ROTA1_3.ZRRT1"))));

    // The collector folder must exist beforehand; export does not create it.
    EXPECT_FALSE(ExportaRotaZR310(c.dados.base(), rota, c.pasta(QStringLiteral("nada"))).ok);
}

// A point file of the collector with its readings, as the collector leaves it.
QString pontoLido(const Coletor& c, int n, const QStringList& dir, const QString& nome, int norma, const QStringList& leituras,
                  bool lido = true)
{
    IniFile ini;
    for (int k = 0; k < dir.size(); ++k)
        ini.WriteString("Dir", QString::number(k), dir[k]);
    ini.WriteInteger("Geral", "Nr_Dir", dir.size());
    ini.WriteString("Geral", "Coletor", "ZR310");
    ini.WriteString("Geral", "Nome", nome);
    ini.WriteInteger("Geral", "Lido", lido ? 1 : 0);
    ini.WriteInteger("Geral", "Nr_N", 1);
    ini.WriteInteger("N_0", "N", norma);
    // Each reading is one line of date, RMS and peak with tabs between them, written raw to stay
    // exactly as given.
    for (int k = 0; k < leituras.size(); ++k)
        ini.writeRaw("N_0", "D_" + QString::number(k), leituras[k].toLatin1());
    const QString arquivo = c.pasta(QStringLiteral("ROTA1/ROTA1_%1.ZRRT1").arg(n));
    EXPECT_TRUE(QDir().mkpath(c.pasta(QStringLiteral("ROTA1"))));
    EXPECT_TRUE(ini.saveAs(arquivo));
    return arquivo;
}

TEST(TrocaZR310, ImportAddsEachReadingOnceWithItsMeasurementFile)
{
    FormatSettingsScope fs(QLatin1Char(','));
    Coletor c;
    const QStringList dir{QStringLiteral("Planta"), QStringLiteral("Bomba"), QStringLiteral("Bomba")};
    // Three cases in one file: a full reading, one whose date is no number and is skipped, and one
    // with date 0, which takes the file's modification time instead.
    const QString p0 = pontoLido(c, 0, dir, QStringLiteral("LA"), 2,
                                 {QStringLiteral("45380.5\t2.4\t7.1"), QStringLiteral("ontem\t1\t1"),
                                  QStringLiteral("0\t3.0\t9.0")});
    pontoLido(c, 1, dir, QStringLiteral("LOA"), 2, {QStringLiteral("45381.5\t1\t1")}, false);  // not read
    // A path with ".." in it is not imported, although the point is marked read.
    pontoLido(c, 2, {QStringLiteral("Planta"), QStringLiteral(".."), QStringLiteral("X")}, QStringLiteral("LA"), 2,
              {QStringLiteral("45382.5\t1\t1")});
    // Gives the reading with date 0 a known time, 2 April 2024 at 08:00. It has to be set after
    // the file is written, since writing would change it.
    const QDateTime mtime(QDate(2024, 4, 2), QTime(8, 0));
    {
        QFile f(p0);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(mtime, QFileDevice::FileModificationTime));
    }
    const TResultadoZR310 r = ImportaRotaZR310(c.dados.base(), c.pasta(), c.pasta(QStringLiteral("ROTA1")));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    // Counts readings, not point files: two of the three lines in the first file, none from the
    // others.
    EXPECT_EQ(r.pontos, 2);

    // The last path part names the configuration and is replaced by the channel, then comes the
    // set-up: Planta, Bomba, LA, V 2kHz 8k.
    const QString hst = c.dados.caminho(QStringLiteral("Planta/Bomba/LA/V 2kHz 8k/V 2kHz 8k.HST9"));
    JsonDoc doc;
    ASSERT_TRUE(doc.load(hst));
    EXPECT_EQ(doc.string(QStringLiteral("NomeConfig")), QStringLiteral("Planta\\Bomba\\Bomba.CFG9"));
    const Json* data = doc.find(QStringLiteral("Data"));
    ASSERT_TRUE(data && data->size() == 2);
    // The first six columns carry date, a flag, two zeros, RMS and peak, with the point turned
    // into the configured comma. Thirteen empty texts fill the row up to 19 columns.
    Json esperado = Json::array({"45380,5", true, "0", "0", "2,4", "7,1"});
    for (int k = 0; k < 13; ++k)
        esperado.push_back("");
    EXPECT_EQ((*data)[0], esperado);
    EXPECT_EQ(textoJson((*data)[1][0].get<std::string>()), FloatToStr(dataHoraParaNumero(mtime)));

    // The file name comes from the reading's date: day number 45380.5 is 29 March 2024 at noon,
    // hence 240329_120000.
    const IniFile m(c.dados.caminho(QStringLiteral("Planta/Bomba/LA/V 2kHz 8k/240329_120000.KORU8")));
    ASSERT_TRUE(m.exists());
    EXPECT_EQ(m.ReadString("Geral", "Data"), QStringLiteral("45380,5"));
    EXPECT_EQ(m.ReadString("Geral", "RMS"), QStringLiteral("2,4"));
    EXPECT_EQ(m.ReadString("Geral", "Pico"), QStringLiteral("7,1"));
    EXPECT_EQ(m.ReadString("Geral", "Coletor"), QStringLiteral("ZR310"));
    EXPECT_EQ(m.ReadInteger("Geral", "Norma"), 2);
    EXPECT_EQ(m.ReadString("Geral", "Sensi"), QStringLiteral("100"));
    EXPECT_TRUE(QFileInfo::exists(c.dados.caminho(QStringLiteral("Planta/Bomba/LA/V 2kHz 8k/240402_080000.KORU8"))));
    EXPECT_FALSE(QFileInfo::exists(c.dados.caminho(QStringLiteral("Planta/Bomba/LOA"))));
    EXPECT_FALSE(QFileInfo::exists(c.dados.caminho(QStringLiteral("X"))));

    // Again: nothing new. The point files are untouched.
    const QByteArray antes = leArquivo(hst), ponto = leArquivo(p0);
    const TResultadoZR310 r2 = ImportaRotaZR310(c.dados.base(), c.pasta(), c.pasta(QStringLiteral("ROTA1")));
    // Readings already in the trend are recognised, so the same route folder can be imported twice
    // without doubling rows.
    EXPECT_EQ(r2.pontos, 0);
    EXPECT_EQ(leArquivo(hst), antes);
    EXPECT_EQ(leArquivo(p0), ponto);

    // A trend that does not read is set aside, never written over.
    ASSERT_TRUE(escreveArquivo(hst, "{ damaged"));
    const TResultadoZR310 r3 = ImportaRotaZR310(c.dados.base(), c.pasta(), c.pasta(QStringLiteral("ROTA1")));
    // With the trend set aside, both readings count as new again, although their measurement files
    // are still there.
    EXPECT_EQ(r3.pontos, 2);
    const QStringList separados = QDir(QFileInfo(hst).absolutePath()).entryList({QStringLiteral("*.ilegivel_*")});
    ASSERT_EQ(separados.size(), 1);
    EXPECT_EQ(leArquivo(QFileInfo(hst).absolutePath() + QLatin1Char('/') + separados[0]), QByteArray("{ damaged"));
}

TEST(TrocaZR310, ADamagedPointFileIsRestoredFromItsBackup)
{
    FormatSettingsScope fs(QLatin1Char('.'));
    Coletor c;
    const QString p0 = pontoLido(c, 0, {QStringLiteral("M"), QStringLiteral("M")}, QStringLiteral("C1"), 0,
                                 {QStringLiteral("45380.25\t1.5\t2.5")});
    ASSERT_TRUE(QFile::copy(p0, p0 + QStringLiteral("bck")));
    // The file still reads as INI, but a point with no path parts cannot be placed, so the copy
    // ending in "bck" is used.
    ASSERT_TRUE(escreveArquivo(p0, "[Geral]\r\nNr_Dir=0\r\n"));
    const TResultadoZR310 r = ImportaRotaZR310(c.dados.base(), c.pasta(), c.pasta(QStringLiteral("ROTA1")));
    EXPECT_EQ(r.pontos, 1);
    // The backup is put back in place of the damaged file, not just read for this import.
    EXPECT_EQ(IniFile(p0).ReadInteger("Geral", "Nr_Dir"), 2);
    JsonDoc doc;
    ASSERT_TRUE(doc.load(c.dados.caminho(QStringLiteral("M/C1/E 1kHz 8k/E 1kHz 8k.HST9"))));
    EXPECT_EQ(doc.string(QStringLiteral("Data[0][0]")), QStringLiteral("45380.25"));

    // The route folder must lie directly in the collector folder.
    EXPECT_FALSE(ImportaRotaZR310(c.dados.base(), c.pasta(), c.dados.base()).ok);
    QString erro;
    // A slash at the end does not change the route's name.
    EXPECT_EQ(NomeRotaZR310(c.pasta(), c.pasta(QStringLiteral("ROTA1/")), &erro), QStringLiteral("ROTA1"));
}

TEST(TrocaZR310, ClearingUnmarksAndOnRequestDeletesTheReadings)
{
    // Both rounds clear the read mark, and the flag decides whether the D_ lines go too. Each
    // round builds its own folders, since the first one deletes the readings.
    for (const bool apaga : {true, false}) {
        Coletor c;
        const QString p0 = pontoLido(c, 0, {QStringLiteral("M"), QStringLiteral("M")}, QStringLiteral("C1"), 2,
                                     {QStringLiteral("45380.5\t1\t2"), QStringLiteral("45381.5\t1\t2")});
        const TResultadoZR310 r = LimpaRotaZR310(c.pasta(), c.pasta(QStringLiteral("ROTA1")), apaga);
        ASSERT_TRUE(r.ok);
        const IniFile ini(p0);
        EXPECT_EQ(ini.ReadInteger("Geral", "Lido", -1), 0);
        EXPECT_EQ(ini.ValueExists("N_0", "D_0"), !apaga);
        EXPECT_EQ(ini.ValueExists("N_0", "D_1"), !apaga);
        // The set-up has to survive, or the collector could not measure this point again.
        EXPECT_EQ(ini.ReadInteger("N_0", "N"), 2);
    }
}

TEST(TrocaZR310, ClockReportGoesOnlyToAnOpenCollector)
{
    teste::FakeHidTransport hid;
    hid.produtoId = HidProdutoColetor2;
    const QDateTime quando(QDate(2024, 3, 7), QTime(9, 5, 3));
    EXPECT_FALSE(EnviaDataHoraZR310(&hid, quando));  // not open
    EXPECT_FALSE(EnviaDataHoraZR310(nullptr, quando));
    // Checked before the transport is opened, so the two refused calls are known to have written
    // nothing.
    EXPECT_TRUE(hid.relatoriosEscritos.isEmpty());
    ASSERT_TRUE(hid.abre());
    ASSERT_TRUE(EnviaDataHoraZR310(&hid, quando));
    ASSERT_EQ(hid.relatoriosEscritos.size(), 1);
    QByteArray esperado = QByteArray::fromHex("0044415441070318090503050D");
    // The 13 bytes above are filled with zeros to the full report length of 65.
    esperado.append(QByteArray(65 - esperado.size(), '\0'));
    EXPECT_EQ(hid.relatoriosEscritos[0].toHex(), esperado.toHex());
}

} // namespace
} // namespace koru
