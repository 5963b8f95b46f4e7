#pragma once
// The small image list of the main window, drawn by the program: the measurement kinds (tab
// images 4 to 7: envelope, acceleration, velocity, other sensor; kind button images 37 to 40),
// the tab picture (6 doubles as velocity), the alarm states (16 active band, 19 read without
// alarm state, 20 no alarm, 21 level 1, 22 level 2), a machine in the report list (28) and the
// channel numbers (85 + the collector input).
class QIcon;

namespace koru {

QIcon ImagemPequena(int indice);

// The program's own icon (its windows' title bars, the window area's sub-windows): a "K" over a
// vibration trace in a rounded square, drawn at each size it is asked for.
QIcon IconeKoru();

} // namespace koru
