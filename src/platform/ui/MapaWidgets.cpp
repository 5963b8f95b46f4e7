#include "platform/ui/MapaWidgets.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSaveFile>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace koru {

namespace {

class Mapa {
public:
    void linha(const QRect& r, const char* tipo, const QString& texto, const QString& dica = QString())
    {
        if (r.isEmpty())
            return;
        const QStringList campos = {QString::number(r.x()), QString::number(r.y()), QString::number(r.width()),
                                    QString::number(r.height()), QLatin1String(tipo), janela_, umaLinha(texto),
                                    umaLinha(dica)};
        texto_ += campos.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }

    void janela(QWidget* w)
    {
        janela_ = QString::number(quintptr(w->winId()));
        linha(w->frameGeometry(), "janela", w->windowTitle());
        widget(w);
    }

    QString texto() const { return texto_; }

private:
    static QString umaLinha(QString t)
    {
        return t.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    static QRect global(const QWidget* w, const QRect& r) { return QRect(w->mapToGlobal(r.topLeft()), r.size()); }

    void acoes(QWidget* w, const QList<QAction*>& lista, const std::function<QRect(QAction*)>& retangulo)
    {
        for (QAction* a : lista)
            if (a->isVisible() && !a->isSeparator())
                linha(global(w, retangulo(a)), a->isEnabled() ? "acao" : "acao-inativa", a->text());
    }

    void itens(QAbstractItemView* v)
    {
        QAbstractItemModel* m = v->model();
        if (!m)
            return;
        QWidget* vp = v->viewport();
        const QRect area = vp->rect();
        for (QHeaderView* h : v->findChildren<QHeaderView*>(Qt::FindDirectChildrenOnly))
            if (h->isVisible())
                for (int s = 0; s < h->count(); ++s) {
                    const int pos = h->sectionViewportPosition(s);
                    const QRect r = h->orientation() == Qt::Horizontal
                                        ? QRect(pos, 0, h->sectionSize(s), h->height())
                                        : QRect(0, pos, h->width(), h->sectionSize(s));
                    if (!h->isSectionHidden(s) && r.intersects(h->rect()))
                        linha(global(h, r & h->rect()), "cabecalho", m->headerData(s, h->orientation()).toString());
                }
        // The rows shown, from the top of the view down, every column of each.
        int n = 0;
        for (QModelIndex i = v->indexAt(QPoint(1, 1)); i.isValid() && n < 400; ++n) {
            const QModelIndex pai = i.parent();
            for (int c = 0; c < m->columnCount(pai); ++c) {
                const QModelIndex cel = m->index(i.row(), c, pai);
                const QRect r = v->visualRect(cel) & area;
                if (!r.isEmpty())
                    linha(global(vp, r), "item", cel.data().toString());
            }
            const QRect r = v->visualRect(i);
            if (r.isEmpty() || r.bottom() >= area.bottom())
                break;
            const QModelIndex proximo = v->indexAt(QPoint(1, r.bottom() + 2));
            if (proximo == i || !proximo.isValid())
                break;
            i = proximo.sibling(proximo.row(), 0);
        }
    }

    void widget(QWidget* w)
    {
        const QRect r = global(w, w->rect());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            QString t = b->text();
            if (t.isEmpty())
                t = b->toolTip();
            if (auto* tb = qobject_cast<QToolButton*>(w); t.isEmpty() && tb && tb->defaultAction())
                t = tb->defaultAction()->text();
            linha(r, !b->isEnabled() ? "botao-inativo" : b->isChecked() ? "botao-pressionado" : "botao", t, b->toolTip());
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            linha(r, "rotulo", l->text());
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // A password field is listed, never with what was typed in it.
            const bool senha = e->echoMode() != QLineEdit::Normal;
            linha(r, "campo", e->text().isEmpty() || senha ? e->placeholderText() : e->text());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            linha(r, "lista", c->currentText());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            linha(r, "grupo", g->title());
        } else if (auto* mb = qobject_cast<QMenuBar*>(w)) {
            acoes(w, mb->actions(), [mb](QAction* a) { return mb->actionGeometry(a); });
        } else if (auto* mn = qobject_cast<QMenu*>(w)) {
            acoes(w, mn->actions(), [mn](QAction* a) { return mn->actionGeometry(a); });
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    linha(global(w, tabs->tabRect(i) & w->rect()), "aba", tabs->tabText(i));
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            itens(v);
        } else if (qobject_cast<QMdiSubWindow*>(w)) {
            linha(r, "subjanela", w->windowTitle());
        }
        for (QObject* o : w->children())
            if (auto* f = qobject_cast<QWidget*>(o); f && !f->isWindow() && f->isVisible())
                widget(f);
    }

    QString janela_;
    QString texto_;
};

} // namespace

void IniciaMapaWidgets(QObject* dono, const QString& arquivo)
{
    auto* timer = new QTimer(dono);
    auto anterior = std::make_shared<QString>();
    QObject::connect(timer, &QTimer::timeout, [arquivo, anterior] {
        Mapa m;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Desktop)
                m.janela(w);
        if (m.texto() == *anterior)
            return;
        QSaveFile f(arquivo);
        if (f.open(QIODevice::WriteOnly) && f.write(m.texto().toUtf8()) >= 0 && f.commit())
            *anterior = m.texto();
    });
    timer->start(200);
}

} // namespace koru
