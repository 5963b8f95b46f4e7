#pragma once
// A map of what is on screen, for driving the program from outside (tests under an X server):
// while it runs, the visible windows, their widgets and the entries of menus, tab bars and item
// views are written to a text file, one line each, whenever they change:
//   x <TAB> y <TAB> width <TAB> height <TAB> kind <TAB> window id <TAB> text <TAB> hint
// in screen pixels (the hint is a button's tool tip). The window id is the top-level's native window, the same on every line of
// that window. Tabs and line breaks inside texts become blanks; a password field shows its
// placeholder only. The file is replaced whole, so
// a reader never sees half of it.
class QObject;
class QString;

namespace koru {

// Starts writing the map to arquivo, every few tenths of a second, for as long as dono lives.
void IniciaMapaWidgets(QObject* dono, const QString& arquivo);

} // namespace koru
