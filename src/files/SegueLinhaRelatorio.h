#pragma once
// Following a report line back to its measurement: the configuration the line names (its hidden
// last cell), and, once that configuration is open in the channel windows, the trend row each
// tab goes to and, for "Relatório Padrão 2", the tab each window shows. The files window asks
// about unsaved changes and opens the configuration; this part decides and drives the frames.
#include <QString>

#include <vector>

namespace koru {

class TFrameSinal;

// The configuration of a report line: the line's path (relative to base, "\" or "/") resolved
// inside base; empty when the path is empty, would leave base or names no file.
QString ConfigDaLinha(const QString& base, const QString& relativo);

// Brings every tab of the channel windows (janelas: each window's frames, in tab order) to the
// line's measurement, through the frames' own selection of a trend row (which opens it):
// - kind 0: from the newest row down, the first whose date, to the second, is not later than
//   the line's (textoData, its date cell; no date counts as 0); the newest row when none is;
// - other kinds: the newest row. With kind 1 and a value column (1 velocity, 2 envelope, where
//   the report also puts the other sensors, 3 acceleration) each window first shows its first
//   tab of that kind; a window without one takes the index found in the window before it
//   (initially the first tab), and keeps its tab when it has none at that index.
void SegueLinhaRelatorio(const std::vector<std::vector<TFrameSinal*>>& janelas, int tipo, int coluna,
                         const QString& textoData);

} // namespace koru
