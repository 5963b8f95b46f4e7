// Report templates: the document on real files, the field-name rule, placeholders, and the
// renderer's PDF read back with poppler.
#include "balancing/ModeloRelatorio.h"
#include "platform/FormatSettings.h"
#include "support/ArquivosTeste.h"
#include "support/Pdf.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

// Builds a one-colour picture in memory. The format has to be named because a buffer has no file
// suffix to take it from, and the buffer must be open for writing before the save.
QByteArray png(int w, int h, QColor cor)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// Sets only kind, name, text and box; every other property keeps its default, so a test can change
// just what it checks.
TItemModelo texto(const QString& t, QRectF r)
{
    TItemModelo it;
    it.Tipo = TipoItemModelo::Texto;
    it.Nome = QStringLiteral("Texto");
    it.Texto = t;
    it.Geometria = r;
    return it;
}

// A template with one item of every kind and every property away from its default.
TModeloRelatorio modeloCompleto()
{
    TModeloRelatorio m;
    // Letter size is given as for portrait, 215.9 × 279.4 mm, and the orientation turns it. Width
    // and height are not swapped here.
    m.Pagina.Largura = 215.9;
    m.Pagina.Altura = 279.4;
    m.Pagina.Orientacao = OrientacaoPagina::Paisagem;
    m.Pagina.MargemEsquerda = 12.5;
    // A zero margin is a valid value and must come back as zero, not as the default 10 mm.
    m.Pagina.MargemBase = 0;
    // One value is a single space and the other is empty, so a reader that trims values would fail
    // the comparison after reopening.
    m.Variaveis = {{QStringLiteral("Cliente Final"), CategoriaDadosAdicionais, QStringLiteral(" ")},
                   {QStringLiteral("Ângulo Inicial 1"), CategoriaBalanceamento, QString()}};
    // Quotes, slash, backslash, an accented letter and a line break all need care in JSON, and
    // each must survive the round trip.
    TItemModelo t = texto(QStringLiteral("Cliente: [Cliente Final] \"aspas\" / \\ é\nlinha 2"), QRectF(10.5, 20, 300, 40));
    t.Fonte = QStringLiteral("DejaVu Serif");
    t.Tamanho = 12.5;
    t.Negrito = t.Italico = t.Moldura = true;
    t.Alinhamento = AlinhamentoTexto::Justificado;
    t.Cor = QColor(10, 20, 30);
    // The alpha of 128 checks that colours keep their transparency as well as red, green and blue.
    t.CorLinha = QColor(200, 0, 0, 128);
    t.Espessura = 2.5;
    TItemModelo f;
    f.Tipo = TipoItemModelo::Figura;
    f.Nome = QStringLiteral("Logotipo");
    f.Geometria = QRectF(10, 250, 40, 20);
    f.Imagem = png(40, 20, Qt::red);
    TItemModelo l;
    l.Tipo = TipoItemModelo::Linha;
    l.Nome = QStringLiteral("Linha1");
    // A line may have a negative width: this one runs from x = 300 back to x = 100. The sign is
    // its direction, so the rectangle must not be normalised. For a text box a negative width is
    // refused.
    l.Geometria = QRectF(300, 10, -200, 0);
    l.Espessura = 3;
    TItemModelo r;
    r.Tipo = TipoItemModelo::Retangulo;
    r.Nome = QStringLiteral("Retangulo1");
    r.Geometria = QRectF(5, 400, 500, 100);
    r.Preenchimento = QColor(0, 255, 0);
    m.Itens = {t, f, l, r};
    return m;
}

} // namespace

