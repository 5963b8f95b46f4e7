#include "platform/DocumentoDocx.h"

#include "support/Docx.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

using namespace koru;
using namespace koru::teste;

namespace {

// A picture file's first bytes are all the document looks at.
ImagemDocx png(int largura = 800, int altura = 400)
{
    return {QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'p'), QSize(largura, altura)};
}
ImagemDocx jpeg() { return {QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(64, 'j'), QSize(640, 480)}; }


} // namespace

// The blocks follow the template's own paragraphs and precede its section properties; labels
// are bold runs, pictures are parts of the package with their relationships and content types,
// and every part of the template is carried over.
TEST(DocumentoDocx, BlocksAfterTheTemplateWithPicturesAndTables)
{
    QTemporaryDir dir;
    const QString modelo = dir.filePath("Modelo.docx");
    ASSERT_TRUE(criaModeloDocx(modelo, {"Relatório de Vibração", "Cliente"}));
    DocumentoDocx doc;
    QString erro;
    ASSERT_TRUE(doc.abreModelo(modelo, &erro)) << erro.toStdString();

    doc.adicionaTabela({{celulaTexto("Máquina:", true), celulaTexto("M1")}, {celulaTexto("Nome do Ponto", true), celulaTexto("P1")}});
    ASSERT_TRUE(doc.adicionaImagem(jpeg()));
    doc.adicionaParagrafo();
    ASSERT_TRUE(doc.adicionaTabela({{celulaImagem(png())}, {celulaTexto("Espectro de Velocidade")}}));
    doc.adicionaQuebraPagina();
    const QString saida = dir.filePath("Modelo_240310_090000.docx");
    ASSERT_TRUE(doc.salva(saida, &erro)) << erro.toStdString();

    const LeituraDocx r = leDocx(saida);
    ASSERT_TRUE(r.valido);
    EXPECT_EQ(r.textos, (QStringList{"Relatório de Vibração", "Cliente", "Máquina:", "M1", "Nome do Ponto", "P1",
                                     "Espectro de Velocidade"}));
    EXPECT_EQ(r.negritos, (QStringList{"Máquina:", "Nome do Ponto"}));
    EXPECT_EQ(r.blocos, (QStringList{"p", "p", "tbl", "p", "p", "tbl", "quebra", "sectPr"}));
    EXPECT_EQ(r.tabelas, 2);
    EXPECT_EQ(r.quebras, 1);
    EXPECT_EQ(r.desenhos, 2);
    ASSERT_EQ(r.imagens.size(), 2);
    EXPECT_NE(r.imagens[0], r.imagens[1]);
    EXPECT_EQ(r.midias, (QStringList{"word/media/koru1.jpeg", "word/media/koru2.png"}));
    EXPECT_EQ(r.relacoes.value(r.imagens[0]), "media/koru1.jpeg");
    EXPECT_EQ(r.relacoes.value(r.imagens[1]), "media/koru2.png");
    EXPECT_EQ(r.relacoes.value("rId1"), "styles.xml");  // the template's own relationship kept
    EXPECT_EQ(r.tipos.value("png"), "image/png");
    EXPECT_EQ(r.tipos.value("jpeg"), "image/jpeg");
    EXPECT_EQ(r.tipos.value("rels"), "application/vnd.openxmlformats-package.relationships+xml");
    EXPECT_EQ(entradaDocx(saida, "word/media/koru2.png"), png().dados);
    EXPECT_EQ(entradaDocx(saida, "word/styles.xml"), entradaDocx(modelo, "word/styles.xml"));
    EXPECT_EQ(entradaDocx(saida, "_rels/.rels"), entradaDocx(modelo, "_rels/.rels"));

    // The picture is narrowed to the page's text width (A4 less 2 cm margins: 9638 twips), the
    // one in a cell to the cell's; drawing ids differ.
    const QString xml = QString::fromUtf8(entradaDocx(saida, "word/document.xml"));
    EXPECT_TRUE(xml.contains(QStringLiteral("cx=\"6096000\" cy=\"4572000\"")));   // 640x480 fits as it is
    EXPECT_TRUE(xml.contains(QStringLiteral("cx=\"5982970\" cy=\"2991485\"")));   // (9638 - 216) twips wide
    EXPECT_TRUE(xml.contains(QStringLiteral("<wp:docPr id=\"1\"")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<wp:docPr id=\"2\"")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("word")));  // nothing extracted
}

