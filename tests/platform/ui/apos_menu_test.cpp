// Tasks started from a drop-down run after it: a button of a panel in a tool button's menu and
// an item of that menu start their task once the menu has closed and its own loop has
// returned; a menu opened without a loop runs its item's task at once.
#include "platform/ui/AposMenu.h"

#include "support/MenuTeste.h"

#include <QPushButton>
#include <QThread>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <memory>

using namespace koru;
using namespace koru::teste;

namespace {

struct DropDown {
    QWidget janela;
    QToolButton* botao = new QToolButton(&janela);
    QMenu* menu = new QMenu(botao);
    QWidget* painel = new QWidget;
    QPushButton* inicia = new QPushButton(QStringLiteral("Inicia"), painel);
    QAction* item = nullptr;
    DropDown()
    {
        painel->resize(160, 40);
        auto* wa = new QWidgetAction(menu);
        wa->setDefaultWidget(painel);
        menu->addAction(wa);
        item = menu->addAction(QStringLiteral("Item"));
        botao->setMenu(menu);
        botao->setPopupMode(QToolButton::InstantPopup);
        janela.show();
    }
};

} // namespace

TEST(AposMenu, TarefaDoPainelEDoItemCorreDepoisDoLacoDoMenu)
{
    for (const bool doItem : {false, true}) {
        SCOPED_TRACE(doItem ? "item" : "panel button");
        DropDown d;
        Execucao e;
        if (doItem)
            LigaAposMenu(d.item, d.menu, &d.janela, e());
        else
            LigaAposMenu(d.inicia, d.menu, &d.janela, e());
        noLacoPrincipal([&] {
            bool dentroDoMenu = false;
            ASSERT_TRUE(clicaMenu(d.botao, [&](QMenu* m) {
                dentroDoMenu = QThread::currentThread()->loopLevel() == 2;
                if (doItem)
                    clicaNoMenu(m, d.item);
                else
                    clicaNoMenu(d.inicia);
                // Not inside the menu's loop.
                EXPECT_EQ(e.vezes, 0);
            }));
            EXPECT_TRUE(dentroDoMenu);
            EXPECT_TRUE(ate([&] { return e.vezes > 0; }));
        });
        EXPECT_EQ(e.vezes, 1);
        EXPECT_EQ(e.nivel, 1) << "the task ran inside the menu's loop";
        EXPECT_FALSE(e.popup);
        EXPECT_FALSE(d.menu->isVisible());

        // Clicked while the menu is not open (a shortcut, a program): at once.
        if (doItem)
            d.item->trigger();
        else
            d.inicia->click();
        EXPECT_EQ(e.vezes, 2);
    }
}

TEST(AposMenu, MenuSemLacoProprioEContextoDesfeito)
{
    // A context menu opened with popup(): its item's task runs as it is triggered.
    QWidget janela;
    janela.show();
    QMenu menu(&janela);
    QAction* item = menu.addAction(QStringLiteral("Item"));
    Execucao e;
    LigaAposMenu(item, &menu, &janela, e());
    noLacoPrincipal([&] {
        menu.popup(janela.mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(ate([&] { return menu.isVisible(); }));
        clicaNoMenu(&menu, item);
        EXPECT_EQ(e.vezes, 1);
    });
    EXPECT_EQ(e.nivel, 1);

    // The task's owner gone before the menu's loop returned: nothing runs.
    DropDown d;
    Execucao f;
    auto contexto = std::make_unique<QObject>();
    LigaAposMenu(d.inicia, d.menu, contexto.get(), f());
    noLacoPrincipal([&] {
        ASSERT_TRUE(clicaMenu(d.botao, [&](QMenu*) {
            clicaNoMenu(d.inicia);
            contexto.reset();
        }));
        ate([] { return false; }, 100);
    });
    EXPECT_EQ(f.vezes, 0);
}
