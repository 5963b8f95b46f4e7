// The trend document written from the tables without building it, and the document the frame
// holds between saves: the same bytes as the document writer, one write per tab in the save of
// all tabs, and a file changed by anyone else read again.
#include "FakesFrame.h"

#include "core/Geral.h"
#include "frame/DocumentoTendencia.h"
#include "frame/EscritaTendencia.h"
#include "platform/FormatSettings.h"
#include "platform/JsonDoc.h"
#include "support/ArquivosPequenos.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>


using namespace koru;
using namespace koru::teste;

namespace {

// ---- The writers as they were, on the document object: the reference of the bytes ----------

// A row cut to the elements it was read with (n < 0: the whole row).
void corta(Json& linha, int n)
{
    if (n >= 0 && size_t(n) < linha.size())
        linha.erase(linha.begin() + n, linha.end());
}

// The rewrite of "Data", "Bode" and "Bandas" from the tables.
QByteArray reescritaDeReferencia(const TFrameSinal& f)
{
    JsonDoc doc;
    EXPECT_EQ(CarregaTendencia(f.NomeHistorico, doc), TEstadoTendencia::Lido);
    Json dados = Json::array(), bode = Json::array();
    const TGrade& t = f.TabTendencia;
    for (int r = t.RowCount() - 2; r >= LinhaDadosTendencia; --r) {
        const double dia = f.Get_Data_Tend(r);
        if (dia <= 0) {
            dados.push_back(Json::array());
            bode.push_back(Json::array());
            continue;
        }
        const Json data = jsonTexto(FloatToStr(dia));
        Json linha = Json::array({data, t.Marcado(1, r), jsonTexto(t.Cells(2, r)), jsonTexto(t.Cells(3, r))});
        const bool guardados = t.TemGuardados(r);
        for (int j = 0; j < NumeroBandas; ++j)
            linha.push_back(jsonTexto(guardados ? t.Guardado(r, j) : t.Cells(4 + j, r)));
        corta(linha, t.Elementos(r));
        dados.push_back(std::move(linha));
        Json b = Json::array({data});
        for (int c = 2; c < ColunasBode; ++c)
            b.push_back(jsonTexto(f.TabBode.Cells(c, r - 9)));
        corta(b, f.TabBode.Elementos(r - 9));
        bode.push_back(std::move(b));
    }
    doc.put(QStringLiteral("Data"), std::move(dados));
    doc.put(QStringLiteral("Bode"), std::move(bode));
    PoeBandas(doc, f.Alarme);
    return doc.toBytes();
}

// The append of the measurement in Dados to the document as it stands.
QByteArray anexoDeReferencia(const TFrameSinal& f)
{
    JsonDoc doc;
    EXPECT_NE(CarregaTendencia(f.NomeHistorico, doc), TEstadoTendencia::Ilegivel);
    const TDados& d = f.Dados;
    const Json data = jsonTexto(FloatToStr(d.DataHora));
    Json linha = Json::array({data, true, jsonTexto(FormataValor(d.RPM)), jsonTexto(FormataValor(d.Temperatura))});
    for (float v : d.Bandas)
        linha.push_back(jsonTexto(FormataValor(v)));
    Json bode = Json::array({data, jsonTexto(FormataValor(d.RPM))});
    for (float v : d.Bode)
        bode.push_back(jsonTexto(FormataValor(v)));
    doc.put(QStringLiteral("Data[]"), std::move(linha));
    doc.put(QStringLiteral("Bode[]"), std::move(bode));
    return doc.toBytes();
}

// ---- Fixture ------------------------------------------------------------------------------

QByteArray le(const QString& nome)
{
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escreve(const QString& nome, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(nome).path());
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A set-up "V 1kHz 8k" of channel "Mancal LA" with a band named in Portuguese.
struct Escrita : FrameTeste {
    QTemporaryDir dir;
    ScriptedMessages msgs;

    Escrita()
    {
        principal.diretorioBase = dir.path() + QStringLiteral("/Dados/");
        principal.diretorioDados = dir.path() + QStringLiteral("/Dados/Bomba");
        canal.nome = QStringLiteral("Mancal LA");
        frame->SetNorma();
        frame->MontaNome();
        frame->Alarme.Nome[3] = QStringLiteral("Engrenamento ação");
        frame->Alarme.Ativo[3] = true;
        frame->Alarme.Nivel1[3] = 1.5f;
        frame->Alarme.Nivel2[3] = 3;
    }
    void mede(double data, float v)
    {
        TDados& d = frame->Dados;
        d.DataHora = data;
        d.RPM = 1780;
        d.Temperatura = 41.5f;
        for (size_t j = 0; j < d.Bandas.size(); ++j)
            d.Bandas[j] = v + 0.25f * float(j);
        d.Bode = {0.5f, 0.25f, 0, 0, 0.125f};
    }
};

// A document with all a history may hold: a member unknown to us before the rows and one
// after them, an object unknown inside the band set, an empty row, a short row, an unchecked
// row, a date kept as date-time text, texts with letters outside ASCII and a slash, a Bode row
// missing for one measurement. Numbers with the separator `sep`.
QByteArray documentoVariado(QChar sep)
{
    const QString dataTexto = DateTimeToStr(dataHoraParaNumero(QDate(2020, 12, 15), QTime(10, 30)));
    QString s = QStringLiteral(R"({
 "Origem": {"Programa": "Coletor \u00e9 antigo", "Lista": [1, 2.5, true, null, {}]},
 "Data": [
  [],
  ["44562#4375", true, "1500#00", "40#00", "1#50", "2#75", "1#83", "0#00", "", "0#10", "0#20", "0#30", "0#40", "0#50", "0#60", "0#70", "0#80", "0#90", "1#00"],
  ["44563#5", true, "1500#00"],
  ["44931#4270833333", true, "1500#00", "40#00", "1#50", "2#75", "1#83", "0#00", "0#10", "0#20", "0#30", "0#40", "0#50", "0#60", "0#70", "0#80", "0#90", "1#00", "1#10"],
  ["45123#9999999999", true, "1500#00", "40#00", "1#50", "2#75", "1#83", "0#00", "0#10", "0#20", "0#30", "0#40", "0#50", "0#60", "0#70", "0#80", "0#90", "1#00", "1#10"],
  ["44000#1", true, "1500#00", "40#00", "1#50", "2#75", "1#83", "0#00", "0#10", "0#20", "0#30", "0#40", "0#50", "0#60", "0#70", "0#80", "0#90", "1#00", "1#10"],
  ["44564#25", false, "1490#00", "39#00", "1#40", "2#70", "1#93", "0#50", "0#11", "0#21", "0#31", "0#41", "0#51", "0#61", "0#71", "0#81", "0#91", "1#01", "1#11"],
  ["%1", true, "1510#00", "n\u00e3o/medido", "1#60", "2#80", "1#75", "0#60", "0#12", "0#22", "0#32", "0#42", "0#52", "0#62", "0#72", "0#82", "0#92", "1#02", "1#12"]
 ],
 "Bode": [
  ["44562#4375", "1500#00", "0#10", "0#20", "0#30", "0#40", "0#50"],
  ["44564#25", "1490#00", "0#11", "0#21", "0#31", "0#41", "0#51"],
  ["%1", "1510#00", "0#12", "0#22", "0#32", "0#42", "0#52"]
 ],
 "NomeConfig": "Bomba\\Bomba.CFG9",
 "Bandas": {"Nome": ["RMS"], "Cor": [255, 0], "Nivel1": ["1#00"]},
 "Zeta": "fim \u00e7"
})")
                    .arg(dataTexto);
    s.replace(QLatin1Char('#'), sep);
    return s.toUtf8();
}

// A long history as years of appends and other writers leave it: n rows, with empty rows, dates
// kept as date-time texts, rows without their Bode row, short rows, unchecked rows, user bands
// with names outside ASCII. Numbers with the separator `sep`.
QByteArray historicoLongo(int n, QChar sep)
{
    const auto num = [sep](double v, int casas = 2) { return jsonTexto(QString::number(v, 'f', casas).replace(QLatin1Char('.'), sep)); };
    Json dados = Json::array(), bode = Json::array();
    for (int i = 0; i < n; ++i) {
        if (i % 97 == 13) {
            dados.push_back(Json::array());
            continue;
        }
        const double dia = 44000.0 + i * 0.25 + 0.0001 * (i % 7);
        const Json data = i % 113 == 5 ? jsonTexto(DateTimeToStr(dia)) : num(dia, 10);
        Json l = Json::array({data, i % 31 != 3, num(1500 + i % 41), num(20 + i % 9)});
        for (int j = 0; j < NumeroBandas; ++j)
            l.push_back(num(0.5 + 0.1 * j + 0.01 * ((i * (j + 3)) % 97)));
        corta(l, i % 211 == 17 ? 3 : -1);
        dados.push_back(std::move(l));
        if (i % 59 != 7)
            bode.push_back(Json::array({data, num(1500 + i % 41), num(0.1), num(0.2), num(0.3), num(0.4), num(0.5)}));
    }
    JsonDoc doc;
    doc.put(QStringLiteral("NomeConfig"), jsonTexto(QStringLiteral("Bomba\\Bomba.CFG9")));
    doc.put(QStringLiteral("Data"), std::move(dados));
    doc.put(QStringLiteral("Bode"), std::move(bode));
    doc.put(QStringLiteral("Bandas.Nome"), Json::array({"RMS", "Pico", "Fator de Crista", jsonTexto(QStringLiteral("Engrenamento ação"))}));
    return doc.toBytes();
}

} // namespace

