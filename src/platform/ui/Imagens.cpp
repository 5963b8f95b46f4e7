#include "Imagens.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>

namespace koru {

namespace {

// The name with its extension replaced (or added when it has none).
QString trocaExtensao(const QString& nome, const QString& ext)
{
    const qsizetype barra = nome.lastIndexOf(QLatin1Char('/'));
    const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
    return (ponto > barra ? nome.left(ponto) : nome) + ext;
}

bool salvaImagem(const QImage& img, const QString& destino, const char* formato)
{
    QSaveFile f(destino);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (!img.save(&f, formato)) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool copiaBytes(const QString& origem, const QString& destino)
{
    QFile in(origem);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = in.readAll();
    in.close();
    QSaveFile out(destino);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size())
        return false;
    return out.commit();
}

} // namespace

bool BmpParaJpg(const QString& Nome)
{
    if (Nome.isEmpty() || !QFileInfo(Nome).isFile())
        return false;
    const QImage img(Nome);
    if (img.isNull())
        return false;
    return salvaImagem(img, trocaExtensao(Nome, QStringLiteral(".jpg")), "JPG");
}

bool RedimensionaImagem(const QString& Origem, const QString& Destino, int Altura, bool ComoJPEG, int Largura)
{
    if (Origem.isEmpty() || Destino.isEmpty())
        return false;
    QImageReader reader(Origem);
    reader.setAutoTransform(false);
    const QImage img = reader.read();
    if (img.isNull())
        return false;
    if (img.height() <= 32 || img.width() <= 32) {
        if (QFileInfo(Origem).absoluteFilePath() == QFileInfo(Destino).absoluteFilePath())
            return true;
        return copiaBytes(Origem, Destino);
    }
    if (Altura <= 0 || Largura <= 0)
        return false;
    const QImage novo = img.convertToFormat(QImage::Format_RGB32)
                            .scaled(Largura, Altura, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (ComoJPEG)
        return salvaImagem(novo, Destino, "JPG");
    return salvaImagem(novo, trocaExtensao(Destino, QStringLiteral(".bmp")), "BMP");
}

} // namespace koru
