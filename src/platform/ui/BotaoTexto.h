#pragma once
// A text-only tool button added to a tool bar, its text and hint kept for the language switch.
// The bar gets its overflow list (MenuExcedente): a button cut off is reached from its "»".
class QToolBar;
class QToolButton;

namespace koru {

// texto and dica are Portuguese source texts (either may be null); alterna makes it a toggle.
QToolButton* BotaoTexto(QToolBar* barra, const char* texto, const char* dica, bool alterna = false);

} // namespace koru
