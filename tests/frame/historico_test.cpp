// The trend document and the frame's trend and Bode tables: append, rewrite, emptying with a
// numbered backup, reading, unreadable documents and the row pairing of the two tables.
#include "FakesFrame.h"

#include "core/Geral.h"
#include "frame/DocumentoTendencia.h"
#include "platform/FormatSettings.h"
#include "platform/JsonDoc.h"
#include "support/ArquivosPequenos.h"
#include "support/ArquivosTeste.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

// A frame of the set-up "V 1kHz 8k" of channel "Mancal LA" in the data folder "Bomba".
struct Tendencia : FrameTeste {
    QTemporaryDir dir;
    ScriptedMessages msgs;

    Tendencia() { prepara(*this); }
    void prepara(FrameTeste& t)
    {
        t.principal.diretorioBase = dir.path() + QStringLiteral("/Dados/");
        t.principal.diretorioDados = dir.path() + QStringLiteral("/Dados/Bomba");
        t.canal.nome = QStringLiteral("Mancal LA");
        t.frame->SetNorma();
        t.frame->MontaNome();
    }
    // A measurement of that date appended to the trend.
    bool mede(double data, float rpm, std::vector<float> bandas = {}, float harmonica1 = 0)
    {
        frame->Dados.DataHora = data;
        frame->Dados.RPM = rpm;
        frame->Dados.Bandas.fill(0);
        std::copy(bandas.begin(), bandas.end(), frame->Dados.Bandas.begin());
        frame->Dados.Bode = {harmonica1, 0, 0, 0, 0};
        return frame->SalvaLinhaHistorico();
    }
    JsonDoc documento() const
    {
        JsonDoc d;
        EXPECT_TRUE(d.load(frame->NomeHistorico));
        return d;
    }
};

// Trend row r and Bode row r - 9 hold the same measurement (the same date, and the same speed
// where the Bode row has one).
void esperaPares(const TFrameSinal& f)
{
    ASSERT_EQ(f.TabBode.RowCount(), f.TabTendencia.RowCount() - 9);
    for (int r = 11; r < f.TabTendencia.RowCount() - 1; ++r) {
        EXPECT_EQ(f.TabTendencia.Cells(0, r), f.TabBode.Cells(0, r - 9)) << r;
        if (!f.TabBode.Cells(2, r - 9).isEmpty()) {
            EXPECT_EQ(f.TabTendencia.Cells(2, r), f.TabBode.Cells(2, r - 9)) << r;
        }
    }
}

// Runs a check under each decimal separator (dates day/month/year): the check gets a function
// that writes a number text, given with ",", in that separator.
template <class Verificacao>
void comCadaSeparador(Verificacao verifica)
{
    for (const QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
        SCOPED_TRACE(QString(sep).toStdString());
        FormatSettingsScope formato(sep, QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss"));
        verifica([sep](const char* s) { return QString::fromLatin1(s).replace(QLatin1Char(','), sep); });
    }
}

} // namespace

