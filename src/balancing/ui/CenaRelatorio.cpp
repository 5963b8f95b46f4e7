/*
 * Draws a report template on an editable page and reports what the user changes with the mouse.
 * Each item keeps its own copy of the template object: the size lives in that copy, the position
 * in the graphics item, and objeto() joins the two. The scene turns a list of objects into items
 * and back, with the stacking order standing for the list's order. It takes a snapshot at mouse
 * press and compares it at release, calling Alterou only when the objects differ.
 */
#include "balancing/ui/CenaRelatorio.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace koru {

namespace {

// Side of the square resize handle, and below it the least width and height a resize leaves to an
// item other than a line.
constexpr double TamanhoAlca = 8;
constexpr double MenorLado = 4;

} // namespace

// ---- Items ------------------------------------------------------------------------------------

TItemDesenho::TItemDesenho(const TObjetoDesenho& o) : m_o(o.item), m_grupo(o.grupo)
{
    // Without ItemSendsGeometryChanges Qt would not send ItemPositionChange, and the rounding in
    // itemChange would never run.
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
    setPos(m_o.Geometria.topLeft());
    // Decoded once here rather than at each paint. Data that cannot be decoded gives a null image,
    // which paint replaces with a grey area.
    if (m_o.Tipo == TipoItemModelo::Figura)
        m_imagem = QImage::fromData(m_o.Imagem);
}

// Dragging moves only the graphics item, so the geometry's corner in m_o can be out of date; the
// current position is put into the copy returned.
TObjetoDesenho TItemDesenho::objeto() const
{
    TObjetoDesenho o{m_o, m_grupo};
    o.item.Geometria.moveTopLeft(pos());
    return o;
}

// A line may have a negative width or height, which normalized() turns round: a size of -30 by 20
// covers x from -30 to 0.
QRectF TItemDesenho::local() const { return QRectF(QPointF(0, 0), m_o.Geometria.size()).normalized(); }

// Uses the size with its signs, so that the handle of a line sits on its end point whichever way
// it runs.
QRectF TItemDesenho::alca() const
{
    const QSizeF s = m_o.Geometria.size();
    return QRectF(s.width() - TamanhoAlca / 2, s.height() - TamanhoAlca / 2, TamanhoAlca, TamanhoAlca);
}

// Leaves room for half the handle or half the line, whichever is larger, and one pixel more:
// thickness 2 gives 8 / 2 + 1 = 5, thickness 12 gives 7. Painting outside this area would leave
// traces behind.
QRectF TItemDesenho::boundingRect() const
{
    const double folga = std::max(TamanhoAlca, m_o.Espessura) / 2 + 1;
    return local().adjusted(-folga, -folga, folga, folga);
}

QPainterPath TItemDesenho::shape() const
{
    QPainterPath p;
    if (m_o.Tipo == TipoItemModelo::Linha) {
        QPainterPath linha(QPointF(0, 0));
        linha.lineTo(m_o.Geometria.width(), m_o.Geometria.height());
        // A thin line would be hard to hit, so it takes the mouse over a width of at least 6
        // pixels.
        QPainterPathStroker s;
        s.setWidth(std::max(6.0, m_o.Espessura));
        p = s.createStroke(linha);
    } else {
        p.addRect(local());
    }
    if (isSelected())
        p.addRect(alca());
    return p;
}

