// A tool bar of widgets too narrow for them: its "»" button lists every button, label and
// action it has no room for, with their state; an entry clicks its button (or opens its
// drop-down, or triggers its action) once the list has closed, from the loop it was opened in.
#include "platform/ui/MenuExcedente.h"

#include "platform/ui/AposMenu.h"
#include "platform/ui/BotaoTexto.h"
#include "support/MenuTeste.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

struct Barra {
    QWidget janela;
    QToolBar* barra = new QToolBar(&janela);
    QToolButton *um, *dois, *tres, *lista;
    QMenu* menuLista;
    QAction *item, *acao;
    QLabel* rotulo;

    Barra()
    {
        auto* l = new QVBoxLayout(&janela);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(barra);
        l->addStretch();
        auto botao = [this](const char* texto, bool alterna = false) {
            auto* b = new QToolButton;
            b->setText(QString::fromUtf8(texto));
            b->setToolTip(QStringLiteral("dica ") + QString::fromUtf8(texto));
            b->setCheckable(alterna);
            b->setMinimumWidth(90);
            barra->addWidget(b);
            return b;
        };
        um = botao("Um");
        dois = botao("Dois", true);
        barra->addSeparator();
        tres = botao("Três");
        tres->setEnabled(false);
        lista = botao("Lista");
        menuLista = new QMenu(lista);
        item = menuLista->addAction(QStringLiteral("Item"));
        lista->setMenu(menuLista);
        lista->setPopupMode(QToolButton::InstantPopup);
        rotulo = new QLabel(QStringLiteral("Media 1/5"));
        barra->addWidget(rotulo);
        acao = barra->addAction(QStringLiteral("Ação"));
        janela.resize(130, 80);
        janela.show();
    }
    QToolButton* extensao() const { return barra->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")); }
    QMenu* abre() const { return abreExcedente(barra); }
};

QAction* entrada(QMenu* m, const char* texto) { return entradaDe(m, QString::fromUtf8(texto)); }

} // namespace

TEST(MenuExcedente, ListaOQueNaoCabeEClicaDepoisDeFechar)
{
    Barra b;
    MenuExcedente(b.barra);
    ASSERT_TRUE(ate([&] { return b.extensao() && b.extensao()->isVisible(); }));
    EXPECT_FALSE(b.um->isHidden());
    EXPECT_TRUE(b.dois->isHidden());
    // Only widgets are cut off: the toolkit would leave the button disabled.
    EXPECT_TRUE(b.extensao()->isEnabled());

    Execucao clique, itemLista, acao;
    QObject::connect(b.dois, &QToolButton::clicked, &b.janela, clique());
    LigaAposMenu(b.item, b.menuLista, &b.janela, itemLista());
    QObject::connect(b.acao, &QAction::triggered, &b.janela, acao());

    noLacoPrincipal([&] {
        QMenu* m = b.abre();
        ASSERT_TRUE(m);
        EXPECT_EQ(m, ListaExcedente(b.barra));
        QStringList textos;
        for (QAction* a : m->actions())
            if (!a->isSeparator())
                textos << a->text();
        EXPECT_EQ(textos, (QStringList{"Dois", "Três", "Lista", "Media 1/5", "Ação"}));
        EXPECT_TRUE(entrada(m, "Dois")->isCheckable());
        EXPECT_FALSE(entrada(m, "Dois")->isChecked());
        EXPECT_EQ(entrada(m, "Dois")->toolTip(), QStringLiteral("dica Dois"));
        EXPECT_FALSE(entrada(m, "Três")->isEnabled());
        EXPECT_FALSE(entrada(m, "Media 1/5")->isEnabled());
        EXPECT_EQ(entrada(m, "Lista")->menu(), b.menuLista);

        // A toggle: clicked once the list has closed, from the loop it was opened in.
        clicaNoMenu(m, entrada(m, "Dois"));
        EXPECT_TRUE(ate([&] { return clique.vezes > 0; }));
        EXPECT_EQ(clique.nivel, 1);
        EXPECT_FALSE(clique.popup);
        EXPECT_TRUE(b.dois->isChecked());
        m = b.abre();
        ASSERT_TRUE(m);
        EXPECT_TRUE(entrada(m, "Dois")->isChecked());

        // The drop-down from its entry: its item's task after both menus have closed.
        // (the pointer resting on the entry, as a user opens a submenu)
        const QPoint lista = m->actionGeometry(entrada(m, "Lista")).center();
        QTest::mouseMove(m, lista - QPoint(4, 0));
        QTest::mouseMove(m, lista);
        ASSERT_TRUE(ate([&] { return b.menuLista->isVisible(); }));
        clicaNoMenu(b.menuLista, b.item);
        EXPECT_TRUE(ate([&] { return itemLista.vezes > 0; }));
        EXPECT_EQ(itemLista.nivel, 1);
        EXPECT_FALSE(itemLista.popup);

        // A plain action of the bar.
        m = b.abre();
        ASSERT_TRUE(m);
        clicaNoMenu(m, entrada(m, "Ação"));
        EXPECT_TRUE(ate([&] { return acao.vezes > 0; }));
    });
    EXPECT_EQ(clique.vezes, 1);
    EXPECT_EQ(itemLista.vezes, 1);
    EXPECT_EQ(acao.vezes, 1);

    // Wide enough: everything on the bar, no list.
    b.janela.resize(900, 80);
    EXPECT_TRUE(ate([&] { return b.extensao()->isHidden() && !b.dois->isHidden(); }));
}

