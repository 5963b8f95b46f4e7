#include "frame/ui/ElementosFrame.h"

#include "frame/Alarmes.h"
#include "frame/GradeTabela.h"
#include "platform/ui/BotaoTexto.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QStringList>

namespace koru::elementos {

ChartMouseAction acaoDe(TModoMouse m)
{
    switch (m) {
    case TModoMouse::Cursor: return ChartMouseAction::DragCrossHair;
    case TModoMouse::Janela: return ChartMouseAction::ZoomWindow;
    case TModoMouse::Zoom: return ChartMouseAction::ZoomDrag;
    case TModoMouse::Arrastar: return ChartMouseAction::Pan;
    case TModoMouse::MoverRotulo: return ChartMouseAction::DragLabel;
    }
    return ChartMouseAction::DragCrossHair;
}

QFrame* barraStatus(QWidget* pai)
{
    auto* f = new QFrame(pai);
    auto* l = new QHBoxLayout(f);
    l->setContentsMargins(1, 1, 1, 1);
    l->setSpacing(2);
    return f;
}

QToolButton* botao(QToolBar* barra, const char* txt, const char* dc, bool marcavel)
{
    return BotaoTexto(barra, txt, dc, marcavel);
}

QMenu* submenu(QMenu* menu, const char* fonte)
{
    QMenu* m = menu->addMenu(QString());
    defineTexto(m, fonte);
    return m;
}

QString textoTabela(const QAbstractItemModel* m)
{
    QString t;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList campos;
        for (int c = 0; c < m->columnCount(); ++c)
            campos << m->index(r, c).data().toString();
        t += campos.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return t;
}

QVariant IconesTabela::data(const QModelIndex& i, int papel) const
{
    if (papel != Qt::DecorationRole)
        return QIdentityProxyModel::data(i, papel);
    switch (QIdentityProxyModel::data(i, PapelIcone).toInt()) {
    case IconeBandaAtiva: return ponto(0x00A000);
    case IconeNivel1: return ponto(CorAlarmeNivel1);
    case IconeNivel2: return ponto(CorAlarmeNivel2);
    default: return {};
    }
}

QPixmap IconesTabela::ponto(unsigned rgb)
{
    QPixmap p(10, 10);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor::fromRgb(QRgb(rgb)));
    g.drawEllipse(QRectF(1, 1, 8, 8));
    return p;
}

} // namespace koru::elementos