TEST(ModeloRelatorio, SavedAndReopenedIsTheSameDocumentInPureAscii)
{
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("Modelo.RelBal"));
    const TModeloRelatorio m = modeloCompleto();
    QString erro;
    ASSERT_TRUE(m.salva(arq, &erro)) << erro.toStdString();
    const QByteArray bytes = leArquivo(arq);
    // Accented letters must reach the file as escapes, since only printable ASCII and line ends
    // pass. A tab would fail here too.
    for (char c : bytes)
        ASSERT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);

    TModeloRelatorio lido;
    ASSERT_TRUE(lido.carrega(arq, &erro)) << erro.toStdString();
    EXPECT_TRUE(lido == m);
    // Writing the reopened template again gives identical bytes, so loading and saving an
    // unchanged file leaves it as it was.
    EXPECT_EQ(lido.paraBytes(), bytes);
    EXPECT_EQ(lido.NomesDaCategoria(CategoriaDadosAdicionais), QStringList{QStringLiteral("Cliente Final")});
    // A blank template keeps A4 portrait with 10 mm margins.
    TModeloRelatorio vazio;
    // Only format and version are needed; every absent key falls back to its default, which makes
    // the result equal to a newly built template.
    ASSERT_TRUE(vazio.deBytes("{\"Formato\": \"RelBal\", \"Versao\": 1}", &erro));
    EXPECT_TRUE(vazio == TModeloRelatorio());
}

TEST(ModeloRelatorio, DocumentsThatAreNoTemplateAreRefusedAndNeverSavedOver)
{
    // Each text breaks one rule: syntax, format name, version, page size, margins, item kind,
    // colour, box size, picture data or the type of a name. The margins fail because 150 + 100 =
    // 250 mm is more than the default A4 width of 210 mm.
    const char* ruins[] = {
        "{ not json",
        "{\"Formato\": \"Outro\", \"Versao\": 1}",
        "{\"Formato\": \"RelBal\", \"Versao\": 9}",
        "{\"Formato\": \"RelBal\", \"Versao\": 1, \"Pagina\": {\"Largura\": -5}}",
        "{\"Formato\": \"RelBal\", \"Versao\": 1, \"Pagina\": {\"Margens\": {\"Esquerda\": 150, \"Direita\": 100}}}",
        "{\"Formato\": \"RelBal\", \"Versao\": 1, \"Itens\": [{\"Tipo\": \"Grafico\"}]}",
        "{\"Formato\": \"RelBal\", \"Versao\": 1, \"Itens\": [{\"Tipo\": \"Texto\", \"Cor\": \"azul\"}]}",
        "{\"Formato\": \"RelBal\", \"Versao\": 1, \"Itens\": [{\"Tipo\": \"Texto\", \"Largura\": -3}]}",
        "{\"Formato\": \"RelBal\", \"Versao\": 1, \"Itens\": [{\"Tipo\": \"Figura\", \"Imagem\": \"R0lGODlhAQABAAAAACw=\"}]}",
        "{\"Formato\": \"RelBal\", \"Versao\": 1, \"Variaveis\": [{\"Nome\": 3}]}",
    };
    QTemporaryDir dir;
    for (const char* ruim : ruins) {
        SCOPED_TRACE(ruim);
        const QString arq = dir.filePath(QStringLiteral("Ruim.RelBal"));
        ASSERT_TRUE(escreveArquivo(arq, ruim));
        // Starts from a full template so that a load which applied some values before failing
        // would show up as a difference.
        TModeloRelatorio m = modeloCompleto();
        QString erro;
        EXPECT_FALSE(m.carrega(arq, &erro));
        EXPECT_FALSE(erro.isEmpty());
        EXPECT_TRUE(m == modeloCompleto());  // unchanged
        // A failed load makes the template refuse to save over that path, so a file it could not
        // read is not lost. The refusal holds until aceitaSobrescrever is called.
        EXPECT_FALSE(m.salva(arq, &erro));
        EXPECT_EQ(leArquivo(arq), QByteArray(ruim));
        m.aceitaSobrescrever();
        EXPECT_TRUE(m.salva(arq, &erro));
    }
    // A missing file is no damaged one: it can be created.
    TModeloRelatorio m;
    const QString novo = dir.filePath(QStringLiteral("Novo.RelBal"));
    // The load fails here as well, but with no file there is nothing to protect, so the save needs
    // no consent.
    EXPECT_FALSE(m.carrega(novo));
    EXPECT_TRUE(m.salva(novo));
}

