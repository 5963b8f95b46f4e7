#include "platform/ui/MenuExcedente.h"

#include "platform/ui/AposMenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

namespace koru {

namespace {

// The toolkit's name for a tool bar's overflow button, a direct child of the bar.
const QString NomeExtensao = QStringLiteral("qt_toolbar_ext_button");
const QString NomeExcedente = QStringLiteral("koru_MenuExcedente");

class Excedente : public QObject {
public:
    Excedente(QToolBar* barra, QToolButton* extensao) : QObject(barra), m_barra(barra), m_extensao(extensao)
    {
        setObjectName(NomeExcedente);
        extensao->installEventFilter(this);
        habilita();
    }

    QMenu* menu() const { return m_menu; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != m_extensao)
            return false;
        switch (e->type()) {
        case QEvent::EnabledChange:
            // The bar's layout disables the button whenever only widgets are left over.
            habilita();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
                mostra();
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void habilita()
    {
        // Only the layout's own disabling is undone: a disabled bar keeps its button disabled.
        if (m_extensao->testAttribute(Qt::WA_ForceDisabled))
            m_extensao->setEnabled(true);
    }

    // What the bar has no room for, in its order: an action shown on the bar whose widget the
    // layout has hidden.
    void monta()
    {
        m_menu->clear();
        for (QAction* a : m_barra->actions()) {
            if (!a->isVisible())
                continue;
            QWidget* w = m_barra->widgetForAction(a);
            if (!w || !w->isHidden())
                continue;
            auto* wa = qobject_cast<QWidgetAction*>(a);
            if (a->isSeparator())
                m_menu->addSeparator();
            else if (!wa || wa->defaultWidget() != w)
                m_menu->addAction(a);  // a plain action: its own entry
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                entrada(b);
            else if (auto* l = qobject_cast<QLabel*>(w))
                m_menu->addAction(l->text())->setEnabled(false);
        }
    }

    void entrada(QAbstractButton* b)
    {
        QAction* e = m_menu->addAction(b->icon(), b->text().isEmpty() ? b->toolTip() : b->text());
        e->setToolTip(b->toolTip());
        e->setEnabled(b->isEnabled());
        e->setCheckable(b->isCheckable());
        e->setChecked(b->isChecked());
        auto* tb = qobject_cast<QToolButton*>(b);
        if (tb && tb->menu() && tb->popupMode() == QToolButton::InstantPopup) {
            // The drop-down itself, from the entry.
            e->setMenu(tb->menu());
            return;
        }
        const QPointer<QAbstractButton> alvo(b);
        connect(e, &QAction::triggered, this, [this, alvo] {
            ExecutaAposMenu(m_menu, this, [alvo] {
                if (alvo && alvo->isEnabled())
                    alvo->click();
            });
        });
    }

    void mostra()
    {
        // Made when first needed: most bars are never cut off.
        if (!m_menu) {
            m_menu = new QMenu(m_barra);
            m_menu->setObjectName(QStringLiteral("MenuExcedente"));
            VigiaMenu(m_menu);
        }
        monta();
        if (m_menu->isEmpty())
            return;
        // Without a loop of its own, as a drop-down below the button.
        m_menu->popup(m_extensao->mapToGlobal(QPoint(0, m_extensao->height())));
    }

    QToolBar* m_barra;
    QToolButton* m_extensao;
    QMenu* m_menu = nullptr;
};

Excedente* excedente(QToolBar* barra)
{
    return static_cast<Excedente*>(barra->findChild<QObject*>(NomeExcedente, Qt::FindDirectChildrenOnly));
}

} // namespace

void MenuExcedente(QToolBar* barra)
{
    if (excedente(barra))
        return;
    if (auto* extensao = barra->findChild<QToolButton*>(NomeExtensao, Qt::FindDirectChildrenOnly))
        new Excedente(barra, extensao);
}

QMenu* ListaExcedente(QToolBar* barra)
{
    Excedente* e = excedente(barra);
    return e ? e->menu() : nullptr;
}

} // namespace koru
