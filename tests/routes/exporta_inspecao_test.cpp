// "Exporta Inspeção" on real files: checklists written by the test, the workbook written, read
// back and reopened, a workbook that holds more than the export writes left as it was.
#include "RotaTeste.h"

#include "routes/ExportaInspecao.h"
#include "routes/Inspecao.h"
#include "support/ArquivosTeste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace koru {
namespace {

using teste::BaseRota;
using teste::escreveArquivo;
using teste::leArquivo;

const QByteArray kBomba = R"({
 "Tabelas": [
  {"Titulo": "Mecânica", "Linhas": [
    {"0": "Ruído", "1": 1, "2": "", "3": "0", "4": ""},
    {"0": "Vazamento", "1": 3, "2": "pinga", "3": "45358.5", "4": "Insp 1"}]}
 ]
})";

// Odd items: a formula-looking text, a condition outside 0..4, a row that is no object, a
// date with a comma.
const QByteArray kMotor = R"({
 "Tabelas": [
  {"Titulo": "Geral", "Linhas": [
    {"0": "=1+1", "1": 4, "2": "", "3": "45358,25", "4": ""},
    {"0": "Base", "1": 9, "2": "", "3": "0", "4": ""},
    "nada",
    {"0": "Pintura", "1": 2, "2": "", "3": "0", "4": ""}]},
  {"Titulo": "Elétrica", "Linhas": []}
 ]
})";

const QDateTime kAgora(QDate(2026, 12, 14), QTime(22, 27));

QString texto(const PastaTrabalho& p, int folha, int linha, int coluna)
{
    const CelulaPlanilha* c = p.celula(folha, linha, coluna);
    if (!c || (!c->ehData && c->texto.isEmpty()))  // an empty text is no cell in the file
        return QStringLiteral("<vazia>");
    return c->ehData ? QStringLiteral("<data %1>").arg(c->dia, 0, 'f', 2) : c->texto;
}

// A row of a sheet, columns de..ate, "|"-joined.
QString linha(const PastaTrabalho& p, int folha, int l, int de, int ate)
{
    QStringList r;
    for (int c = de; c <= ate; ++c)
        r << texto(p, folha, l, c);
    return r.join(QLatin1Char('|'));
}

QString resumo(const PastaTrabalho& p, int folha, int coluna)
{
    QStringList r;
    for (int l = 1; l <= 5; ++l)
        r << linha(p, folha, l, coluna, coluna + 1);
    return r.join(QLatin1Char(';'));
}

struct Exportacao {
    BaseRota b;
    QTemporaryDir planilhas;
    QStringList abertos;
    AbridorDocumento abridor = [this](const QString& c) { abertos << c; return true; };
    Exportacao() { definePastaPlanilhas(planilhas.path()); }
    ~Exportacao() { definePastaPlanilhas({}); }
    void escreve(const QString& rel, const QByteArray& dados) { ASSERT_TRUE(escreveArquivo(b.caminho(rel), dados)); }
    PastaTrabalho le(const QString& caminho)
    {
        PastaTrabalho p;
        QString erro;
        EXPECT_TRUE(leXlsx(caminho, p, &erro)) << erro.toStdString();
        return p;
    }
};

} // namespace

TEST(ExportaInspecao, SheetNameOfTheMoment)
{
    EXPECT_EQ(NomeFolhaInspecao(kAgora), QStringLiteral("14-12-2026 (22h27m)"));
    EXPECT_EQ(NomeFolhaInspecao(QDateTime(QDate(2027, 1, 2), QTime(3, 4, 59))), QStringLiteral("02-01-2027 (03h04m)"));
    EXPECT_EQ(PlanilhaDaRota(QStringLiteral("/d/Rotas/ROTA1.ROTA8")), QStringLiteral("/d/Rotas/ROTA1.xlsx"));
    EXPECT_EQ(PlanilhaDaRota(QStringLiteral("/d/a.b.ROTA8")), QStringLiteral("/d/a.b.xlsx"));
}

