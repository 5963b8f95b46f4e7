#include "platform/PastaTrabalho.h"

#include "support/ArquivosTeste.h"
#include "support/PacoteZip.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <sys/stat.h>
#include <xlsxwriter.h>

#include <functional>

using namespace koru;

namespace {

QStringList nomes(const PastaTrabalho& p)
{
    QStringList r;
    for (int i = 0; i < p.quantidadeFolhas(); ++i)
        r << p.folha(i).nome;
    return r;
}

QString texto(const PastaTrabalho& p, int folha, int linha, int coluna)
{
    const CelulaPlanilha* c = p.celula(folha, linha, coluna);
    return c && !c->ehData ? c->texto : QStringLiteral("<nada>");
}

} // namespace

// A new sheet goes before the active one and becomes active, as each machine of an export
// gets its own sheet; the file keeps order, names, the active sheet and every cell.
TEST(PastaTrabalho, SheetsCellsAndActiveSheetSurviveTheFile)
{
    PastaTrabalho p;
    ASSERT_TRUE(p.texto(1, 1, QStringLiteral("Planta")));
    ASSERT_TRUE(p.data(2, 1, 45358.37850694444));
    p.adicionaFolha();
    ASSERT_TRUE(p.texto(1, 1, QStringLiteral("Ru\u00EDdo")));
    ASSERT_TRUE(p.texto(3, 2, QStringLiteral("=1+1")));  // a text, never a formula
    ASSERT_TRUE(p.texto(5, 28, QStringLiteral("  espaços  ")));
    p.adicionaFolha();  // the active empty one, the second machine's, the first's
    EXPECT_EQ(nomes(p), (QStringList{"Plan3", "Plan2", "Plan1"}));
    EXPECT_EQ(p.indiceAtiva(), 0);
    EXPECT_FALSE(p.texto(0, 1, "x"));
    EXPECT_FALSE(p.texto(1, PastaTrabalho::MaxColunas + 1, "x"));
    EXPECT_FALSE(p.texto(1, 1, QString(PastaTrabalho::MaxTexto + 1, 'a')));
    EXPECT_EQ(p.folha(0).celulas.size(), 0);

    QTemporaryDir dir;
    const QString arq = dir.filePath("Respostas.xlsx");
    QString erro;
    ASSERT_TRUE(salvaXlsx(p, arq, false, &erro)) << erro.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Respostas.xlsx"});

    PastaTrabalho lida;
    lida.adicionaFolha();
    ASSERT_TRUE(leXlsx(arq, lida, &erro)) << erro.toStdString();
    EXPECT_EQ(nomes(lida), (QStringList{"Plan3", "Plan2", "Plan1"}));
    EXPECT_EQ(lida.indiceAtiva(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lida.folha(i).celulas, p.folha(i).celulas) << i;
    EXPECT_EQ(texto(lida, 1, 3, 2), QStringLiteral("=1+1"));
    const CelulaPlanilha* d = lida.celula(2, 2, 1);
    ASSERT_TRUE(d && d->ehData);
    EXPECT_DOUBLE_EQ(d->dia, 45358.37850694444);

    // The active sheet need not be the first.
    PastaTrabalho q;
    q.adicionaFolha();
    ASSERT_TRUE(q.nomeiaFolha(1, QStringLiteral("14-12-2026 (22h27m)")));
    q.substitui({q.folha(0), q.folha(1)}, 1);
    ASSERT_TRUE(salvaXlsx(q, dir.filePath("q.xlsx")));
    ASSERT_TRUE(leXlsx(dir.filePath("q.xlsx"), lida));
    EXPECT_EQ(nomes(lida), (QStringList{"Plan2", "14-12-2026 (22h27m)"}));
    EXPECT_EQ(lida.indiceAtiva(), 1);
}

TEST(PastaTrabalho, SheetNamesFollowTheSpreadsheetRules)
{
    PastaTrabalho p;
    p.adicionaFolha();
    struct Caso { QString nome; bool aceito; } casos[] = {
        {QString(31, 'a'), true}, {QString(32, 'a'), false}, {"", false}, {"a/b", false},
        {"a[1]", false}, {"x:y", false}, {"'a", false}, {"a'b", true}, {"PLAN1", false},
        {"Plan2", true},  // its own name
    };
    for (const Caso& c : casos) {
        QString erro;
        EXPECT_EQ(p.nomeiaFolha(0, c.nome, &erro), c.aceito) << c.nome.toStdString();
        EXPECT_EQ(erro.isEmpty(), c.aceito) << c.nome.toStdString();
    }
    EXPECT_FALSE(p.nomeiaFolha(5, "x"));
}

// Saving never replaces a file unless asked, leaves nothing behind when it fails, and a file
// that is not a workbook reads as an error with its path.
TEST(PastaTrabalho, FailuresAreReportedAndLeaveNothingBehind)
{
    QTemporaryDir dir;
    const QString arq = dir.filePath("a.xlsx");
    ASSERT_TRUE(teste::escreveArquivo(arq, "antigo"));
    PastaTrabalho p;
    p.texto(1, 1, "novo");
    QString erro;
    EXPECT_FALSE(salvaXlsx(p, arq, false, &erro));
    EXPECT_TRUE(erro.contains(arq));
    EXPECT_EQ(teste::leArquivo(arq), QByteArray("antigo"));

    PastaTrabalho lida;
    EXPECT_FALSE(leXlsx(arq, lida, &erro));
    EXPECT_TRUE(erro.contains(arq));
    EXPECT_FALSE(leXlsx(dir.filePath("falta.xlsx"), lida, &erro));
    EXPECT_EQ(nomes(lida), QStringList{"Plan1"});  // untouched

    ASSERT_TRUE(salvaXlsx(p, arq, true, &erro)) << erro.toStdString();
    ASSERT_TRUE(leXlsx(arq, lida));
    EXPECT_EQ(texto(lida, 0, 1, 1), QStringLiteral("novo"));

    EXPECT_FALSE(salvaXlsx(p, dir.filePath("nao/existe.xlsx"), false, &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.xlsx"});
}

// The format turns "_x" + four hex digits + "_" into a character: texts come back as typed,
// through the file and through any reader. A run of that shape in the text is written with its
// "_" escaped, control characters (a NUL included) as the library itself spells them, and the
// reader turns every escape back into its character.
TEST(PastaTrabalho, TextsReadBackAsTyped)
{
    const QChar nul(u'\0'), um(0x01);
    struct Caso { QString texto; QByteArray escrito; QString lido = texto; } casos[] = {
        {"_x0041_", "_x005F_x0041_"},
        {"_x0041_x0042_", "_x005F_x0041_x005F_x0042_"},  // escapes that share their "_"
        {"__x00aF__", "__x005F_x00aF__"},
        {"_x005F_", "_x005F_x005F_"},
        {"_x0041" + QString(um), "_x005F_x0041_x0001_"},  // closed by the next character's escape
        {"_x0041" + QString(nul), "_x005F_x0041_x0000_"},
        {"ab" + QString(nul) + "cd", "ab_x0000_cd"},
        {QString(nul), "_x0000_"},
        {"a" + QString(um) + "b\x1f" "c\rd", "a_x0001_b_x001F_c_x000D_d"},
        {"a\tb\nc", "a\tb\nc"},
        {"_x12G4_ _X0041_ _x0041 x0041_", "_x12G4_ _X0041_ _x0041 x0041_"},  // not the format's escapes
        {"_xD83D_", "_x005F_xD83D_"},
        {"a" + QString(QChar(0xD800)) + "b" + QString(QChar(0xDC00)) + "c" + QString(QChar(0xFFFE)) + QString(QChar(0xFFFF)),
         "abc", "abc"},  // half pairs and non-characters dropped
        {QString::fromUtf8("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80"},  // a whole pair kept
    };
    PastaTrabalho p;
    for (int i = 0; i < int(std::size(casos)); ++i)
        ASSERT_TRUE(p.texto(i + 1, 1, casos[i].texto));
    QTemporaryDir dir;
    const QString arq = dir.filePath("t.xlsx");
    QString erro;
    ASSERT_TRUE(salvaXlsx(p, arq, false, &erro)) << erro.toStdString();

    QByteArray compartilhados;
    for (const teste::EntradaPacote& e : teste::entradasPacote(arq))
        if (e.nome == u"xl/sharedStrings.xml")
            compartilhados = e.dados;
    for (const Caso& c : casos)
        EXPECT_TRUE(compartilhados.contains("<t>" + c.escrito + "</t>")
                    || compartilhados.contains("<t xml:space=\"preserve\">" + c.escrito + "</t>"))
            << c.escrito.toStdString();
    QXmlStreamReader xml(compartilhados);
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    for (auto le : {&leXlsx, &reabreXlsx}) {
        PastaTrabalho lida;
        ASSERT_TRUE(le(arq, lida, &erro)) << erro.toStdString();
        for (int i = 0; i < int(std::size(casos)); ++i)
            EXPECT_EQ(texto(lida, 0, i + 1, 1), casos[i].lido) << casos[i].escrito.toStdString();
    }

    // A workbook the library wrote by itself: its escapes of control characters read back too.
    const QString deFora = dir.filePath("fora.xlsx");
    lxw_workbook* wb = workbook_new(QFile::encodeName(deFora).constData());
    worksheet_write_string(workbook_add_worksheet(wb, nullptr), 0, 0, "a\x01" "b\rc", nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    PastaTrabalho lida;
    ASSERT_TRUE(leXlsx(deFora, lida));
    EXPECT_EQ(texto(lida, 0, 1, 1), "a" + QString(um) + "b\rc");
}

// Reopened to be written again, a workbook of ours comes back whole; one holding anything else
// (it would be lost) is refused with its path and the workbook in memory stays as it was.
TEST(PastaTrabalho, ReopensOnlyWhatItWrites)
{
    QTemporaryDir dir;
    PastaTrabalho p;
    p.texto(1, 1, QStringLiteral("=1+1"));
    p.data(2, 3, 45358.5);
    p.adicionaFolha();  // empty, active
    const QString nossa = dir.filePath("nossa.xlsx");
    ASSERT_TRUE(salvaXlsx(p, nossa));
    PastaTrabalho lida;
    QString erro;
    ASSERT_TRUE(reabreXlsx(nossa, lida, &erro)) << erro.toStdString();
    EXPECT_EQ(nomes(lida), (QStringList{"Plan2", "Plan1"}));
    EXPECT_EQ(lida.folha(1).celulas, p.folha(1).celulas);
    EXPECT_EQ(lida.indiceAtiva(), 0);

    struct Caso {
        const char* nome;
        std::function<void(lxw_workbook*, lxw_worksheet*)> faz;
    } casos[] = {
        {"formula", [](lxw_workbook*, lxw_worksheet* ws) { worksheet_write_formula(ws, 0, 0, "=1+1", nullptr); }},
        {"negrito", [](lxw_workbook* wb, lxw_worksheet* ws) {
             lxw_format* f = workbook_add_format(wb);
             format_set_bold(f);
             worksheet_write_string(ws, 0, 0, "x", f);
         }},
        {"outra data", [](lxw_workbook* wb, lxw_worksheet* ws) {
             lxw_format* f = workbook_add_format(wb);
             format_set_num_format(f, "yyyy-mm-dd");
             worksheet_write_number(ws, 0, 0, 45358.5, f);
         }},
        {"mescla", [](lxw_workbook*, lxw_worksheet* ws) { worksheet_merge_range(ws, 0, 0, 1, 1, "x", nullptr); }},
        {"numero", [](lxw_workbook*, lxw_worksheet* ws) { worksheet_write_number(ws, 0, 0, 3.5, nullptr); }},
        {"comentario", [](lxw_workbook*, lxw_worksheet* ws) { worksheet_write_comment(ws, 0, 0, "nota"); }},
        {"largura", [](lxw_workbook*, lxw_worksheet* ws) { worksheet_set_column(ws, 0, 0, 30, nullptr); }},
        {"altura", [](lxw_workbook*, lxw_worksheet* ws) { worksheet_set_row(ws, 5, 30, nullptr); }},
        {"oculta", [](lxw_workbook* wb, lxw_worksheet*) { worksheet_hide(workbook_add_worksheet(wb, "Oculta")); }},
        {"nomes", [](lxw_workbook* wb, lxw_worksheet*) { workbook_define_name(wb, "Taxa", "=Sheet1!$A$1"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString nome = dir.filePath(QString::fromLatin1(c.nome) + QStringLiteral(".xlsx"));
        lxw_workbook* wb = workbook_new(QFile::encodeName(nome).constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        worksheet_write_string(ws, 5, 5, "antes", nullptr);
        c.faz(wb, ws);
        ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
        PastaTrabalho outra;
        ASSERT_TRUE(leXlsx(nome, outra));  // still shown by the plain reader
        EXPECT_FALSE(reabreXlsx(nome, lida, &erro));
        EXPECT_TRUE(erro.contains(nome));
        EXPECT_EQ(nomes(lida), (QStringList{"Plan2", "Plan1"}));
    }
    EXPECT_FALSE(reabreXlsx(dir.filePath("falta.xlsx"), lida, &erro));
}

// Presented workbooks go to a private folder under names never reused; the opener gets the
// file, and a failing opener is reported with the file kept.
TEST(PastaTrabalho, PresentedInAPrivateFolderAndOpened)
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath("Planilhas");
    QDir().mkpath(pasta);
    ::chmod(QFile::encodeName(pasta).constData(), 0755);
    definePastaPlanilhas(pasta);
    QStringList abertos;
    auto abridor = [&](const QString& c) { abertos << c; return true; };
    PastaTrabalho p;
    p.texto(1, 1, "x");
    QString caminho, erro;
    ASSERT_TRUE(apresentaPastaTrabalho(p, "Respostas", abridor, &caminho, &erro)) << erro.toStdString();
    EXPECT_EQ(caminho, pasta + "/Respostas.xlsx");
    ASSERT_TRUE(apresentaPastaTrabalho(p, "Respostas", abridor, &caminho));
    EXPECT_EQ(caminho, pasta + "/Respostas (2).xlsx");
    ASSERT_TRUE(apresentaPastaTrabalho(p, "../fora", abridor, &caminho));  // an unsafe name
    EXPECT_EQ(QFileInfo(caminho).absolutePath(), pasta);
    EXPECT_EQ(abertos.size(), 3);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(pasta).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    EXPECT_FALSE(apresentaPastaTrabalho(p, "R", [](const QString&) { return false; }, &caminho, &erro));
    EXPECT_TRUE(QFileInfo::exists(caminho));
    EXPECT_TRUE(erro.contains(caminho));
    definePastaPlanilhas({});
}
