#pragma once
// The overflow of a tool bar built of widgets (tool buttons, labels), outside a main window:
// the "»" button at the bar's end lists what the bar has no room for. The toolkit's own list
// holds only plain actions, so in such a bar the button stays disabled (or opens an empty
// list) and the buttons cut off cannot be reached. Here each button left over is an entry
// with its text, icon, state and hint; choosing it clicks the button once the list has closed
// (a task it starts does not run inside the list); a button with a drop-down opens its
// drop-down from the entry; a label left over shows its text. Plain actions of the bar are
// listed as themselves.
class QMenu;
class QToolBar;

namespace koru {

// Gives barra this overflow list; once is enough.
void MenuExcedente(QToolBar* barra);

// The bar's overflow list; nullptr until the "»" button first opens it.
QMenu* ListaExcedente(QToolBar* barra);

} // namespace koru
