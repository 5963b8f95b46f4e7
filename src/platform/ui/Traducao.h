#pragma once
// Widgets that translate themselves again when the language changes: each text is kept with
// its Portuguese source in a property, and retraduz() renders every kept source through the
// catalogue selected now.
class QObject;
class QString;
class QWidget;

namespace koru {

// Sets the text of a button, label, action, menu (its title), group box or window (its title)
// to the translation of `fonte` and keeps the source for retraduz().
void defineTexto(QObject* o, const char* fonte);
void defineTexto(QObject* o, const QString& fonte);
// The same for the hint (tool tip of a widget, tool tip and status tip of an action).
void defineDica(QObject* o, const char* fonte);
// Translates again every kept text and hint of raiz and of every object below it.
void retraduz(QObject* raiz);
// The same for a window's own texts only: the other windows inside it (child windows, the
// windows of its window area) are left to translate themselves.
void retraduzJanela(QWidget* janela);
// The system menu of a window of a window area, which Qt words only when it makes it, in the
// language of Qt's translation installed now.
void retraduzMenuSistema(QWidget* subjanela);

} // namespace koru