void TItemDesenho::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Drawn as the report draws it on a 96-dpi page: sizes in points become 96/72 pixels.
    const QRectF r = local();
    const QPen caneta(m_o.CorLinha, m_o.Espessura);
    p->save();
    switch (m_o.Tipo) {
    case TipoItemModelo::Texto: {
        QFont f(m_o.Fonte);
        // 12 points become 16 pixels. Qt wants a pixel size above zero, hence the lower limit of
        // 1.
        f.setPixelSize(std::max(1, int(std::lround(m_o.Tamanho * 96.0 / 72.0))));
        f.setBold(m_o.Negrito);
        f.setItalic(m_o.Italico);
        p->setFont(f);
        p->setPen(m_o.Cor);
        // Indexed by the value of Alinhamento, so the order here has to follow that enumeration.
        const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
        p->drawText(r, int(h[int(m_o.Alinhamento)] | Qt::AlignTop) | Qt::TextWordWrap, m_o.Texto);
        if (m_o.Moldura) {
            p->setPen(caneta);
            p->drawRect(r);
        } else {
            // Text without a frame still gets a dotted outline on the page. Pen width 0 is
            // cosmetic: one pixel at any zoom.
            p->setPen(QPen(QColor(170, 170, 170), 0, Qt::DotLine));
            p->drawRect(r);
        }
        break;
    }
    case TipoItemModelo::Figura:
        if (!m_imagem.isNull())
            p->drawImage(r, m_imagem);
        else
            p->fillRect(r, QColor(230, 230, 230));
        break;
    case TipoItemModelo::Linha:
        p->setPen(caneta);
        p->drawLine(QPointF(0, 0), QPointF(m_o.Geometria.width(), m_o.Geometria.height()));
        break;
    case TipoItemModelo::Retangulo:
        p->setPen(caneta);
        p->setBrush(m_o.Preenchimento.isValid() ? QBrush(m_o.Preenchimento) : QBrush(Qt::NoBrush));
        p->drawRect(r);
        break;
    }
    p->restore();
    if (isSelected()) {
        p->setPen(QPen(QColor(0, 90, 200), 0, Qt::DashLine));
        p->setBrush(Qt::NoBrush);
        if (m_o.Tipo != TipoItemModelo::Linha)
            p->drawRect(r);
        p->setPen(QPen(QColor(0, 90, 200), 0));
        p->setBrush(Qt::white);
        p->drawRect(alca());
    }
}

void TItemDesenho::mousePressEvent(QGraphicsSceneMouseEvent* e)
{
    // The handle answers only on an item already selected; a first press there goes the normal
    // way. Accepting the press makes this item receive the moves that follow.
    m_redimensiona = isSelected() && alca().contains(e->pos());
    if (m_redimensiona) {
        e->accept();
        return;
    }
    QGraphicsItem::mousePressEvent(e);
}

void TItemDesenho::mouseMoveEvent(QGraphicsSceneMouseEvent* e)
{
    if (!m_redimensiona) {
        QGraphicsItem::mouseMoveEvent(e);
        return;
    }
    // Has to come before the size changes, as the scene still needs the old bounding rectangle to
    // keep its index right.
    prepareGeometryChange();
    // The item's origin stays put during a resize, so the mouse position in item coordinates is
    // the new size. A line has no minimum and may go negative, which lets its end cross over its
    // start.
    double w = std::round(e->pos().x()), h = std::round(e->pos().y());
    if (m_o.Tipo != TipoItemModelo::Linha) {
        w = std::max(w, MenorLado);
        h = std::max(h, MenorLado);
    }
    m_o.Geometria.setSize(QSizeF(w, h));
    update();
}

void TItemDesenho::mouseReleaseEvent(QGraphicsSceneMouseEvent* e)
{
    m_redimensiona = false;
    QGraphicsItem::mouseReleaseEvent(e);
}

QVariant TItemDesenho::itemChange(GraphicsItemChange mudanca, const QVariant& valor)
{
    // Positions stay on whole pixels, as the templates store them.
    if (mudanca == ItemPositionChange) {
        const QPointF p = valor.toPointF();
        return QPointF(std::round(p.x()), std::round(p.y()));
    }
    if (mudanca == ItemSelectedHasChanged)
        prepareGeometryChange();  // the handle belongs to the shape only while selected
    return QGraphicsItem::itemChange(mudanca, valor);
}

// ---- Page -------------------------------------------------------------------------------------

TCenaRelatorio::TCenaRelatorio(QObject* parent) : QGraphicsScene(parent)
{
    definePagina(m_pagina, m_margens);
    connect(this, &QGraphicsScene::selectionChanged, this, &TCenaRelatorio::selecaoDoGrupo);
}