// Texts reach the document as written: markup characters escaped, tabs and line breaks as the
// format's own, characters XML cannot hold dropped; a template with text beyond the basic
// plane keeps its own text and section.
TEST(DocumentoDocx, TextsEscapedAndForbiddenCharactersDropped)
{
    QTemporaryDir dir;
    const QString modelo = dir.filePath("m.docx");
    ASSERT_TRUE(criaModeloDocx(modelo, {"Ação 😀 <1>"}));
    DocumentoDocx doc;
    ASSERT_TRUE(doc.abreModelo(modelo));
    doc.adicionaParagrafo({TrechoDocx{"<x>&", true},
                           TrechoDocx{QString("a\x01" "b\tc\r\nd") + QChar(0xFFFE) + QChar(0xD83D)}});
    ASSERT_TRUE(doc.salva(dir.filePath("s.docx")));
    const LeituraDocx r = leDocx(dir.filePath("s.docx"));
    ASSERT_TRUE(r.valido);
    EXPECT_EQ(r.textos, (QStringList{"Ação 😀 <1>", "<x>&", "ab", "c", "d"}));
    EXPECT_EQ(r.negritos, QStringList{"<x>&"});
    EXPECT_EQ(r.blocos, (QStringList{"p", "p", "sectPr"}));
    const QString xml = QString::fromUtf8(entradaDocx(dir.filePath("s.docx"), "word/document.xml"));
    EXPECT_TRUE(xml.contains(QStringLiteral("&lt;x&gt;&amp;")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:tab/>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:br/>")));
}

// Where the blocks go in templates of other shapes: a last section held by a paragraph (the
// blocks then end the body), another prefix for the document's namespace, no relationship
// prefix declared (the pictures declare it themselves).
TEST(DocumentoDocx, TemplatesOfOtherShapes)
{
    struct Caso {
        const char* nome;
        QByteArray documento;
        QStringList blocos;
    };
    const QByteArray cabeca = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const std::vector<Caso> casos = {
        {"section in the last paragraph",
         cabeca + "<w:document xmlns:w=\"" + NsWord.toUtf8() + "\"><w:body><w:p><w:r><w:t>T</w:t></w:r></w:p>"
                  "<w:p><w:pPr><w:sectPr><w:pgSz w:w=\"12240\"/></w:sectPr></w:pPr></w:p></w:body></w:document>",
         {"p", "p", "tbl", "quebra"}},
        {"another prefix",
         cabeca + "<ns0:document xmlns:ns0=\"" + NsWord.toUtf8() + "\"><ns0:body><ns0:p><ns0:r><ns0:t>T</ns0:t></ns0:r></ns0:p>"
                  "<ns0:sectPr/></ns0:body></ns0:document>",
         {"p", "tbl", "quebra", "sectPr"}},
        {"default namespace",
         cabeca + "<document xmlns=\"" + NsWord.toUtf8() + "\"><body><p><r><t>T</t></r></p><sectPr/></body></document>",
         {"p", "tbl", "quebra", "sectPr"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        const QString modelo = dir.filePath("m.docx");
        ASSERT_TRUE(criaModeloDocx(modelo, {}));
        {
            // The test's template with this document in place of its own.
            zip_t* z = zip_open(QFile::encodeName(modelo).constData(), 0, nullptr);
            ASSERT_TRUE(z);
            zip_source_t* s = zip_source_buffer(z, c.documento.constData(), zip_uint64_t(c.documento.size()), 0);
            ASSERT_GE(zip_file_add(z, "word/document.xml", s, ZIP_FL_OVERWRITE), 0);
            ASSERT_EQ(zip_close(z), 0);
        }
        DocumentoDocx doc;
        QString erro;
        ASSERT_TRUE(doc.abreModelo(modelo, &erro)) << erro.toStdString();
        doc.adicionaTabela({{celulaTexto("A", true), celulaImagem(png())}});
        doc.adicionaQuebraPagina();
        ASSERT_TRUE(doc.salva(dir.filePath("s.docx"), &erro)) << erro.toStdString();
        const LeituraDocx r = leDocx(dir.filePath("s.docx"));
        ASSERT_TRUE(r.valido);
        EXPECT_EQ(r.textos, (QStringList{"T", "A"}));
        EXPECT_EQ(r.negritos, QStringList{"A"});
        EXPECT_EQ(r.tabelas, 1);
        EXPECT_EQ(r.quebras, 1);
        EXPECT_EQ(r.desenhos, 1);
        EXPECT_EQ(r.blocos, c.blocos);
        EXPECT_EQ(r.relacoes.value(r.imagens.value(0)), "media/koru1.png");
    }
}

// A file that is no template is reported as such and leaves an open document as it was; a
// picture of another kind is refused; saving again replaces the document, and a package
// holding more than the bounds is refused before it is read.
TEST(DocumentoDocx, FailuresAndRewrites)
{
    QTemporaryDir dir;
    const QString modelo = dir.filePath("m.docx");
    ASSERT_TRUE(criaModeloDocx(modelo, {"Modelo"}));
    DocumentoDocx doc;
    QString erro;
    EXPECT_FALSE(doc.aberto());
    EXPECT_FALSE(doc.salva(dir.filePath("nada.docx"), &erro));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("nada.docx")));
    ASSERT_TRUE(doc.abreModelo(modelo));
    doc.adicionaParagrafo({TrechoDocx{"um"}});

    QFile texto(dir.filePath("texto.docx"));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("not a package");
    texto.close();
    const QString semCorpo = dir.filePath("semcorpo.docx");
    ASSERT_TRUE(criaModeloDocx(semCorpo, {}));
    {
        zip_t* z = zip_open(QFile::encodeName(semCorpo).constData(), 0, nullptr);
        const QByteArray d = "<w:document xmlns:w=\"" + NsWord.toUtf8() + "\"/>";
        zip_source_t* s = zip_source_buffer(z, d.constData(), zip_uint64_t(d.size()), 0);
        zip_file_add(z, "word/document.xml", s, ZIP_FL_OVERWRITE);
        ASSERT_EQ(zip_close(z), 0);
    }
    for (const QString& ruim : {texto.fileName(), semCorpo, dir.filePath("falta.docx")}) {
        SCOPED_TRACE(ruim.toStdString());
        erro.clear();
        EXPECT_FALSE(doc.abreModelo(ruim, &erro));
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível ler o arquivo"))) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QFileInfo(ruim).fileName()));
    }
    EXPECT_TRUE(doc.aberto());

    EXPECT_FALSE(doc.adicionaImagem({QByteArray("GIF89a"), QSize(10, 10)}));
    EXPECT_FALSE(doc.adicionaImagem({png().dados, QSize()}));
    const QString saida = dir.filePath("s.docx");
    ASSERT_TRUE(doc.salva(saida, &erro)) << erro.toStdString();
    EXPECT_EQ(leDocx(saida).textos, (QStringList{"Modelo", "um"}));
    EXPECT_EQ(leDocx(saida).desenhos, 0);
    doc.adicionaParagrafo({TrechoDocx{"dois"}});
    ASSERT_TRUE(doc.salva(saida, &erro)) << erro.toStdString();
    EXPECT_EQ(leDocx(saida).textos, (QStringList{"Modelo", "um", "dois"}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".s."), QStringList{});  // no temporary left
    EXPECT_FALSE(doc.salva(dir.filePath("nao/existe.docx"), &erro));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível salvar o arquivo")));

    QList<EntradaZip> entradas;
    LimitesZip pequeno;
    pequeno.total = 100;
    EXPECT_FALSE(leZip(modelo, entradas, &erro, pequeno));
    pequeno = {};
    pequeno.entradas = 2;
    EXPECT_FALSE(leZip(modelo, entradas, &erro, pequeno));
    EXPECT_TRUE(entradas.isEmpty());
    ASSERT_TRUE(leZip(modelo, entradas, &erro));
    EXPECT_EQ(entradas.size(), 5);
}
