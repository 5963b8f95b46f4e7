#include "platform/PlanilhaOds.h"

#include "platform/FormatSettings.h"
#include "support/ArquivosTeste.h"
#include "support/PacoteZip.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace koru;
using namespace koru::teste;

// The package opens as OpenDocument: "mimetype" first and stored without compression, then a
// table per sheet whose cells are strings, a text that looks like a formula included.
TEST(PlanilhaOds, PackageAndTableAsOfficeSuitesReadThem)
{
    PastaTrabalho p;
    ASSERT_TRUE(p.nomeiaFolha(0, QStringLiteral("Planilha1")));
    p.texto(1, 1, QStringLiteral("10/03/2024 a 12/03/2024"));
    p.texto(3, 1, QStringLiteral("Planta"));
    p.texto(7, 4, QStringLiteral("2,80(RMS); 8,00(Pico)"));
    p.texto(7, 2, QStringLiteral("=1+1"));
    p.texto(8, 30, QStringLiteral("<b>x</b> & \"y\""));

    QTemporaryDir dir;
    const QString arq = dir.filePath("r.ods");
    QString erro;
    ASSERT_TRUE(salvaOds(p, arq, false, &erro)) << erro.toStdString();
    const QList<EntradaPacote> es = entradasPacote(arq);
    ASSERT_GE(es.size(), 3);
    EXPECT_EQ(es[0].nome, QStringLiteral("mimetype"));
    EXPECT_EQ(es[0].metodo, ZIP_CM_STORE);
    EXPECT_EQ(es[0].dados, QByteArray("application/vnd.oasis.opendocument.spreadsheet"));
    // An unpacked zip's first local header holds the name and the type at fixed offsets.
    const QByteArray bruto = teste::leArquivo(arq);
    EXPECT_EQ(bruto.mid(30, 8), QByteArray("mimetype"));
    EXPECT_EQ(bruto.mid(38, 46), es[0].dados);

    QByteArray conteudo;
    for (const EntradaPacote& e : es)
        if (e.nome == u"content.xml")
            conteudo = e.dados;
    ASSERT_FALSE(conteudo.isEmpty());
    QStringList tabelas, tipos;
    QString formula;
    QXmlStreamReader xml(conteudo);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"table")
            tabelas << xml.attributes().value(QStringLiteral("table:name")).toString();
        if (xml.isStartElement() && xml.name() == u"table-cell") {
            const QXmlStreamAttributes at = xml.attributes();
            if (at.hasAttribute(QStringLiteral("table:formula")))
                formula = at.value(QStringLiteral("table:formula")).toString();
            if (at.hasAttribute(QStringLiteral("office:value-type")))
                tipos << at.value(QStringLiteral("office:value-type")).toString();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(tabelas, QStringList{"Planilha1"});
    EXPECT_EQ(tipos, QStringList(5, QStringLiteral("string")));
    EXPECT_TRUE(formula.isEmpty());

    PastaTrabalho lida;
    ASSERT_TRUE(leOds(arq, lida, &erro)) << erro.toStdString();
    ASSERT_EQ(lida.quantidadeFolhas(), 1);
    EXPECT_EQ(lida.folha(0).nome, QStringLiteral("Planilha1"));
    EXPECT_EQ(lida.folha(0).celulas, p.folha(0).celulas);
}

// Texts keep what the format would otherwise collapse (leading, repeated and trailing spaces,
// tabs, line breaks); characters XML cannot hold are dropped, not a broken file. Dates are
// date cells; sheets keep their order.
TEST(PlanilhaOds, TextsDatesAndSheetsSurviveTheFile)
{
    struct Caso { QString escrito, lido; } casos[] = {
        {"  dois no início", "  dois no início"},
        {"a  b   c", "a  b   c"},
        {"fim ", "fim "},
        {" ", " "},
        {"a\tb", "a\tb"},
        {"linha 1\nlinha 2", "linha 1\nlinha 2"},
        {"linha 1\r\nlinha 2", "linha 1\nlinha 2"},
        {QString("a") + QChar(0x01) + "b", "ab"},
        {"Vibração µm/s²", "Vibração µm/s²"},
        // Half a surrogate pair (a text cut inside the pair) and the non-characters are
        // dropped; a whole pair stays.
        {QString("a") + QChar(0xD83D) + "b", "ab"},
        {QString(QChar(0xDE00)) + " x" + QChar(0xFFFE), " x"},
        {QString("😀") + QChar(0xD83D), "😀"},
    };
    PastaTrabalho p;
    for (int i = 0; i < int(std::size(casos)); ++i)
        p.texto(i + 1, 2, casos[i].escrito);
    p.data(20, 1, 45362.625);
    p.adicionaFolha();
    p.texto(2, 2, "outra");

    QTemporaryDir dir;
    QString erro;
    ASSERT_TRUE(salvaOds(p, dir.filePath("t.ods"), false, &erro)) << erro.toStdString();
    PastaTrabalho lida;
    ASSERT_TRUE(leOds(dir.filePath("t.ods"), lida, &erro)) << erro.toStdString();
    ASSERT_EQ(lida.quantidadeFolhas(), 2);
    EXPECT_EQ(lida.folha(0).nome, QStringLiteral("Plan2"));
    EXPECT_EQ(lida.folha(0).celulas, p.folha(0).celulas);
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const CelulaPlanilha* c = lida.celula(1, i + 1, 2);
        ASSERT_TRUE(c) << i;
        EXPECT_EQ(c->texto, casos[i].lido) << i;
    }
    const CelulaPlanilha* d = lida.celula(1, 20, 1);
    ASSERT_TRUE(d && d->ehData);
    EXPECT_NEAR(d->dia, 45362.625, 1e-8);
}

