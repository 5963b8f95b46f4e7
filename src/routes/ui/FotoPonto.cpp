/*
 * Stores a picture as a JPEG file of limited size and reads such a file back; saving goes from
 * encoding in memory to an atomic write, then to a resize of the written file.
 */
#include "routes/ui/FotoPonto.h"

#include "platform/AtomicSave.h"
#include "platform/Translate.h"
#include "platform/ui/Imagens.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace koru {

bool Salva_JPG(const QString& S, const QImage& Picture, QString* erro)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    // Encoding into memory first means that a null picture or a failed encoding leaves the file S
    // untouched.
    if (Picture.isNull() || !writer.write(Picture)) {
        if (erro)
            *erro = Picture.isNull() ? tr_("Arquivo Inválido") : writer.errorString();
        return false;
    }
    if (!salvaAtomico(S, bytes, erro))
        return false;
    if (!RedimensionaImagem(S, S, 480, true, 640)) {
        if (erro)
            *erro = tr_("Erro ao salvar arquivo");
        return false;
    }
    return true;
}

QImage CarregaFoto(const QString& S)
{
    if (S.isEmpty())
        return {};
    QImageReader reader(S, "jpg");
    // The given format picks the decoder, not the file's contents.
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

} // namespace koru