// Under either decimal separator: the rewrite from the tables, an append after it (written from
// the tables) and the first append after a read give the bytes of the document writer; members
// unknown to us stay where they were.
TEST(EscritaTendencia, MesmosBytesQueOEscritorDoDocumento)
{
    for (const QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
        SCOPED_TRACE(QString(sep).toStdString());
        FormatSettingsScope formato(sep, QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss"));
        Escrita t;
        TFrameSinal& f = *t.frame;
        escreve(f.NomeHistorico, documentoVariado(sep));
        f.AbreHistorico();
        ASSERT_EQ(f.LinhasDadosTendencia(), 7);
        // A row whose date cell lost its date is written as an empty row.
        f.TabTendencia.SetCells(0, 12, QStringLiteral("sem data"));
        f.TabTendencia.SetData(12, 0);

        QByteArray esperado = reescritaDeReferencia(f);
        ASSERT_TRUE(f.BtnSalvaTendenciaClick());
        ASSERT_EQ(le(f.NomeHistorico), esperado);
        EXPECT_TRUE(esperado.contains("\"Origem\": {")) << esperado.left(200).constData();
        EXPECT_TRUE(esperado.contains("\"Cor\": [")) << esperado.constData();

        // The document now holds the tables' rows: the append writes it from them.
        t.mede(45000.5, 1.25f);
        esperado = anexoDeReferencia(f);
        ASSERT_TRUE(f.SalvaLinhaHistorico());
        ASSERT_EQ(le(f.NomeHistorico), esperado);

        // Read again: the first append compares the file with the tables, and appends the same.
        f.AbreHistorico();
        t.mede(45001.25, 2.5f);
        esperado = anexoDeReferencia(f);
        ASSERT_TRUE(f.SalvaLinhaHistorico());
        ASSERT_EQ(le(f.NomeHistorico), esperado);

        // A document whose rows the tables do not hold as they are (an empty row, rows out of
        // order) takes the append as it stands.
        escreve(f.NomeHistorico, documentoVariado(sep));
        f.AbreHistorico();
        t.mede(45002.5, 0.5f);
        esperado = anexoDeReferencia(f);
        ASSERT_TRUE(f.SalvaLinhaHistorico());
        EXPECT_EQ(le(f.NomeHistorico), esperado);
    }
}

// A history of 5,000 rows under either decimal separator: the first append after a read, as it
// stands and after a rewrite, and the save of all tabs give the bytes of the document writer.
TEST(EscritaTendencia, HistoricoLongoComOsBytesDoEscritor)
{
    for (const QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
        SCOPED_TRACE(QString(sep).toStdString());
        FormatSettingsScope formato(sep, QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss"));
        Escrita t;
        TFrameSinal& f = *t.frame;
        t.configura(39, 4, 0, 1);
        f.MontaNome();
        const QByteArray longo = historicoLongo(5000, sep);

        // Rows the tables do not hold as they are: the append goes to the document as it stands.
        escreve(f.NomeHistorico, longo);
        f.AbreHistorico();
        ASSERT_EQ(f.LinhasDadosTendencia(), 5000 - 52);
        t.mede(46000.5, 1.25f);
        QByteArray esperado = anexoDeReferencia(f);
        ASSERT_TRUE(f.SalvaLinhaHistorico());
        ASSERT_EQ(le(f.NomeHistorico), esperado);

        // The save of all tabs after a read: the measurement with the tables' rows.
        escreve(f.NomeHistorico, longo);
        f.AbreHistorico();
        t.adquire({linhaColetor(cosseno(1024, 400, 51.2))});
        f.Dados.DataHora = 46001.5;
        f.MontaNome();
        ASSERT_TRUE(f.SalvaSinalETendencia());
        esperado = reescritaDeReferencia(f);
        ASSERT_EQ(le(f.NomeHistorico), esperado);

        // Read again, the tables hold the file's rows: the append writes it from them.
        f.AbreHistorico();
        t.mede(46002.5, 2.5f);
        esperado = anexoDeReferencia(f);
        ASSERT_TRUE(f.SalvaLinhaHistorico());
        ASSERT_EQ(le(f.NomeHistorico), esperado);
    }
}

// The save of every tab writes its measurement and the trend document once, with the bytes of
// the save of the measurement followed by the rewrite.
TEST(EscritaTendencia, SalvarTodosEscreveUmaVez)
{
    FormatSettingsScope virgula(QLatin1Char(','));
    Escrita a, b;
    for (Escrita* t : {&a, &b}) {
        t->configura(39, 4, 0, 1);
        t->frame->MontaNome();
        escreve(t->frame->NomeHistorico, documentoVariado(QLatin1Char(',')));
        t->frame->AbreHistorico();
        t->adquire({linhaColetor(cosseno(1024, 400, 51.2))});
        t->frame->Dados.DataHora = 45100.5;
        t->frame->MontaNome();
        // A change of the tables that is not yet in the document.
        t->frame->TabTendencia.SetMarcado(1, 16, false);
    }
    ASSERT_TRUE(a.frame->ButtonSalvarSinalClick());
    ASSERT_TRUE(a.frame->BtnSalvaTendenciaClick());

    ASSERT_TRUE(b.frame->SalvaSinalETendencia());
    EXPECT_EQ(le(b.frame->NomeHistorico), le(a.frame->NomeHistorico));
    EXPECT_TRUE(QFileInfo::exists(b.frame->NomeArquivoSinal));
    EXPECT_FALSE(b.frame->TabelaDesatualizada);
    EXPECT_FALSE(b.frame->BtnSalvaTendencia.Enabled);

    // A second rewrite with nothing changed writes the same bytes.
    const QByteArray uma = le(b.frame->NomeHistorico);
    ASSERT_TRUE(b.frame->BtnSalvaTendenciaClick());
    EXPECT_EQ(le(b.frame->NomeHistorico), uma);
}

// A document written by anyone else after the frame's last save (saved through a temporary
// file, or changed in place with the same size) is read again before the next write: what the
// other wrote stays.
TEST(EscritaTendencia, DocumentoMudadoPorOutroELidoDeNovo)
{
    FormatSettingsScope virgula(QLatin1Char(','));
    Escrita t;
    TFrameSinal& f = *t.frame;
    t.mede(45000.5, 1);
    ASSERT_TRUE(f.SalvaLinhaHistorico());
    ASSERT_TRUE(f.BtnSalvaTendenciaClick());

    // Another writer's atomic save: a new file under the name.
    JsonDoc doc;
    ASSERT_TRUE(doc.load(f.NomeHistorico));
    doc.put(QStringLiteral("NomeConfig"), "Bomba\\Outra.CFG9");
    ASSERT_TRUE(doc.save(f.NomeHistorico));
    t.mede(45001.5, 2);
    ASSERT_TRUE(f.SalvaLinhaHistorico());
    JsonDoc lido;
    ASSERT_TRUE(lido.load(f.NomeHistorico));
    EXPECT_EQ(lido.string(QStringLiteral("NomeConfig")), QStringLiteral("Bomba\\Outra.CFG9"));
    EXPECT_EQ(lido.root()["Data"].size(), 2u);

    // The same file rewritten in place with as many bytes: only its time tells.
    QByteArray bytes = le(f.NomeHistorico);
    const qsizetype i = bytes.indexOf("Outra");
    ASSERT_GE(i, 0);
    bytes.replace(i, 5, "Nova!");
    {
        QFile arquivo(f.NomeHistorico);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
        arquivo.write(bytes);
    }
    ASSERT_TRUE(f.BtnSalvaTendenciaClick());
    ASSERT_TRUE(lido.load(f.NomeHistorico));
    EXPECT_EQ(lido.string(QStringLiteral("NomeConfig")), QStringLiteral("Bomba\\Nova!.CFG9"));
    EXPECT_EQ(lido.root()["Data"].size(), 2u);
}

namespace {

// The rows as the reader takes them, compared by date and elements.
void mesmasLinhas(const std::vector<TLinhaDocumento>& a, const std::vector<TLinhaDocumento>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].Data, b[i].Data) << i;
        EXPECT_EQ(a[i].Campos, b[i].Campos) << i;
    }
}