// Without checklists only the summary, in columns 3 and 4; one checklist fills columns 1 to 5
// with its summary in 9 and 10; two sit in 1-5 and 7-11 with the summary from 15.
TEST(ExportaInspecao, ChecklistsSideBySideWithTheCountPerCondition)
{
    Exportacao t;
    t.escreve(QStringLiteral("Planta/Bomba/Bomba.INSP1"), kBomba);
    t.escreve(QStringLiteral("Planta/Motor/Motor.INSP1"), kMotor);
    t.escreve(QStringLiteral("Planta/Velha/Velha.INSP1"), "{\"Tabelas\": [");  // does not read: skipped
    t.escreve(QStringLiteral("Planta/Vazia/Vazia.INSP1"), "{\"Versao\": 1}");  // no "Tabelas": skipped
    const QString base = t.b.base() + QLatin1Char('/');

    struct Caso {
        QStringList lista;
        int colunaResumo;
        QString resumo;
    } casos[] = {
        {{}, 3, "NÃO VERIFICADO|0;BOM|0;ACEITAVEL|0;ATENÇÃO|0;RUIM|0"},
        {{"Planta\\Bomba\\Bomba.INSP1", "Planta\\Velha\\Velha.INSP1", "Planta\\Vazia\\Vazia.INSP1", "..\\fora.INSP1"},
         9, "NÃO VERIFICADO|0;BOM|1;ACEITAVEL|0;ATENÇÃO|1;RUIM|0"},
        {{"Planta\\Bomba\\Bomba.INSP1", "Planta/Motor/Motor.INSP1"}, 15,
         "NÃO VERIFICADO|0;BOM|1;ACEITAVEL|1;ATENÇÃO|1;RUIM|1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lista.join(QLatin1Char(',')).toStdString());
        PastaTrabalho p;
        PreencheFolhaInspecao(p, base, c.lista);
        EXPECT_EQ(resumo(p, 0, c.colunaResumo), c.resumo);
        int celulas = 0;
        for (auto it = p.folha(0).celulas.cbegin(); it != p.folha(0).celulas.cend(); ++it)
            celulas += it.key().second >= c.colunaResumo ? 1 : 0;
        EXPECT_EQ(celulas, 10);  // nothing else right of the blocks
        if (c.lista.isEmpty()) {
            EXPECT_EQ(p.folha(0).celulas.size(), 10);  // only the summary
        }
    }

    PastaTrabalho p;
    PreencheFolhaInspecao(p, base, casos[2].lista);
    // The pump's block.
    EXPECT_EQ(linha(p, 0, 1, 1, 5), QStringLiteral("Planta|<vazia>|<vazia>|<vazia>|<vazia>"));
    EXPECT_EQ(texto(p, 0, 2, 1), QStringLiteral("Bomba"));
    EXPECT_EQ(texto(p, 0, 3, 1), QStringLiteral("<vazia>"));
    EXPECT_EQ(linha(p, 0, 4, 1, 5), QStringLiteral("Item|Condição|Obs.|Data|Inspetor"));
    EXPECT_EQ(texto(p, 0, 5, 1), QStringLiteral("Mecânica"));
    EXPECT_EQ(linha(p, 0, 6, 1, 5), QStringLiteral("Ruído|BOM|<vazia>|<vazia>|<vazia>"));
    EXPECT_EQ(linha(p, 0, 7, 1, 5), QStringLiteral("Vazamento|ATENÇÃO|pinga|<data 45358.50>|Insp 1"));
    EXPECT_EQ(texto(p, 0, 8, 1), QStringLiteral("<vazia>"));  // the empty row after a table
    // The motor's block: a text that looks like a formula stays a text; a condition outside
    // 0..4 and a row that is no object leave the condition empty and still take their row.
    EXPECT_EQ(linha(p, 0, 4, 7, 11), QStringLiteral("Item|Condição|Obs.|Data|Inspetor"));
    EXPECT_EQ(texto(p, 0, 5, 7), QStringLiteral("Geral"));
    EXPECT_EQ(linha(p, 0, 6, 7, 11), QStringLiteral("=1+1|RUIM|<vazia>|<data 45358.25>|<vazia>"));
    EXPECT_EQ(linha(p, 0, 7, 7, 10), QStringLiteral("Base|<vazia>|<vazia>|<vazia>"));
    EXPECT_EQ(linha(p, 0, 8, 7, 8), QStringLiteral("<vazia>|<vazia>"));
    EXPECT_EQ(linha(p, 0, 9, 7, 8), QStringLiteral("Pintura|ACEITAVEL"));
    EXPECT_EQ(texto(p, 0, 11, 7), QStringLiteral("Elétrica"));
    EXPECT_EQ(texto(p, 0, 12, 7), QStringLiteral("<vazia>"));
}

// Into the route's named workbook: made the first time, reopened and given a sheet before the
// others each time after, every earlier cell kept (dates as date cells); a sheet name already
// there leaves the new sheet its own. The file is opened for the user each time.
TEST(ExportaInspecao, TwiceIntoTheNamedWorkbookAddsASheet)
{
    Exportacao t;
    t.escreve(QStringLiteral("Planta/Bomba/Bomba.INSP1"), kBomba);
    const QString base = t.b.base() + QLatin1Char('/');
    const QStringList lista{QStringLiteral("Planta\\Bomba\\Bomba.INSP1")};
    const QString nome = PlanilhaDaRota(t.b.caminho(QStringLiteral("ROTA1.ROTA8")));

    TExportacaoInspecao r;
    ASSERT_TRUE(ExportaInspecExcel(base, lista, nome, kAgora, t.abridor, &r)) << r.erro.toStdString();
    EXPECT_EQ(r.caminho, nome);
    EXPECT_EQ(r.Conta_Condicao, (ContaCondicao{0, 1, 0, 1, 0}));
    PastaTrabalho p = t.le(nome);
    ASSERT_EQ(p.quantidadeFolhas(), 1);
    EXPECT_EQ(p.folha(0).nome, QStringLiteral("14-12-2026 (22h27m)"));

    ASSERT_TRUE(escreveArquivo(t.b.caminho(QStringLiteral("Planta/Bomba/Bomba.INSP1")),
                               QByteArray(kBomba).replace("\"1\": 3", "\"1\": 4")));
    ASSERT_TRUE(ExportaInspecExcel(base, lista, nome, kAgora.addSecs(180), t.abridor, &r)) << r.erro.toStdString();
    p = t.le(nome);
    ASSERT_EQ(p.quantidadeFolhas(), 2);
    EXPECT_EQ(p.folha(0).nome, QStringLiteral("14-12-2026 (22h30m)"));
    EXPECT_EQ(p.folha(1).nome, QStringLiteral("14-12-2026 (22h27m)"));
    EXPECT_EQ(p.indiceAtiva(), 0);
    EXPECT_EQ(linha(p, 0, 7, 1, 5), QStringLiteral("Vazamento|RUIM|pinga|<data 45358.50>|Insp 1"));
    EXPECT_EQ(linha(p, 1, 7, 1, 5), QStringLiteral("Vazamento|ATENÇÃO|pinga|<data 45358.50>|Insp 1"));
    EXPECT_EQ(resumo(p, 1, 9), QStringLiteral("NÃO VERIFICADO|0;BOM|1;ACEITAVEL|0;ATENÇÃO|1;RUIM|0"));

    // The same minute again: the name is taken, the sheet keeps its default.
    ASSERT_TRUE(ExportaInspecExcel(base, lista, nome, kAgora.addSecs(200), t.abridor, &r));
    p = t.le(nome);
    ASSERT_EQ(p.quantidadeFolhas(), 3);
    EXPECT_EQ(p.folha(0).nome, QStringLiteral("Plan1"));
    EXPECT_EQ(t.abertos, QStringList(3, nome));
    EXPECT_EQ(QDir(t.b.base()).entryList(QDir::Files | QDir::Hidden), QStringList{"ROTA1.xlsx"});
}

// Items of a damaged checklist, with a NUL, a control character or a text shaped like the
// workbook's own escapes, come back as they are in the checklist: in the new sheet and in the
// earlier one, reopened and written again.
TEST(ExportaInspecao, OddItemsSurviveTheWorkbookAndItsReopening)
{
    Exportacao t;
    t.escreve(QStringLiteral("Planta/Bomba/Bomba.INSP1"), R"({"Tabelas": [{"Titulo": "_x0041_", "Linhas": [
        {"0": "ab\u0000cd", "1": 1, "2": "a\u0001b", "3": "0", "4": "_x005F_"}]}]})");
    const QString base = t.b.base() + QLatin1Char('/');
    const QStringList lista{QStringLiteral("Planta\\Bomba\\Bomba.INSP1")};
    const QString nome = PlanilhaDaRota(t.b.caminho(QStringLiteral("ROTA1.ROTA8")));
    const QString esperada = QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd|BOM|a") + QChar(0x01)
                             + QStringLiteral("b|<vazia>|_x005F_");
    TExportacaoInspecao r;
    ASSERT_TRUE(ExportaInspecExcel(base, lista, nome, kAgora, t.abridor, &r)) << r.erro.toStdString();
    ASSERT_TRUE(ExportaInspecExcel(base, lista, nome, kAgora.addSecs(180), t.abridor, &r)) << r.erro.toStdString();
    const PastaTrabalho p = t.le(nome);
    ASSERT_EQ(p.quantidadeFolhas(), 2);
    for (int folha : {0, 1}) {
        EXPECT_EQ(texto(p, folha, 5, 1), QStringLiteral("_x0041_")) << folha;
        EXPECT_EQ(linha(p, folha, 6, 1, 5), esperada) << folha;
    }
}

