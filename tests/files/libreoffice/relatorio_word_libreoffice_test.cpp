// The word-processor report as LibreOffice reads it: converted to PDF by soffice where it is
// installed (the tests carry the label "libreoffice" and skip themselves without it), its text
// read by pdftotext and its pictures listed by pdfimages.
#include "files/RelatorioWord.h"
#include "support/Docx.h"
#include "support/Pdf.h"
#include "support/Soffice.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

// Builds one report through RelatorioWord, converts the saved document and then checks the PDF
// twice, once for its text and once for its pictures.
TEST(RelatorioWordLibreOffice, DocumentoConvertidoParaPdf)
{
    // The skip comes before anything is written, so a machine without soffice reports a skipped
    // test, not a failed one.
    if (programaSoffice().isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    QTemporaryDir dir;
    const QString modelo = dir.filePath(QStringLiteral("Modelo.docx"));
    ASSERT_TRUE(criaModeloDocx(modelo, {QStringLiteral("Relatório mensal")}));
    // Makes a 400 by 200 picture of one colour, encoded in the given format. The buffer has to be
    // open for writing before the image is saved into it, and the pixel size travels with the
    // bytes.
    auto imagem = [](const char* formato, QColor cor) {
        QImage img(400, 200, QImage::Format_RGB32);
        img.fill(cor);
        QByteArray bytes;
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        img.save(&b, formato);
        return ImagemDocx{bytes, img.size()};
    };
    RelatorioWord r;
    ASSERT_TRUE(r.abre(modelo, QDateTime(QDate(2024, 3, 10), QTime(9, 0))));
    r.tabelaPonto(QStringLiteral("M1"), QStringLiteral("P1"), QStringLiteral("V 1kHz 4k"));
    ASSERT_TRUE(r.foto(imagem("JPEG", Qt::darkGreen)));
    ASSERT_TRUE(r.grafico(imagem("PNG", Qt::blue), RelatorioWord::legendaEspectro(2)));
    r.tabelaStatus(2, QStringLiteral("Desbalanceamento"), QStringLiteral("Balancear rotor"));
    r.quebraPagina();
    ASSERT_TRUE(r.salva());

    QString saida;
    // The value(0) gives an empty string when no file was converted, so the next assertion fails
    // with the output of soffice instead of reading past the end of the list.
    const QString pdf = converteComSoffice({r.caminho()}, QStringLiteral("pdf"), dir.path(), {}, &saida).value(0);
    ASSERT_FALSE(pdf.isEmpty()) << saida.toStdString();
    const QString texto = textoDoPdf(pdf);
    SCOPED_TRACE(texto.toStdString());
    for (const char* t : {"Relatório mensal", "Máquina:", "M1", "Nome do Ponto", "P1", "Tipo de Medida", "V 1kHz 4k",
                          "Espectro de Velocidade", "STATUS", "Alarme1", "Desbalanceamento", "Balancear rotor"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    // With its two heading lines the listing has four lines: one further line for the JPEG photo
    // and one for the PNG chart.
    const QStringList imagens = QString::fromUtf8(saidaDe(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}))
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(imagens.size(), 2 + 2) << imagens.join('\n').toStdString();  // two heading lines
}