// The newest n rows the reader takes from the file, and its band set.
void comoOArquivo(const TFrameSinal& f, const Json& recente, size_t n)
{
    JsonDoc arquivo;
    ASSERT_EQ(CarregaTendencia(f.NomeHistorico, arquivo), TEstadoTendencia::Lido);
    std::vector<TLinhaDocumento> todas = LinhasTendencia(arquivo, "Data");
    todas.erase(todas.begin(), todas.end() - std::ptrdiff_t(std::min(n, todas.size())));
    mesmasLinhas(UltimasLinhasTendencia(JsonDoc(recente), "Data", n), todas);
    ASSERT_NE(membro(recente, "Bandas"), nullptr);
    EXPECT_EQ(*membro(recente, "Bandas"), *membro(arquivo.root(), "Bandas"));
}

} // namespace

// The newest rows of a document picked without reading all of it: rows out of date order, of
// the same date, empty, short, or with no date the reader takes.
TEST(EscritaTendencia, UltimasLinhasComoALeituraToda)
{
    FormatSettingsScope formato(QLatin1Char(','), QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss"));
    JsonDoc doc;
    ASSERT_TRUE(doc.parse(documentoVariado(QLatin1Char(','))));
    Json& dados = doc.root()["Data"];
    dados.push_back(Json::array({"39000,5", true}));
    dados.push_back(Json::array({"44931,4270833333", false, "1"}));
    dados.push_back(Json::array({44564.25, true, "2"}));
    const std::vector<TLinhaDocumento> todas = LinhasTendencia(doc, "Data");
    ASSERT_EQ(todas.size(), 9u);
    for (const size_t n : {size_t(0), size_t(1), size_t(4), size_t(8), size_t(20)}) {
        SCOPED_TRACE(n);
        mesmasLinhas(UltimasLinhasTendencia(doc, "Data", n),
                     std::vector<TLinhaDocumento>(todas.end() - std::ptrdiff_t(std::min(n, todas.size())), todas.end()));
    }
    EXPECT_TRUE(UltimasLinhasTendencia(JsonDoc(), "Data", 4).empty());
}

// The band set and newest rows of a document just written come from what the frame holds, as
// the file has them; whenever the file may differ from the tables there are none.
TEST(EscritaTendencia, RecenteDoQueOFrameEscreveu)
{
    for (const QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
        SCOPED_TRACE(QString(sep).toStdString());
        FormatSettingsScope formato(sep, QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss"));
        Escrita t;
        TFrameSinal& f = *t.frame;
        escreve(f.NomeHistorico, documentoVariado(sep));
        f.AbreHistorico();
        // Read, not written: the file is not known to hold the tables' rows.
        EXPECT_FALSE(f.TendenciaRecente(4));
        // The newest row loses its date (written as an empty row); two rows of one date.
        f.TabTendencia.SetCells(0, 11, QString());
        f.TabTendencia.SetData(11, 0);
        f.TabTendencia.SetData(13, f.TabTendencia.Data(12));
        ASSERT_TRUE(f.BtnSalvaTendenciaClick());
        for (const size_t n : {size_t(1), size_t(4), size_t(10)}) {
            SCOPED_TRACE(n);
            const std::optional<Json> r = f.TendenciaRecente(n);
            ASSERT_TRUE(r);
            comoOArquivo(f, *r, n);
        }
        // An append written from the tables.
        t.mede(45000.5, 1.25f);
        ASSERT_TRUE(f.SalvaLinhaHistorico());
        ASSERT_TRUE(f.TendenciaRecente(4));
        comoOArquivo(f, *f.TendenciaRecente(4), 4);

        // Tables changed since, another format, another file: none.
        f.TabTendencia.SetMarcado(1, 12, false);
        EXPECT_FALSE(f.TendenciaRecente(4));
        ASSERT_TRUE(f.BtnSalvaTendenciaClick());
        ASSERT_TRUE(f.TendenciaRecente(4));
        {
            FormatSettingsScope outro(sep == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','),
                                      QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss"));
            EXPECT_FALSE(f.TendenciaRecente(4));
        }
        escreve(f.NomeHistorico, le(f.NomeHistorico) + ' ');
        EXPECT_FALSE(f.TendenciaRecente(4));

        // Dates out of order in the table: the file's order is not the reader's.
        ASSERT_TRUE(f.BtnSalvaTendenciaClick());
        f.TabTendencia.SetData(14, 46000);
        ASSERT_TRUE(f.BtnSalvaTendenciaClick());
        EXPECT_FALSE(f.TendenciaRecente(4));
    }
}