// After a reset every item exports as not checked, with no observation, date or inspector.
TEST(ExportaInspecao, AfterAResetEveryItemIsNotChecked)
{
    Exportacao t;
    t.escreve(QStringLiteral("Planta/Bomba/Bomba.INSP1"), kBomba);
    ASSERT_TRUE(ZeraInspecao(t.b.caminho(QStringLiteral("Planta/Bomba/Bomba.INSP1"))));
    PastaTrabalho p;
    const ContaCondicao conta = PreencheFolhaInspecao(p, t.b.base(), {QStringLiteral("Planta\\Bomba\\Bomba.INSP1")});
    EXPECT_EQ(conta, (ContaCondicao{2, 0, 0, 0, 0}));
    EXPECT_EQ(linha(p, 0, 6, 1, 5), QStringLiteral("Ruído|NÃO VERIFICADO|<vazia>|<vazia>|<vazia>"));
    EXPECT_EQ(linha(p, 0, 7, 1, 5), QStringLiteral("Vazamento|NÃO VERIFICADO|<vazia>|<vazia>|<vazia>"));
}

// Without a name: a new workbook in the private folder, opened. The failures are said: a file
// that cannot be written, an opener that does not start (the file is there).
TEST(ExportaInspecao, UnnamedWorkbookAndFailures)
{
    Exportacao t;
    t.escreve(QStringLiteral("Planta/Bomba/Bomba.INSP1"), kBomba);
    const QStringList lista{QStringLiteral("Planta\\Bomba\\Bomba.INSP1")};
    TExportacaoInspecao r;
    ASSERT_TRUE(ExportaInspecExcel(t.b.base(), lista, QString(), kAgora, t.abridor, &r)) << r.erro.toStdString();
    EXPECT_EQ(QFileInfo(r.caminho).absolutePath(), QFileInfo(t.planilhas.path()).absoluteFilePath());
    EXPECT_EQ(t.abertos, QStringList{r.caminho});
    PastaTrabalho p = t.le(r.caminho);
    ASSERT_EQ(p.quantidadeFolhas(), 1);
    EXPECT_EQ(p.folha(0).nome, QStringLiteral("14-12-2026 (22h27m)"));
    EXPECT_EQ(texto(p, 0, 5, 1), QStringLiteral("Mecânica"));

    const QString semPasta = t.b.caminho(QStringLiteral("nao/existe/R.xlsx"));
    EXPECT_FALSE(ExportaInspecExcel(t.b.base(), lista, semPasta, kAgora, t.abridor, &r));
    EXPECT_TRUE(r.erro.contains(semPasta)) << r.erro.toStdString();

    const QString nome = t.b.caminho(QStringLiteral("R.xlsx"));
    EXPECT_FALSE(ExportaInspecExcel(t.b.base(), lista, nome, kAgora, [](const QString&) { return false; }, &r));
    EXPECT_TRUE(r.erro.contains(nome));
    EXPECT_EQ(r.caminho, nome);
    EXPECT_TRUE(QFileInfo::exists(nome));
    EXPECT_EQ(t.abertos.size(), 1);
}

