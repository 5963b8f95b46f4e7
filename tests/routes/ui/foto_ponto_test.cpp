/*
 * Checks that a point's photo is stored beside its configuration as a JPEG of limited size and
 * read back only if it is one. Salva_JPG writes the file, CarregaFoto reads it, and both report
 * failure without an exception, by false or a null image.
 */
#include "routes/DocumentoRota.h"
#include "routes/ui/FotoPonto.h"
#include "support/ArquivosTeste.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace koru {
namespace {

TEST(FotoPonto, SavedAsThePointsPhotoAt640x480)
{
    QTemporaryDir dir;
    const QString base = dir.path();
    ASSERT_TRUE(QDir(base).mkpath(QStringLiteral("Planta/A")));
    const QString foto = CaminhoFotoPonto(base, QStringLiteral("Planta\\A\\a1"));
    ASSERT_EQ(foto, QDir(base).filePath(QStringLiteral("Planta/A/a1.jpg")));

    // Larger than the limit but also 4:3, so it shrinks to exactly 640x480.
    QImage grande(1024, 768, QImage::Format_RGB32);
    grande.fill(Qt::darkCyan);
    ASSERT_TRUE(Salva_JPG(foto, grande));
    EXPECT_EQ(QImageReader(foto).size(), QSize(640, 480));
    EXPECT_EQ(CarregaFoto(foto).size(), QSize(640, 480));

    // Below the limit a picture keeps its size and is not enlarged.
    QImage pequena(20, 20, QImage::Format_RGB32);
    pequena.fill(Qt::red);
    ASSERT_TRUE(Salva_JPG(foto, pequena));
    EXPECT_EQ(QImageReader(foto).size(), QSize(20, 20));

    // A failed save is said and leaves the photo there.
    QString erro;
    EXPECT_FALSE(Salva_JPG(QDir(base).filePath(QStringLiteral("nenhuma/pasta/x.jpg")), grande, &erro));
    EXPECT_FALSE(erro.isEmpty());
    // An empty image is refused before the existing photo is lost.
    EXPECT_FALSE(Salva_JPG(foto, QImage(), &erro));
    EXPECT_EQ(QImageReader(foto).size(), QSize(20, 20));

    // What is not a JPEG picture shows nothing.
    const QString png = QDir(base).filePath(QStringLiteral("Planta/A/a2.jpg"));
    // PNG data under a .jpg name: the content decides, not the extension.
    ASSERT_TRUE(pequena.save(png, "PNG"));
    EXPECT_TRUE(CarregaFoto(png).isNull());
    ASSERT_TRUE(teste::escreveArquivo(png, "texto"));
    EXPECT_TRUE(CarregaFoto(png).isNull());
    EXPECT_TRUE(CarregaFoto(QString()).isNull());
}

} // namespace
} // namespace koru