// The appended row: the document keeps all fifteen band values, the table leaves the cells of
// bands that are off empty, and a rewrite still writes them; read again they all show.
TEST(Historico, LinhaAnexadaRegravadaELida)
{
    comCadaSeparador([](auto num) {
        Tendencia t;
        TFrameSinal& f = *t.frame;
        f.Alarme.Ativo[0] = f.Alarme.Ativo[1] = true;
        f.Alarme.Nivel1[0] = 1.0f;
        f.Alarme.Nivel2[0] = 2.0f;
        f.Alarme.Nivel1[1] = 2.0f;
        f.Alarme.Nivel2[1] = 3.0f;
        ASSERT_FALSE(QFileInfo::exists(f.DiretorioDeDados));
        ASSERT_TRUE(t.mede(44562.4375, 1500, {1.234f, 3.456f, 2.8f, 0.5f}, 0.75f));

        // The folder and a document of only "Data" and "Bode".
        JsonDoc doc = t.documento();
        ASSERT_EQ(doc.root().size(), 2u);
        const Json& linha = doc.root()["Data"][0];
        ASSERT_EQ(linha.size(), 19u);
        EXPECT_EQ(JsonDoc::asString(linha[0]), num("44562,4375"));
        EXPECT_EQ(linha[1], Json(true));
        EXPECT_EQ(JsonDoc::asString(linha[2]), num("1500,00"));
        const QStringList bandas{num("1,23"), num("3,46"), num("2,80"), num("0,50"), num("0,00")};
        for (int j = 0; j < bandas.size(); ++j)
            EXPECT_EQ(JsonDoc::asString(linha[size_t(4 + j)]), bandas[j]);
        EXPECT_EQ(JsonDoc::asString(doc.root()["Bode"][0][2]), num("0,75"));

        // The table: row 11 and Bode row 2, alarm icons, empty cells for bands 2 and 3.
        EXPECT_EQ(f.TabTendencia.RowCount(), 13);
        EXPECT_EQ(f.TabTendencia.Cells(0, 11), QStringLiteral("01/01/2022 10:30:00"));
        EXPECT_TRUE(f.TabTendencia.Marcado(1, 11));
        EXPECT_EQ(f.TabTendencia.Cells(4, 11), num("1,23"));
        EXPECT_EQ(f.TabTendencia.Icone(4, 11), IconeNivel1);
        EXPECT_EQ(f.TabTendencia.Cells(5, 11), num("3,46"));
        EXPECT_EQ(f.TabTendencia.Icone(5, 11), IconeNivel2);
        EXPECT_TRUE(f.TabTendencia.Cells(6, 11).isEmpty());
        EXPECT_TRUE(f.TabTendencia.Cells(7, 11).isEmpty());
        EXPECT_EQ(f.TabBode.Cells(2, 2), num("1500,00"));
        EXPECT_EQ(f.TabBode.Cells(3, 2), num("0,75"));
        EXPECT_EQ(f.StatusPaneTendencia, QStringLiteral("1/1"));
        EXPECT_FALSE(f.TabelaDesatualizada);

        // The rewrite: day numbers, the kept values and the band set.
        f.Alarme.Nome[3] = QStringLiteral("Engrenamento");
        ASSERT_TRUE(f.BtnSalvaTendenciaClick());
        doc = t.documento();
        const Json& regravada = doc.root()["Data"][0];
        EXPECT_EQ(JsonDoc::asString(regravada[0]), num("44562,4375"));
        EXPECT_EQ(JsonDoc::asString(regravada[6]), num("2,80"));
        EXPECT_EQ(JsonDoc::asString(regravada[7]), num("0,50"));
        EXPECT_EQ(JsonDoc::asString(doc.root()["Bode"][0][0]), num("44562,4375"));
        EXPECT_EQ(doc.string(QStringLiteral("Bandas.Nome[3]")), QStringLiteral("Engrenamento"));
        EXPECT_EQ(doc.root()["Bandas"]["Ativo"][1], Json(true));
        EXPECT_EQ(doc.string(QStringLiteral("Bandas.Nivel2[1]")), num("3,00"));

        // Read by another frame of the set-up with the same bands.
        FrameTeste outro;
        t.prepara(outro);
        outro.frame->Alarme = f.Alarme;
        outro.frame->SetAlarme();
        outro.frame->AbreHistorico();
        const TGrade& g = outro.frame->TabTendencia;
        ASSERT_EQ(g.RowCount(), 13);
        const QStringList lidas{num("1,23"), num("3,46"), num("2,80"), num("0,50")};
        for (int j = 0; j < lidas.size(); ++j)
            EXPECT_EQ(g.Cells(4 + j, 11), lidas[j]);
        EXPECT_EQ(g.Icone(4, 11), IconeNivel1);
        EXPECT_EQ(g.Icone(5, 11), IconeNivel2);
        EXPECT_EQ(g.Icone(6, 11), -1);
        EXPECT_EQ(outro.frame->Get_Data_Tend(11), 44562.4375);
        EXPECT_FALSE(outro.frame->SetupHabilitado);
        esperaPares(*outro.frame);
    });
}

