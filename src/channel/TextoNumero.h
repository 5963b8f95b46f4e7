#pragma once
// Numbers typed in the calculators' cells and fields: a real number with "," or "." as the
// decimal separator, or a decimal whole number. Blank and empty texts are no number.
#include <QString>

namespace koru {

// A finite real number that fits a single-precision value.
bool LeReal(const QString& texto, float& valor);
// A whole number (optional sign) that fits 32 bits.
bool LeInteiro(const QString& texto, int& valor);

} // namespace koru