TEST(MenuExcedente, BarraDesabilitadaEBotaoDesabilitadoDepois)
{
    Barra b;
    MenuExcedente(b.barra);
    MenuExcedente(b.barra);  // once is enough: one list
    ASSERT_TRUE(ate([&] { return b.extensao()->isVisible(); }));
    noLacoPrincipal([&] {
        QMenu* m = b.abre();
        ASSERT_TRUE(m);
        m->close();
    });
    EXPECT_EQ(b.barra->findChildren<QMenu*>(QStringLiteral("MenuExcedente")).size(), 1);
    ASSERT_TRUE(ate([&] { return b.extensao()->isVisible(); }));
    // A disabled bar keeps its "»" disabled, and gets it back enabled.
    b.barra->setEnabled(false);
    EXPECT_FALSE(b.extensao()->isEnabled());
    b.barra->setEnabled(true);
    EXPECT_TRUE(ate([&] { return b.extensao()->isEnabled(); }));

    // A button disabled while the list is open is not clicked by its entry.
    Execucao clique;
    QObject::connect(b.dois, &QToolButton::clicked, &b.janela, clique());
    ASSERT_TRUE(b.dois->isHidden());
    noLacoPrincipal([&] {
        QMenu* m = b.abre();
        ASSERT_TRUE(m);
        QAction* e = entrada(m, "Dois");
        ASSERT_TRUE(e);
        b.dois->setEnabled(false);
        clicaNoMenu(m, e);
        QTest::qWait(50);
    });
    EXPECT_EQ(clique.vezes, 0);
    EXPECT_FALSE(b.dois->isChecked());
}

TEST(MenuExcedente, BotoesDeTextoTrazemALista)
{
    // The bars of the frames and channel windows, made of text buttons.
    QWidget janela;
    auto* barra = new QToolBar(&janela);
    auto* l = new QVBoxLayout(&janela);
    l->addWidget(barra);
    BotaoTexto(barra, "Excluir", "Remove Linha");
    BotaoTexto(barra, "Atualizar", "Atualiza Tendencia");
    QToolButton* alarmes = BotaoTexto(barra, "Alarmes", "Mostra Alarmes", true);
    janela.resize(90, 60);
    janela.show();
    ASSERT_TRUE(ate([&] { return alarmes->isHidden(); }));
    noLacoPrincipal([&] {
        ASSERT_TRUE(escolheNoExcedente(barra, QStringLiteral("Alarmes")));
        EXPECT_TRUE(ate([&] { return alarmes->isChecked(); }));
    });
}