// Rows of either separator, day numbers or date texts, out of order: the reader orders them by
// date, drops rows without a usable date, and pairs the Bode rows by date.
TEST(Historico, LeituraOrdenadaEBodePorData)
{
    const QByteArray documento = R"({
  "Data": [
    ["44600.5", true, "1500", "40", "1.5", "2"],
    [],
    ["40000", true, "1", "1", "1"],
    ["15/12/2020 10:30:00", "TRUE", "1200,5", "38", ""],
    ["40000,01", false, "900", "30", "0.7"],
    [44562.4375, "true", "1000", "35", "1,2"],
    ["sem data", true, "5"]
  ],
  "Bode": [
    ["44562,4375", "1000", "0.1", "0.2", "0.3", "0.4", "0.5"],
    ["44600.5", "1500", "1", "2", "3", "4", "5"],
    ["44000", "700", "9", "9", "9", "9", "9"],
    ["40000.01", "900", "0.01"]
  ],
  "NomeConfig": "Bomba\\Bomba.CFG9"
})";
    comCadaSeparador([&documento](auto num) {
        Tendencia t;
        TFrameSinal& f = *t.frame;
        escreveArquivo(f.NomeHistorico, documento);
        f.AbreHistorico();
        const TGrade& g = f.TabTendencia;
        ASSERT_EQ(g.RowCount(), 16);
        const double datas[] = {44600.5, 44562.4375, 44180.4375, 40000.01};
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(f.Get_Data_Tend(11 + k), datas[k], 1e-9) << k;
        EXPECT_EQ(g.Cells(0, 13), QStringLiteral("15/12/2020 10:30:00"));
        EXPECT_EQ(g.Cells(2, 13), num("1200,5"));
        EXPECT_EQ(g.Cells(4, 13), QStringLiteral("0"));  // a value stored as "" shows as 0
        EXPECT_EQ(g.Cells(4, 14), num("0,7"));
        EXPECT_EQ(g.Cells(4, 12), num("1,2"));
        EXPECT_TRUE(g.Marcado(1, 11));
        EXPECT_TRUE(g.Marcado(1, 12));
        EXPECT_TRUE(g.Marcado(1, 13));
        EXPECT_FALSE(g.Marcado(1, 14));
        EXPECT_TRUE(g.Cells(0, 15).isEmpty());
        EXPECT_EQ(f.ScrollBarTendencia.Max, 4);
        EXPECT_EQ(f.StatusPaneTendencia, QStringLiteral("4/4"));
        EXPECT_FALSE(f.SetupHabilitado);

        // Bode rows by date: the one of 15/12/2020 is missing, the one of a date without a
        // trend row has no place.
        const TGrade& b = f.TabBode;
        ASSERT_EQ(b.RowCount(), 7);
        EXPECT_EQ(b.Cells(2, 2), QStringLiteral("1500"));
        EXPECT_EQ(b.Cells(7, 2), QStringLiteral("5"));
        EXPECT_EQ(b.Cells(3, 3), num("0,1"));
        EXPECT_EQ(b.Cells(0, 4), g.Cells(0, 13));
        EXPECT_TRUE(b.Cells(2, 4).isEmpty());
        EXPECT_EQ(b.Cells(3, 5), num("0,01"));
        esperaPares(f);

        // The rewrite writes every date as a day number, oldest first, and keeps "NomeConfig".
        ASSERT_TRUE(f.BtnSalvaTendenciaClick());
        const JsonDoc doc = t.documento();
        const Json& dados = doc.root()["Data"];
        ASSERT_EQ(dados.size(), 4u);
        EXPECT_EQ(JsonDoc::asString(dados[0][0]), num("40000,01"));
        EXPECT_EQ(JsonDoc::asString(dados[1][0]), num("44180,4375"));
        EXPECT_EQ(dados[0][1], Json(false));
        EXPECT_EQ(JsonDoc::asString(dados[1][4]), QStringLiteral("0"));
        EXPECT_EQ(JsonDoc::asString(doc.root()["Bode"][3][1]), QStringLiteral("1500"));
        EXPECT_EQ(doc.string(QStringLiteral("NomeConfig")), QStringLiteral("Bomba\\Bomba.CFG9"));
    });
}