// A text the XML writer cannot encode (half a surrogate pair in a sheet's name) fails the save
// with the reason, and the previous file stays as it was; the package written otherwise checks
// out and its parts parse.
TEST(PlanilhaOds, AWriterFailureIsAFailedSave)
{
    QTemporaryDir dir;
    const QString arq = dir.filePath("r.ods");
    PastaTrabalho p;
    p.texto(1, 1, QString("a") + QChar(0xDC00));
    QString erro;
    ASSERT_TRUE(salvaOds(p, arq, false, &erro)) << erro.toStdString();
    const QList<EntradaPacote> es = entradasPacote(arq);  // opened with its consistency checked
    ASSERT_EQ(es.size(), 5);
    for (const EntradaPacote& e : es) {
        if (!e.nome.endsWith(u".xml"))
            continue;
        QXmlStreamReader xml(e.dados);
        while (!xml.atEnd())
            xml.readNext();
        EXPECT_FALSE(xml.hasError()) << e.nome.toStdString() << ": " << xml.errorString().toStdString();
    }
    const QByteArray antes = teste::leArquivo(arq);

    ASSERT_TRUE(p.nomeiaFolha(0, QString("Folha") + QChar(0xD800)));
    EXPECT_FALSE(salvaOds(p, arq, true, &erro));
    EXPECT_TRUE(erro.contains(arq)) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("caracteres"))) << erro.toStdString();
    EXPECT_EQ(teste::leArquivo(arq), antes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"r.ods"});
    EXPECT_FALSE(salvaOds(p, dir.filePath("novo.ods"), false, &erro));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("novo.ods")));
}

// Saving never replaces a file unless asked and leaves nothing behind on failure; a file that is
// not a package reads as an error naming it; presenting writes into the private folder under a
// fresh name and opens it, and a failing opener is reported with the file kept.
TEST(PlanilhaOds, FailuresAndPresenting)
{
    QTemporaryDir dir;
    const QString arq = dir.filePath("a.ods");
    ASSERT_TRUE(teste::escreveArquivo(arq, "antigo"));
    PastaTrabalho p;
    p.texto(1, 1, "novo");
    QString erro;
    EXPECT_FALSE(salvaOds(p, arq, false, &erro));
    EXPECT_TRUE(erro.contains(arq));
    EXPECT_EQ(teste::leArquivo(arq), QByteArray("antigo"));
    PastaTrabalho lida;
    EXPECT_FALSE(leOds(arq, lida, &erro));
    EXPECT_TRUE(erro.contains(arq));
    ASSERT_TRUE(salvaOds(p, arq, true, &erro)) << erro.toStdString();
    ASSERT_TRUE(leOds(arq, lida));
    EXPECT_EQ(lida.celula(0, 1, 1)->texto, QStringLiteral("novo"));
    EXPECT_FALSE(salvaOds(p, dir.filePath("nao/existe.ods"), false, &erro));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.ods"});

    const QString pasta = dir.filePath("Planilhas");
    definePastaPlanilhas(pasta);
    QStringList abertos;
    auto abridor = [&](const QString& c) { abertos << c; return true; };
    QString caminho;
    ASSERT_TRUE(apresentaPlanilhaOds(p, "Relatorio", abridor, &caminho, &erro)) << erro.toStdString();
    EXPECT_EQ(caminho, pasta + "/Relatorio.ods");
    ASSERT_TRUE(apresentaPlanilhaOds(p, "Relatorio", abridor, &caminho));
    EXPECT_EQ(caminho, pasta + "/Relatorio (2).ods");
    EXPECT_EQ(abertos, (QStringList{pasta + "/Relatorio.ods", pasta + "/Relatorio (2).ods"}));
    EXPECT_FALSE(apresentaPlanilhaOds(p, "R", [](const QString&) { return false; }, &caminho, &erro));
    EXPECT_TRUE(QFileInfo::exists(caminho));
    EXPECT_TRUE(erro.contains(caminho));
    definePastaPlanilhas({});
}
