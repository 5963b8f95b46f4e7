#pragma once
// The two-channel and single-input acquisitions of the collector: their commands, the
// parameter echo the collector answers with, and the decoding of their sample lines with the
// once-per-revolution marks.
#include <QByteArray>
#include <QString>

#include <span>
#include <vector>

namespace koru {

// "O1" + filter digit + sample-count digit + K0 digit + gain digit: both inputs of the pair
// selected by the supply, gain and level commands before it.
QByteArray ComandoDoisCanais(int indexFreq, int indexPontos, bool k0, int indexGanho);
// The single-input command of hardware code 7: (plane - 1) + "1" + filter, sample-count, "1",
// gain digit.
QByteArray ComandoCanal(int plano, int indexFreq, int indexPontos, int indexGanho);
// The echo the collector must send for a command: "E=O N=1 F=4 P=2 K=1 G=3" for "O14213".
// Empty for a command shorter than six characters.
QString LinhaParametros(const QByteArray& comando);

// Decodes a two-channel sample line: four characters per sample pair, value
// (c1 - 48) * 64 + (c2 - 48) - 2047 per input. A mark ("K0K0", or a run of TABs) records the
// index of the sample it stands before, the mark and the group after it are passed and the
// index moves on (that sample keeps its value). Groups beyond the buffers are skipped, marks
// there too; a last group of fewer than four characters is ignored. tabelaK0 is cleared first.
// With centra, the mean of the decoded samples of each input is taken from all its samples
// (not when none was decoded). Returns the number of positions filled (samples and marks),
// at most the buffers' size.
qsizetype DecodificaDoisCanais(const QByteArray& linha, std::span<float> plano1, std::span<float> plano2,
                               std::vector<int>& tabelaK0, bool centra = true);
// The line as the link keeps it (each character one byte's value).
qsizetype DecodificaDoisCanais(const QString& linha, std::span<float> plano1, std::span<float> plano2,
                               std::vector<int>& tabelaK0, bool centra = true);
// The same for a single-input line: two characters per sample, a mark passing two after it.
qsizetype DecodificaCanal(const QByteArray& linha, std::span<float> plano, std::vector<int>& tabelaK0,
                          bool centra = true);
qsizetype DecodificaCanal(const QString& linha, std::span<float> plano, std::vector<int>& tabelaK0, bool centra = true);

} // namespace koru