// No document, or one without rows: empty tables, the set-up free to change.
TEST(Historico, SemLinhas)
{
    for (const QByteArray& conteudo : {QByteArray(), QByteArray("{}"), QByteArray(R"({"Data": [[], ["39000", true]]})")}) {
        Tendencia t;
        TFrameSinal& f = *t.frame;
        if (!conteudo.isEmpty())
            escreveArquivo(f.NomeHistorico, conteudo);
        f.SetupHabilitado = false;
        f.AbreHistorico();
        EXPECT_EQ(f.TabTendencia.RowCount(), 12);
        EXPECT_EQ(f.TabBode.RowCount(), 3);
        EXPECT_EQ(f.StatusPaneTendencia, QStringLiteral("0/0"));
        EXPECT_EQ(f.ScrollBarTendencia.Max, 1);
        EXPECT_TRUE(f.SetupHabilitado);
        EXPECT_TRUE(t.msgs.shown().isEmpty());
        // The rewrite of a document that is not there writes nothing.
        if (conteudo.isEmpty()) {
            EXPECT_FALSE(f.BtnSalvaTendenciaClick());
            EXPECT_FALSE(QFileInfo::exists(f.NomeHistorico));
        }
    }
}

// A document that cannot be read is never written over: the reader and the rewrite report it and
// leave it; the append sets it aside beside itself and starts a new document with its row.
TEST(Historico, DocumentoIlegivel)
{
    for (const QByteArray& ruim : {QByteArray("{\"Data\": [[\"44562"), QByteArray("[1, 2]"),
                                   QByteArray("{\"Data\": {\"x\": 1}}")}) {
        SCOPED_TRACE(ruim.toStdString());
        Tendencia t;
        TFrameSinal& f = *t.frame;
        escreveArquivo(f.NomeHistorico, ruim);
        f.AbreHistorico();
        EXPECT_EQ(f.TabTendencia.RowCount(), 12);
        EXPECT_FALSE(f.BtnSalvaTendenciaClick());
        EXPECT_EQ(leArquivo(f.NomeHistorico), ruim);
        EXPECT_EQ(t.msgs.texts(ScriptedMessages::Kind::Warning).size(), 2);

        ASSERT_TRUE(t.mede(45000.5, 1800, {2.0f}));
        const QStringList separados =
            QDir(f.DiretorioDeDados).entryList({QStringLiteral("*.HST9.ilegivel_*")}, QDir::Files);
        ASSERT_EQ(separados.size(), 1);
        EXPECT_EQ(leArquivo(f.DiretorioDeDados + separados[0]), ruim);
        EXPECT_EQ(t.documento().root()["Data"].size(), 1u);
        EXPECT_TRUE(t.msgs.last().contains(separados[0]));
    }

    // The name for setting aside never takes one that exists.
    QTemporaryDir dir;
    const QString nome = dir.filePath(QStringLiteral("V 1kHz 8k.HST9"));
    escreveArquivo(nome, "x");
    escreveArquivo(nome + QStringLiteral(".ilegivel_220101_103000"), "antes");
    EXPECT_EQ(SeparaTendenciaIlegivel(nome, 44562.4375), nome + QStringLiteral(".ilegivel_220101_103000_2"));
    EXPECT_EQ(leArquivo(nome + QStringLiteral(".ilegivel_220101_103000")), QByteArray("antes"));
    EXPECT_FALSE(QFileInfo::exists(nome));
}

