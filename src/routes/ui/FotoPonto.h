#pragma once
// The photos of route points: a picture saved as a point's photo (640 x 480, as every saved
// photo), and a point's photo read for display.
#include <QString>

class QImage;

namespace koru {

// Saves Picture as the JPEG file S, then resizes that file in place to 640 x 480 (a picture of
// 32 pixels or less in either direction stays as it is). The file is replaced atomically; false
// with erro when the picture could not be written.
bool Salva_JPG(const QString& S, const QImage& Picture, QString* erro = nullptr);

// The JPEG picture of file S; a null image when there is none or it is no JPEG picture.
QImage CarregaFoto(const QString& S);

} // namespace koru
