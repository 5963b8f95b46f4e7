/*
 * Keeps an object's source text in a dynamic property and puts its translation where the object's
 * type shows it. The define functions store and show; the retraduz functions read the property
 * back and show it again, so objects without one are left alone. As the source is what gets
 * translated, not the shown text, the language can change repeatedly.
 */
#include "platform/ui/Traducao.h"

#include "platform/Translate.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QVariant>
#include <QWidget>

namespace koru {

namespace {

const char* const PropTexto = "koruTexto";
const char* const PropDica = "koruDica";

void aplicaTexto(QObject* o, const QString& t)
{
    // The plain widget comes last: buttons, labels, menus and group boxes are widgets too and
    // would get a window title instead.
    if (auto* b = qobject_cast<QAbstractButton*>(o))
        b->setText(t);
    else if (auto* l = qobject_cast<QLabel*>(o))
        l->setText(t);
    else if (auto* a = qobject_cast<QAction*>(o))
        a->setText(t);
    else if (auto* m = qobject_cast<QMenu*>(o))
        m->setTitle(t);
    else if (auto* g = qobject_cast<QGroupBox*>(o))
        g->setTitle(t);
    else if (auto* w = qobject_cast<QWidget*>(o))
        w->setWindowTitle(t);
}

void aplicaDica(QObject* o, const QString& t)
{
    if (auto* a = qobject_cast<QAction*>(o)) {
        a->setToolTip(t);
        a->setStatusTip(t);
    } else if (auto* w = qobject_cast<QWidget*>(o)) {
        w->setToolTip(t);
    }
}

void retraduzUm(QObject* o)
{
    const QVariant t = o->property(PropTexto);
    if (t.isValid())
        aplicaTexto(o, tr_(t.toString()));
    const QVariant d = o->property(PropDica);
    if (d.isValid())
        aplicaDica(o, tr_(d.toString()));
}

void retraduzAbaixo(QObject* o, const QWidget* janela)
{
    for (QObject* c : o->children()) {
        auto* w = qobject_cast<QWidget*>(c);
        // A skipped window is not entered, so its children are skipped with it. Menus are windows
        // to Qt, but their texts belong to this window.
        if (w && w != janela && ((w->isWindow() && !qobject_cast<QMenu*>(w)) || qobject_cast<QMdiSubWindow*>(w)))
            continue;
        retraduzUm(c);
        retraduzAbaixo(c, janela);
    }
}

} // namespace

void defineTexto(QObject* o, const QString& fonte)
{
    o->setProperty(PropTexto, fonte);
    aplicaTexto(o, tr_(fonte));
}

void defineTexto(QObject* o, const char* fonte) { defineTexto(o, QString::fromUtf8(fonte)); }

void defineDica(QObject* o, const char* fonte)
{
    o->setProperty(PropDica, QString::fromUtf8(fonte));
    aplicaDica(o, tr_(fonte));
}

void retraduzMenuSistema(QWidget* subjanela)
{
    auto* s = qobject_cast<QMdiSubWindow*>(subjanela);
    QMenu* menu = s ? s->systemMenu() : nullptr;
    if (!menu)
        return;
    // Qt's items, in the order it adds them.
    static const char* const Itens[] = {"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "Stay on &Top", "&Close"};
    QList<QAction*> acoes;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            acoes << a;
    // The items are matched by position alone, so a menu with another number of them keeps its
    // texts.
    if (acoes.size() != int(std::size(Itens)))
        return;
    for (int i = 0; i < acoes.size(); ++i)
        acoes[i]->setText(QCoreApplication::translate("QMdiSubWindow", Itens[i]));
}

void retraduz(QObject* raiz)
{
    retraduzUm(raiz);
    // The search is recursive and, unlike retraduzJanela(), goes into inner windows.
    for (QObject* o : raiz->findChildren<QObject*>())
        retraduzUm(o);
}

void retraduzJanela(QWidget* janela)
{
    retraduzUm(janela);
    retraduzAbaixo(janela, janela);
}

} // namespace koru