// Emptying copies the document to the next numbered backup first; "NomeConfig" and "Bandas"
// stay. A missing document needs no backup.
TEST(Historico, LimpaComBackupNumerado)
{
    Tendencia t;
    TFrameSinal& f = *t.frame;
    ASSERT_TRUE(t.mede(44562.5, 1500, {1.0f}));
    ASSERT_TRUE(t.mede(44563.5, 1510, {1.1f}));
    ASSERT_TRUE(f.BtnSalvaTendenciaClick());
    const QByteArray antes = leArquivo(f.NomeHistorico);
    const QString base = f.DiretorioDeDados + QStringLiteral("V 1kHz 8k.BK");
    escreveArquivo(base + QStringLiteral("1_HST9"), "1");
    escreveArquivo(base + QStringLiteral("2_HST9"), "2");
    ASSERT_TRUE(f.BtnLimpaHistoricoClick());
    EXPECT_EQ(leArquivo(base + QStringLiteral("3_HST9")), antes);
    EXPECT_EQ(leArquivo(base + QStringLiteral("1_HST9")), QByteArray("1"));
    const JsonDoc doc = t.documento();
    EXPECT_TRUE(doc.root()["Data"].empty());
    EXPECT_TRUE(doc.root()["Bode"].empty());
    EXPECT_TRUE(doc.contains(QStringLiteral("Bandas.Nome")));
    EXPECT_EQ(f.TabTendencia.RowCount(), 12);
    EXPECT_TRUE(f.TabTendencia.Cells(0, 11).isEmpty());
    EXPECT_EQ(f.TabBode.RowCount(), 3);
    EXPECT_EQ(f.StatusPaneTendencia, QStringLiteral("0/0"));

    // No document, or an unreadable one set aside: nothing to back up.
    ASSERT_TRUE(QFile::remove(f.NomeHistorico));
    ASSERT_TRUE(f.BtnLimpaHistoricoClick());
    escreveArquivo(f.NomeHistorico, "{ruim");
    ASSERT_TRUE(f.BtnLimpaHistoricoClick());
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("4_HST9")));
    EXPECT_FALSE(QFileInfo::exists(f.NomeHistorico));
    EXPECT_EQ(QDir(f.DiretorioDeDados).entryList({QStringLiteral("*.ilegivel_*")}, QDir::Files).size(), 1);
}

// A backup that cannot be written empties nothing.
TEST(Historico, LimpaSemBackupNaoApaga)
{
    Tendencia t;
    TFrameSinal& f = *t.frame;
    ASSERT_TRUE(t.mede(44562.5, 1500, {1.0f}));
    const QByteArray antes = leArquivo(f.NomeHistorico);
    {
        const ArquivosPequenos pequenos;
        ASSERT_TRUE(pequenos.ativo());
        EXPECT_FALSE(f.BtnLimpaHistoricoClick());
    }
    EXPECT_EQ(leArquivo(f.NomeHistorico), antes);
    EXPECT_EQ(QDir(f.DiretorioDeDados).entryList(QDir::Files), QStringList{QStringLiteral("V 1kHz 8k.HST9")});
    EXPECT_EQ(f.TabTendencia.RowCount(), 13);
    EXPECT_EQ(t.msgs.last(), QStringLiteral("Não foi possivel fazer o Backup do histórico"));
}