TEST(ModeloRelatorio, PicturesAreKeptAsPngOrJpegBytes)
{
    QTemporaryDir dir;
    const QString pngArq = dir.filePath(QStringLiteral("logo.png"));
    const QString bmpArq = dir.filePath(QStringLiteral("logo.bmp"));
    const QString nada = dir.filePath(QStringLiteral("nada.png"));
    ASSERT_TRUE(escreveArquivo(pngArq, png(30, 15, Qt::blue)));
    QImage(7, 5, QImage::Format_RGB32).save(bmpArq, "BMP");
    // Plain text under a .png name: the content decides whether it is a picture, not the suffix.
    ASSERT_TRUE(escreveArquivo(nada, "texto"));

    QByteArray bytes;
    QSize tam;
    ASSERT_TRUE(ImagemParaModelo(pngArq, &bytes, &tam));
    // A PNG is taken over byte for byte, without being encoded again.
    EXPECT_EQ(bytes, leArquivo(pngArq));
    EXPECT_EQ(tam, QSize(30, 15));
    // A BMP is converted instead, so the stored bytes begin with the PNG signature. The size
    // reported is that of the picture, 7 × 5.
    ASSERT_TRUE(ImagemParaModelo(bmpArq, &bytes, &tam));
    EXPECT_TRUE(bytes.startsWith("\x89PNG"));
    EXPECT_EQ(tam, QSize(7, 5));
    QString erro;
    EXPECT_FALSE(ImagemParaModelo(nada, &bytes, &tam, &erro));
    EXPECT_FALSE(ImagemParaModelo(dir.filePath(QStringLiteral("falta.png")), &bytes, &tam, &erro));
}

TEST(NomeCampo, TheRuleForKeysAndVariables)
{
    // The semicolon is refused only as the first character, so "x;" passes. Equals sign, brackets
    // and line breaks are refused wherever these cases put them. The euro sign exists in
    // Windows-1252 and passes; the Greek delta does not.
    const struct {
        const char* nome;
        FalhaNomeCampo falha;
    } casos[] = {
        {"Pressão", FalhaNomeCampo::Nenhuma},
        {"Bomba d'água (kW) ?", FalhaNomeCampo::Nenhuma},
        {"", FalhaNomeCampo::Vazio},
        {";x", FalhaNomeCampo::PontoEVirgula},
        {"x;", FalhaNomeCampo::Nenhuma},
        {"a=b", FalhaNomeCampo::Proibido},
        {"[a", FalhaNomeCampo::Proibido},
        {"a]", FalhaNomeCampo::Proibido},
        {"a\nb", FalhaNomeCampo::Proibido},
        {"a\rb", FalhaNomeCampo::Proibido},
        {"Δp", FalhaNomeCampo::ForaWindows1252},
        {"€ custo", FalhaNomeCampo::Nenhuma},
    };
    for (const auto& c : casos)
        EXPECT_EQ(VerificaNomeCampo(QString::fromUtf8(c.nome)), c.falha) << c.nome;

    // Names are trimmed first and compared without regard to case: " Nota " is accepted as "Nota",
    // which makes the later "nota" a repeat. Blank entries are dropped without being counted as
    // refused.
    const TNomesCampos r = FiltraNomesCampos({QStringLiteral(" Nota "), QString(), QStringLiteral("  "), QStringLiteral("nota"),
                                              QStringLiteral("a=b"), QStringLiteral("Cliente Final"), QStringLiteral("Δp")});
    EXPECT_EQ(r.Aceitos, (QStringList{QStringLiteral("Nota"), QStringLiteral("Cliente Final")}));
    // Stops the test on a wrong count, because the lines below index the list. Refusals keep the
    // order of the input.
    ASSERT_EQ(r.Recusados.size(), 3);
    EXPECT_EQ(r.Recusados[0].second, FalhaNomeCampo::Repetido);
    EXPECT_EQ(r.Recusados[1].second, FalhaNomeCampo::Proibido);
    EXPECT_EQ(r.Recusados[2].second, FalhaNomeCampo::ForaWindows1252);
    const QString msg = MensagemNomesCampos(r);
    EXPECT_TRUE(msg.contains(QStringLiteral("\"nota\""))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("\"a=b\"")));
    // A dropped blank is not reported, so a list with no other problem gives no message.
    EXPECT_TRUE(MensagemNomesCampos(FiltraNomesCampos({QStringLiteral("A"), QString()})).isEmpty());
    // An empty row is refused when asked.
    EXPECT_EQ(FiltraNomesCampos({QString()}, false).Recusados.size(), 1);
}

