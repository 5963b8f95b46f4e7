#include "platform/ui/Imagens.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

using namespace koru;

namespace {

QImage quadro(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int x = 0; x < w; ++x)
        img.setPixel(x, h / 2, qRgb(255, 0, 0));
    return img;
}

QByteArray bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Imagens, BmpParaJpgWritesACopyBeside)
{
    QTemporaryDir tmp;
    const QString bmp = tmp.filePath(QStringLiteral("Espectro V 1kHz.BMP"));
    ASSERT_TRUE(quadro(120, 80).save(bmp, "BMP"));
    EXPECT_TRUE(BmpParaJpg(bmp));
    const QImage jpg(tmp.filePath(QStringLiteral("Espectro V 1kHz.jpg")), "JPG");
    ASSERT_FALSE(jpg.isNull());
    EXPECT_EQ(jpg.size(), QSize(120, 80));
    EXPECT_TRUE(QFileInfo::exists(bmp)); // the bitmap stays; the caller deletes it

    EXPECT_FALSE(BmpParaJpg(tmp.filePath(QStringLiteral("missing.bmp"))));
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("missing.jpg"))));
    QFile bad(tmp.filePath(QStringLiteral("bad.bmp")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    EXPECT_FALSE(BmpParaJpg(bad.fileName()));
}

TEST(Imagens, RedimensionaImagem)
{
    QTemporaryDir tmp;
    const QString foto = tmp.filePath(QStringLiteral("foto.jpg"));
    ASSERT_TRUE(quadro(1000, 700).save(foto, "JPG"));

    // In place, as JPEG, the way every machine photo is saved.
    EXPECT_TRUE(RedimensionaImagem(foto, foto, 480, true, 640));
    EXPECT_EQ(QImage(foto).size(), QSize(640, 480));

    // As a bitmap: the destination's extension becomes ".bmp".
    const QString fig = tmp.filePath(QStringLiteral("Figura.jpg"));
    EXPECT_TRUE(RedimensionaImagem(foto, fig, 64, false, 64));
    EXPECT_FALSE(QFileInfo::exists(fig));
    const QImage bmp(tmp.filePath(QStringLiteral("Figura.bmp")), "BMP");
    EXPECT_EQ(bmp.size(), QSize(64, 64));

    // 32 pixels or less in either direction: copied unchanged, nothing else written.
    const QString small = tmp.filePath(QStringLiteral("small.png"));
    ASSERT_TRUE(quadro(200, 32).save(small, "PNG"));
    const QString out = tmp.filePath(QStringLiteral("out.png"));
    EXPECT_TRUE(RedimensionaImagem(small, out, 128, false, 128));
    EXPECT_EQ(bytes(out), bytes(small));
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("out.bmp"))));

    // A missing or unreadable picture writes nothing.
    EXPECT_FALSE(RedimensionaImagem(tmp.filePath(QStringLiteral("none.jpg")), out + QStringLiteral("2"), 10, true, 10));
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("2")));
}
