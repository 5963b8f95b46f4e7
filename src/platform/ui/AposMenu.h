#pragma once
// Tasks started from a drop-down: an item of a menu, or a control of a panel that lives in a
// menu (a QWidgetAction). A tool button's menu runs an event loop of its own (QMenu::exec)
// while it is open, and the program counts whatever runs inside it as running inside another
// operation: outside requests wait, and a job that asks whether the program is free hears
// that it is not. Such a task therefore runs after its menu: the menu (with the menus opened
// from it) is closed, and the task waits until the event loop the menu was opened from is the
// running one again. A menu opened without a loop of its own (QMenu::popup) and not open at
// the moment runs its tasks at once.
#include <functional>

class QAbstractButton;
class QAction;
class QMenu;
class QObject;

namespace koru {

// Watches menu's openings from now on (the event-loop level each opening starts from); once
// is enough, and it must be before the menu first opens.
void VigiaMenu(QMenu* menu);

// Runs tarefa after menu (watched): at once when the menu is not open and no loop of its own
// runs; otherwise once it has closed and its loop has returned. Nothing runs when contexto is
// gone by then.
void ExecutaAposMenu(QMenu* menu, QObject* contexto, std::function<void()> tarefa);

// A control of menu's panel, or an item of menu, whose click starts tarefa after the menu.
void LigaAposMenu(QAbstractButton* botao, QMenu* menu, QObject* contexto, std::function<void()> tarefa);
void LigaAposMenu(QAction* item, QMenu* menu, QObject* contexto, std::function<void()> tarefa);

} // namespace koru
