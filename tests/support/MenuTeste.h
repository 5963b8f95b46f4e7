#pragma once
// Drop-down menus driven with the mouse as the user drives them: a tool button's menu runs an
// event loop of its own while it is open, so what is done in it is done from inside that loop,
// as in the program; and the program's main loop, which the test itself stands for otherwise.
#include "support/Aguarda.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace koru::teste {

// Runs f inside an event loop of its own, as the program runs everything inside its main loop
// (QThread::loopLevel() is 1 there).
inline void noLacoPrincipal(const std::function<void()>& f)
{
    QEventLoop laco;
    QTimer::singleShot(0, &laco, [&] {
        f();
        laco.quit();
    });
    laco.exec();
}

// Where and how often a task ran: how many times, the event-loop level of its last run (1 is the
// program's main loop, 2 a menu's own loop opened from it) and whether a popup was open then.
// Its operator() gives the task (or slot) that records into it.
struct Execucao {
    int vezes = 0;
    int nivel = -1;
    bool popup = true;
    std::function<void()> operator()()
    {
        return [this] {
            ++vezes;
            nivel = QThread::currentThread()->loopLevel();
            popup = QApplication::activePopupWidget() != nullptr;
        };
    }
};

// A mouse click on b, whose menu opens; dentro runs inside the menu's own loop with the open
// menu. A menu still open two seconds after dentro is closed, so that a test of a fault ends.
// False when no menu opened.
inline bool clicaMenu(QToolButton* b, const std::function<void(QMenu*)>& dentro)
{
    bool aberto = false;
    QTimer::singleShot(0, b, [&] {
        QPointer<QMenu> m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!m)
            return;
        aberto = true;
        dentro(m);
        QTimer::singleShot(2000, m, [m] {
            if (m && m->isVisible())
                m->close();
        });
    });
    QTest::mouseClick(b, Qt::LeftButton);
    return aberto;
}

// A mouse click on a widget of an open menu's panel, or on an item of an open menu.
inline void clicaNoMenu(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
inline void clicaNoMenu(QMenu* m, QAction* item)
{
    const QPoint p = m->actionGeometry(item).center();
    QTest::mouseMove(m, p);
    QTest::mouseClick(m, Qt::LeftButton, {}, p);
}

// A tool bar's overflow list ("»", platform/ui/MenuExcedente.h) opened with a mouse click;
// nullptr when none opened, or when what opened ran a loop of its own (it is closed again, so
// that a test of a fault ends).
inline QMenu* abreExcedente(QToolBar* barra)
{
    QToolButton* extensao = barra->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    if (!extensao || !extensao->isVisible())
        return nullptr;
    const int nivel = QThread::currentThread()->loopLevel();
    bool lacoProprio = false;
    QTimer::singleShot(0, barra, [&] {
        if (QThread::currentThread()->loopLevel() > nivel && QApplication::activePopupWidget()) {
            lacoProprio = true;
            QApplication::activePopupWidget()->close();
        }
    });
    // The pointer on the button first: a menu takes a release far from where it opened for a
    // drag, and closes.
    QTest::mouseMove(extensao);
    QTest::mouseClick(extensao, Qt::LeftButton);
    QMenu* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return lacoProprio ? nullptr : m;
}

// The entry of an open menu with that text (accelerator marks included), nullptr when none.
inline QAction* entradaDe(QMenu* m, const QString& texto)
{
    for (QAction* a : m->actions())
        if (a->text() == texto)
            return a;
    return nullptr;
}

// The overflow list opened and its entry with that text clicked; false when the list or an
// enabled entry of that text was not there (the list is closed then).
inline bool escolheNoExcedente(QToolBar* barra, const QString& texto)
{
    QMenu* m = abreExcedente(barra);
    if (!m)
        return false;
    QAction* e = entradaDe(m, texto);
    if (!e || !e->isEnabled()) {
        m->close();
        return false;
    }
    clicaNoMenu(m, e);
    return true;
}

} // namespace koru::teste
