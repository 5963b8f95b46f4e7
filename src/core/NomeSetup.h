#pragma once
// Names of the measurement set-ups.
#include <QString>

namespace koru {

// The set-up name of a frame object ("V 1kHz 8k": the norm letter, the maximum frequency and the
// lines); empty when an index lies outside its table.
QString NomeSetup(int norma, int freqMax, int linhas);

} // namespace koru
