// The finished report grid saved as an ".xlsx" workbook and as an HTML table, each read back.
#include "files/GradeRelatorio.h"
#include "files/SaidasRelatorio.h"
#include "platform/PastaTrabalho.h"
#include "support/ArquivosTeste.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace koru;
using namespace koru::teste;

namespace {

// A small kind-2 grid: the title, a heading, a line with a formula-like name and a band name
// holding markup, and the hidden path column.
void preenche(GradeRelatorio& g)
{
    g.limpa(8, 2);
    g.titulo(QStringLiteral("10/03/2024 a 12/03/2024"));
    g.escreve(0, 2, QStringLiteral("Planta"), CorRelatorio::Azul);
    g.escreve(0, 3, QStringLiteral("=1+1"));
    g.escreve(1, 3, QStringLiteral("3,20"), CorRelatorio::Preto, 21);
    g.escreve(3, 3, QStringLiteral("2,80(<b>x</b>)"), CorRelatorio::Marrom);
    g.escreve(7, 3, QStringLiteral("Planta\\M1\\M1.CFG9"));
}

} // namespace

TEST(SaidasRelatorio, PlanilhaGuardaOsTextosSemACaminho)
{
    GradeRelatorio g;
    preenche(g);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("r.xlsx"));
    ASSERT_TRUE(escreveArquivo(arquivo, "velho"));
    QString erro;
    ASSERT_TRUE(SalvaGradeXlsx(g, arquivo, &erro)) << erro.toStdString();  // the user chose to replace it
    PastaTrabalho p;
    ASSERT_TRUE(leXlsx(arquivo, p, &erro)) << erro.toStdString();
    const auto texto = [&](int r, int c) {
        const CelulaPlanilha* cel = p.celula(0, r, c);
        return cel ? cel->texto : QStringLiteral("<none>");
    };
    EXPECT_EQ(texto(1, 1), "10/03/2024 a 12/03/2024");
    EXPECT_EQ(texto(3, 1), "Planta");
    EXPECT_EQ(texto(4, 1), "=1+1");  // a text, never a formula
    EXPECT_FALSE(p.celula(0, 4, 1)->ehData);
    EXPECT_EQ(texto(4, 2), "3,20");
    EXPECT_EQ(texto(4, 4), "2,80(<b>x</b>)");
    EXPECT_EQ(texto(4, 8), "<none>");  // the path column is the grid's own

    // A folder that does not exist: a message, and nothing claimed.
    EXPECT_FALSE(SalvaGradeXlsx(g, dir.filePath(QStringLiteral("nao/r.xlsx")), &erro));
    EXPECT_FALSE(erro.isEmpty());
}

TEST(SaidasRelatorio, HtmlEscapadoEColorido)
{
    GradeRelatorio g;
    preenche(g);
    const QString html = QString::fromUtf8(HtmlDaGrade(g));
    EXPECT_TRUE(html.contains(QStringLiteral("<td style=\"color:#800000\">2,80(&lt;b&gt;x&lt;/b&gt;)</td>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>x")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td style=\"color:#0000ff\">Planta</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>=1+1</td><td>3,20</td>")));
    EXPECT_FALSE(html.contains(QStringLiteral("M1.CFG9")));
    EXPECT_EQ(html.count(QStringLiteral("<tr>")), 4);
    EXPECT_EQ(html.count(QStringLiteral("<td")), 4 * 7);

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("r.html"));
    ASSERT_TRUE(SalvaGradeHtml(g, arquivo));
    EXPECT_EQ(leArquivo(arquivo), HtmlDaGrade(g));
}