TCenaRelatorio::~TCenaRelatorio()
{
    // The items go while the page can still hear their selection change.
    disconnect(this, nullptr, nullptr, nullptr);
    clear();
}

void TCenaRelatorio::definePagina(const QSizeF& pagina, const QMarginsF& margens)
{
    m_pagina = pagina;
    m_margens = margens;
    // The sheet starts at minus the margins so that (0, 0) is the corner of the printable area.
    // With margins of 37.8 it starts at (-37.8, -37.8); 20 pixels of surround are added on each
    // side.
    const QRectF folha(QPointF(-margens.left(), -margens.top()), pagina);
    setSceneRect(folha.adjusted(-20, -20, 20, 20));
    update();
}

void TCenaRelatorio::drawBackground(QPainter* p, const QRectF& rect)
{
    p->fillRect(rect, QColor(160, 160, 160));
    const QRectF folha(QPointF(-m_margens.left(), -m_margens.top()), m_pagina);
    p->fillRect(folha, Qt::white);
    p->setPen(QPen(QColor(200, 200, 200), 0, Qt::DashLine));
    p->drawRect(areaImpressao());
}

QList<TItemDesenho*> TCenaRelatorio::itensOrdenados() const
{
    QList<TItemDesenho*> lista;
    for (QGraphicsItem* i : items(Qt::AscendingOrder))
        if (auto* d = dynamic_cast<TItemDesenho*>(i))
            lista << d;
    return lista;
}

QList<TObjetoDesenho> TCenaRelatorio::objetos() const
{
    QList<TObjetoDesenho> lista;
    for (TItemDesenho* i : itensOrdenados())
        lista << i->objeto();
    return lista;
}

void TCenaRelatorio::defineObjetos(const QList<TObjetoDesenho>& objetos)
{
    // Deletes the former items, so pointers got from itemDe before this call must not be used
    // after it. The rising z values then keep the list's order.
    clear();
    double z = 0;
    for (const TObjetoDesenho& o : objetos) {
        auto* i = new TItemDesenho(o);
        i->setZValue(z++);
        addItem(i);
    }
}

// An index outside the list gives a null pointer.
TItemDesenho* TCenaRelatorio::itemDe(int indice) const { return itensOrdenados().value(indice); }

QList<int> TCenaRelatorio::selecionados() const
{
    QList<int> out;
    const QList<TItemDesenho*> itens = itensOrdenados();
    for (int i = 0; i < itens.size(); ++i)
        if (itens[i]->isSelected())
            out << i;
    return out;
}

void TCenaRelatorio::seleciona(const QList<int>& indices)
{
    const QList<TItemDesenho*> itens = itensOrdenados();
    clearSelection();
    for (int i : indices)
        if (i >= 0 && i < itens.size())
            itens[i]->setSelected(true);
}

void TCenaRelatorio::selecaoDoGrupo()
{
    // Each setSelected below can emit selectionChanged and lead back here; the flag stops that
    // recursion.
    if (m_selecionandoGrupo)
        return;
    m_selecionandoGrupo = true;
    QList<int> grupos;
    const QList<TItemDesenho*> itens = itensOrdenados();
    for (TItemDesenho* i : itens)
        if (i->isSelected() && i->grupo() != 0)
            grupos << i->grupo();
    // Group 0 was never collected above, so items without a group are not drawn in.
    for (TItemDesenho* i : itens)
        if (grupos.contains(i->grupo()))
            i->setSelected(true);
    m_selecionandoGrupo = false;
}

void TCenaRelatorio::mousePressEvent(QGraphicsSceneMouseEvent* e)
{
    m_antes = objetos();
    QGraphicsScene::mousePressEvent(e);
}

void TCenaRelatorio::mouseReleaseEvent(QGraphicsSceneMouseEvent* e)
{
    // The base class goes first so that the item has finished its move or resize before the
    // comparison. A plain click leaves the objects equal and announces nothing.
    QGraphicsScene::mouseReleaseEvent(e);
    if (objetos() != m_antes && Alterou)
        Alterou();
}

} // namespace koru