// A workbook that holds anything the export does not write would lose it when written again: it
// is refused, said, and left byte for byte; the same for a file that is no workbook.
TEST(ExportaInspecao, AWorkbookHoldingAFormulaIsLeftAsItIs)
{
    Exportacao t;
    t.escreve(QStringLiteral("Planta/Bomba/Bomba.INSP1"), kBomba);
    const QString formula = t.b.caminho(QStringLiteral("ROTA1.xlsx"));
    lxw_workbook* wb = workbook_new(QFile::encodeName(formula).constData());
    worksheet_write_formula(workbook_add_worksheet(wb, nullptr), 0, 0, "=1+1", nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    const QString texto = t.b.caminho(QStringLiteral("texto.xlsx"));
    ASSERT_TRUE(escreveArquivo(texto, "não é uma planilha"));

    for (const QString& nome : {formula, texto}) {
        const QByteArray antes = leArquivo(nome);
        TExportacaoInspecao r;
        EXPECT_FALSE(ExportaInspecExcel(t.b.base(), {QStringLiteral("Planta\\Bomba\\Bomba.INSP1")}, nome, kAgora,
                                        t.abridor, &r));
        EXPECT_TRUE(r.erro.startsWith(QStringLiteral("Erro ao abrir o Excel\n"))) << r.erro.toStdString();
        EXPECT_TRUE(r.erro.contains(nome));
        EXPECT_EQ(leArquivo(nome), antes);
    }
    EXPECT_TRUE(t.abertos.isEmpty());
    EXPECT_EQ(QDir(t.b.base()).entryList(QDir::Files | QDir::Hidden), (QStringList{"ROTA1.xlsx", "texto.xlsx"}));
}

} // namespace koru
