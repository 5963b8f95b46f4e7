#pragma once
// Picture files: a JPEG copy of a bitmap and the resizing of photos and chart pictures.
#include <QString>

namespace koru {

// When the bitmap file Nome exists, writes a JPEG copy beside it with the extension ".jpg".
// Returns true when the copy was written.
bool BmpParaJpg(const QString& Nome);

// Loads the picture Origem. When it is larger than 32 pixels in both directions it is drawn
// stretched into a Largura x Altura picture, saved as JPEG to Destino (ComoJPEG) or as a
// bitmap to Destino with the extension ".bmp". A picture of 32 pixels or less in either
// direction is copied unchanged to Destino and nothing else is written. Origem and Destino may
// be the same file. Files are replaced atomically; false when the picture cannot be read or
// the result cannot be written.
bool RedimensionaImagem(const QString& Origem, const QString& Destino, int Altura, bool ComoJPEG, int Largura);

} // namespace koru