// A trend row leaves with its Bode row, so the two tables stay paired.
TEST(Historico, RemoverLinhaLevaABode)
{
    Tendencia t;
    TFrameSinal& f = *t.frame;
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(t.mede(44562.5 + i, 1000 + 100 * i, {1.0f + i}));
    ASSERT_EQ(f.TabTendencia.RowCount(), 17);
    f.RemoveLinhaTendencia(14);  // the measurement of the second day
    EXPECT_EQ(f.TabTendencia.RowCount(), 16);
    EXPECT_EQ(f.TabTendencia.Row, 13);
    EXPECT_EQ(f.ScrollBarTendencia.Max, 4);
    EXPECT_EQ(f.StatusPaneTendencia, QStringLiteral("2/4"));
    esperaPares(f);
    for (int r = 11; r < 15; ++r)
        EXPECT_NE(f.Get_Data_Tend(r), 44563.5);
    ASSERT_TRUE(f.BtnSalvaTendenciaClick());
    const JsonDoc doc = t.documento();
    ASSERT_EQ(doc.root()["Data"].size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(doc.root()["Data"][i][0], doc.root()["Bode"][i][0]);

    f.RemoveLinhaTendencia(10);  // a header row
    f.RemoveLinhaTendencia(15);  // the empty last row
    EXPECT_EQ(f.TabTendencia.RowCount(), 16);
    for (int i = 0; i < 4; ++i)
        f.RemoveLinhaTendencia(11);
    EXPECT_EQ(f.TabTendencia.RowCount(), 12);
    EXPECT_EQ(f.TabBode.RowCount(), 3);
    EXPECT_EQ(f.ScrollBarTendencia.Max, 1);
    EXPECT_EQ(f.StatusPaneTendencia, QStringLiteral("0/0"));
}

// A document that cannot be written: the row stays in the tables, to be written by a rewrite.
TEST(Historico, FalhaAoGravarMantemALinha)
{
    Tendencia t;
    TFrameSinal& f = *t.frame;
    // A file where the channel's folder should be.
    escreveArquivo(t.dir.path() + QStringLiteral("/Dados/Bomba/Mancal LA"), "x");
    EXPECT_FALSE(t.mede(44562.5, 1500, {1.0f}));
    EXPECT_EQ(f.TabTendencia.RowCount(), 13);
    EXPECT_TRUE(f.TabelaDesatualizada);
    EXPECT_TRUE(f.BtnSalvaTendencia.Enabled);
    EXPECT_EQ(t.msgs.texts(ScriptedMessages::Kind::Warning).size(), 1);
}

// Saving a measurement writes its file and then appends its trend row; a frame that shows a
// file of the files browser appends none.
TEST(Historico, SalvarMedidaAnexaALinha)
{
    FormatSettingsScope virgula(QLatin1Char(','));
    Tendencia t;
    TFrameSinal& f = *t.frame;
    t.configura(39, 4, 0, 1);
    t.adquire({linhaColetor(cosseno(1024, 400, 51.2))});
    f.Dados.RPM = 1800;
    ASSERT_TRUE(f.ButtonSalvarSinalClick());
    EXPECT_TRUE(QFileInfo::exists(f.NomeArquivoSinal));
    JsonDoc doc = t.documento();
    ASSERT_EQ(doc.root()["Data"].size(), 1u);
    EXPECT_EQ(JsonDoc::asString(doc.root()["Data"][0][0]), FloatToStr(f.Dados.DataHora));
    EXPECT_EQ(JsonDoc::asString(doc.root()["Data"][0][4]), FormataValor(f.Dados.Bandas[0]));
    EXPECT_EQ(f.TabTendencia.Cells(4, 11), FormataValor(f.Dados.Bandas[0]));

    f.ArquivosActive = true;
    f.Dados.DataHora += 1;
    f.MontaNome();
    ASSERT_TRUE(f.ButtonSalvarSinalClick());
    EXPECT_EQ(t.documento().root()["Data"].size(), 1u);
}

// The table model: check boxes switch through the check-state role; rows keep their date and
// kept texts when rows are put in before them.
TEST(Historico, GradeComoModelo)
{
    TGrade g(3, 4);
    g.SetMarcado(1, 2, true);
    g.SetData(2, 44562.5);
    g.SetGuardado(2, 14, QStringLiteral("2,80"));
    const QModelIndex i = g.index(2, 1);
    EXPECT_TRUE(g.flags(i) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(g.flags(g.index(2, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(g.setData(i, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(g.Marcado(1, 2));
    EXPECT_FALSE(g.setData(g.index(2, 0), Qt::Checked, Qt::CheckStateRole));
    g.InsereLinha(1);
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Data(3), 44562.5);
    EXPECT_EQ(g.Guardado(3, 14), QStringLiteral("2,80"));
    EXPECT_TRUE(g.TemMarca(1, 3));
    g.SetCells(9, 9, QStringLiteral("fora"));  // outside: ignored
    EXPECT_TRUE(g.Cells(9, 9).isEmpty());
}

// Rows stored with fewer elements than a whole row: the missing cells stay empty and the
// rewrite writes each row back with only the elements it was read with, so no missing value
// becomes "" (which reads as 0). An element stored as "" still reads as 0.
TEST(Historico, LinhasCurtasFicamCurtas)
{
    Json inteira = Json::array({"44602.5", true, "1500", "40"});
    for (int j = 0; j < NumeroBandas; ++j)
        inteira.push_back("1");
    Json documento = Json::object();
    documento["Data"] = Json::array({Json::array({"44600.5", true, "1500"}),
                                     Json::array({"44601.5", false, "1600", "41", "1.5", ""}), inteira});
    documento["Bode"] = Json::array({Json::array({"44600.5", "1500"}),
                                     Json::array({"44602.5", "1700", "1", "2", "3", "4", "5"})});
    FormatSettingsScope ponto(QLatin1Char('.'));
    Tendencia t;
    TFrameSinal& f = *t.frame;
    ASSERT_TRUE(escreveArquivo(f.NomeHistorico, QByteArray::fromStdString(documento.dump())));
    f.AbreHistorico();
    ASSERT_EQ(f.LinhasDadosTendencia(), 3);
    // Row 13 is the oldest: only its speed.
    EXPECT_EQ(f.TabTendencia.Cells(2, 13), QStringLiteral("1500"));
    for (int c = 3; c < ColunasTendencia; ++c)
        EXPECT_TRUE(f.TabTendencia.Cells(c, 13).isEmpty()) << c;
    EXPECT_EQ(f.TabTendencia.Cells(5, 12), QStringLiteral("0"));
    EXPECT_TRUE(f.TabTendencia.Cells(6, 12).isEmpty());

    ASSERT_TRUE(f.BtnSalvaTendenciaClick());
    const JsonDoc doc = t.documento();
    const Json& dados = doc.root()["Data"];
    const Json& bode = doc.root()["Bode"];
    ASSERT_EQ(dados.size(), 3u);
    ASSERT_EQ(bode.size(), 3u);
    const struct {
        size_t dados, bode;
    } tamanhos[] = {{3, 2}, {6, 1}, {19, 7}};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(dados[k].size(), tamanhos[k].dados) << k;
        EXPECT_EQ(bode[k].size(), tamanhos[k].bode) << k;
    }
    EXPECT_EQ(JsonDoc::asString(dados[0][2]), QStringLiteral("1500"));
    EXPECT_EQ(JsonDoc::asString(dados[1][5]), QStringLiteral("0"));
    EXPECT_EQ(JsonDoc::asString(dados[2][18]), QStringLiteral("1"));

    // Read again, the same table.
    f.AbreHistorico();
    EXPECT_TRUE(f.TabTendencia.Cells(3, 13).isEmpty());
    EXPECT_TRUE(f.TabTendencia.Cells(6, 12).isEmpty());
}

// "Salva Tendencia" without a document: a document deleted after it was read is reported and
// not made again; one whose append failed is created with the configuration and the band set.
TEST(Historico, RegravarSemDocumento)
{
    Tendencia t;
    TFrameSinal& f = *t.frame;
    t.principal.nomeConfig = t.dir.path() + QStringLiteral("/Dados/Bomba/Bomba.CFG9");
    ASSERT_TRUE(t.mede(44562.5, 1500, {1.0f}));
    ASSERT_TRUE(QFile::remove(f.NomeHistorico));
    EXPECT_FALSE(f.BtnSalvaTendenciaClick());
    EXPECT_FALSE(QFileInfo::exists(f.NomeHistorico));
    EXPECT_TRUE(t.msgs.last().startsWith(QStringLiteral("O histórico não existe mais")));

    // The channel's folder blocked by a file: the append fails, the row stays in the table.
    const QString obstaculo = t.dir.path() + QStringLiteral("/Dados/Bomba/Mancal LA");
    ASSERT_TRUE(QDir(obstaculo).removeRecursively());
    ASSERT_TRUE(escreveArquivo(obstaculo, "x"));
    EXPECT_FALSE(t.mede(44563.5, 1510, {1.1f}));
    ASSERT_TRUE(QFile::remove(obstaculo));
    t.msgs.clear();
    ASSERT_TRUE(f.BtnSalvaTendenciaClick());
    EXPECT_TRUE(t.msgs.shown().isEmpty());
    const JsonDoc doc = t.documento();
    EXPECT_EQ(doc.string(QStringLiteral("NomeConfig")), QStringLiteral("Bomba\\Bomba.CFG9"));
    EXPECT_TRUE(doc.contains(QStringLiteral("Bandas.Nivel2")));
    EXPECT_EQ(doc.root()["Data"].size(), 2u);
    EXPECT_FALSE(f.TabelaDesatualizada);

    // Once written, a document deleted again is reported again.
    ASSERT_TRUE(QFile::remove(f.NomeHistorico));
    EXPECT_FALSE(f.BtnSalvaTendenciaClick());
    EXPECT_FALSE(QFileInfo::exists(f.NomeHistorico));
}
