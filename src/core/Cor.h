#pragma once
// Colours as the settings file and the documents hold them.
#include <QtGlobal>

namespace koru {

// A colour as the settings file holds it: red in the low byte; a high byte of 0xFF names a
// system colour (the button face, 0xFF00000F, is stored as -16777201).
using TCor = qint32;
inline constexpr TCor clBtnFace = TCor(0xFF00000Fu);
inline constexpr TCor clRed = 0x0000FF, clBlue = 0xFF0000, clGreen = 0x008000, clBlack = 0, clSilver = 0xC0C0C0;
inline constexpr TCor clLime = 0x00FF00, clGray = 0x808080;
// The colour as 0xRRGGBB (system colours as the desktop shows them).
unsigned CorRGB(TCor cor);

} // namespace koru