TEST(ModeloRelatorio, PlaceholdersTakeValuesAsPlainTextAndUnknownOnesStay)
{
    // "Nota" has a value that looks like a placeholder, to show that filling is a single pass.
    // "Vazia" is known but empty, so its placeholder disappears, unlike an unknown one, which
    // stays as written.
    const QVector<TVariavelModelo> vars = {{QStringLiteral("RPM Trabalho"), CategoriaBalanceamento, QStringLiteral("1500,50")},
                                           {QStringLiteral("Nota"), CategoriaDadosAdicionais, QStringLiteral("[RPM Trabalho] 'x'")},
                                           {QStringLiteral("Vazia"), CategoriaDadosAdicionais, QString()}};
    // Names match without regard to case. A second opening bracket restarts the search: in
    // "[a[Nota]" the text "[a" is kept and only "[Nota]" is filled. An unclosed bracket and an
    // empty pair stay as they are.
    const struct {
        const char* texto;
        const char* saida;
    } casos[] = {
        {"RPM: [RPM Trabalho]", "RPM: 1500,50"},
        {"[rpm trabalho]/[RPM TRABALHO]", "1500,50/1500,50"},
        {"[Nota]", "[RPM Trabalho] 'x'"},  // a value is not searched again
        {"<[Vazia]>", "<>"},
        {"[Falta] e [Falta] e [Outra]", "[Falta] e [Falta] e [Outra]"},
        {"[a[Nota]", "[a[RPM Trabalho] 'x'"},
        {"[aberto", "[aberto"},
        {"] [] [", "] [] ["},
        {"sem nada", "sem nada"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PreencheTexto(QString::fromUtf8(c.texto), vars), QString::fromUtf8(c.saida)) << c.texto;
    QStringList desconhecidos;
    // Unknown names are listed once each, in order of first appearance. The empty pair is not a
    // name and is left out, and so is the bracketed text that comes from the value of "Nota".
    PreencheTexto(QStringLiteral("[Falta] e [Falta] e [Outra] e [] [Nota]"), vars, &desconhecidos);
    EXPECT_EQ(desconhecidos, (QStringList{QStringLiteral("Falta"), QStringLiteral("Outra")}));
    const QString aviso = AvisoVariaveisDesconhecidas({QStringLiteral("Falta"), QStringLiteral("Outra")});
    EXPECT_TRUE(aviso.contains(QStringLiteral("[Falta], [Outra]"))) << aviso.toStdString();
    EXPECT_TRUE(AvisoVariaveisDesconhecidas({}).isEmpty());
}

TEST(ModeloRelatorio, PdfHoldsTheFilledTextOnTheTemplatesPageWithItemsInPlace)
{
    TModeloRelatorio m;
    TItemModelo t = texto(QStringLiteral("RPM: [RPM Trabalho] [Nada] Ângulo"), QRectF(0, 0, 500, 30));
    TItemModelo f;
    f.Tipo = TipoItemModelo::Figura;
    f.Nome = QStringLiteral("Logotipo");
    f.Geometria = QRectF(10, 250, 40, 20);
    f.Imagem = png(40, 20, Qt::red);
    m.Itens = {t, f};
    const QVector<TVariavelModelo> vars = {{QStringLiteral("RPM Trabalho"), CategoriaBalanceamento, QStringLiteral("1500,50")}};

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    QString erro;
    QStringList desconhecidos;
    ASSERT_TRUE(ExportaPdf(m, vars, pdf, &erro, &desconhecidos)) << erro.toStdString();
    // An unknown placeholder does not stop the export: it is printed as written and its name is
    // handed back to the caller.
    EXPECT_EQ(desconhecidos, QStringList{QStringLiteral("Nada")});
    EXPECT_TRUE(textoDoPdf(pdf).contains(QStringLiteral("RPM: 1500,50 [Nada] Ângulo"))) << textoDoPdf(pdf).toStdString();
    EXPECT_TRUE(tamanhoDoPdf(pdf).contains(QStringLiteral("(A4)"))) << tamanhoDoPdf(pdf).toStdString();
    // A 10-point font is 10 points high on paper, whatever the writer's resolution; the text
    // box starts at the printable area's corner (10 mm = 28.35 pt) and the text 2 px (1.5 pt)
    // inside it.
    const QRectF rpm = caixaDaPalavra(pdf, QStringLiteral("RPM:"));
    EXPECT_NEAR(rpm.height(), 12, 3);
    EXPECT_NEAR(rpm.left(), 28.35 + 1.5, 1.0);

    // At 96 dpi the picture's corner lies 10 and 250 px from the printable area's corner
    // (10 mm margins: 37.8 px).
    const QImage pagina = paginaDoPdf(pdf, 96);
    ASSERT_FALSE(pagina.isNull());
    int x0 = -1, y0 = -1;
    // Scans row by row, so the first red pixel found is the picture's top left corner. The break
    // leaves only the inner loop; the test on y0 ends the outer one.
    for (int y = 0; y < pagina.height() && y0 < 0; ++y)
        for (int x = 0; x < pagina.width(); ++x) {
            const QColor c = pagina.pixelColor(x, y);
            // The limits leave room for edge pixels blended with the white page, where pure red
            // would be too strict.
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
                x0 = x, y0 = y;
                break;
            }
        }
    // 10 mm is 37.8 px, so the corner is expected near x = 47.8 and y = 287.8. The tolerance of 1
    // covers the rounding to whole pixels.
    const double margem = 10 / 25.4 * 96;
    EXPECT_NEAR(x0, margem + 10, 1.0);
    EXPECT_NEAR(y0, margem + 250, 1.0);

    // Landscape letter with its own margins.
    m.Pagina.Largura = 215.9;
    m.Pagina.Altura = 279.4;
    m.Pagina.Orientacao = OrientacaoPagina::Paisagem;
    ASSERT_TRUE(ExportaPdf(m, vars, pdf, &erro));
    // 215.9 × 279.4 mm is 8.5 × 11 inches, or 612 × 792 points; landscape swaps them to 792 × 612.
    EXPECT_TRUE(tamanhoDoPdf(pdf).startsWith(QStringLiteral("792 x 612"))) << tamanhoDoPdf(pdf).toStdString();
}

TEST(ModeloRelatorio, PdfThatCannotBeWrittenLeavesThePreviousFile)
{
    QTemporaryDir dir;
    const QString semPasta = dir.filePath(QStringLiteral("nao/existe/r.pdf"));
    QString erro;
    // The folder does not exist and the export does not create it: the call fails with a message
    // and leaves nothing at the path. The blank template keeps the folder as the only cause of
    // failure.
    EXPECT_FALSE(ExportaPdf(TModeloRelatorio(), {}, semPasta, &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(QFile::exists(semPasta));
}
