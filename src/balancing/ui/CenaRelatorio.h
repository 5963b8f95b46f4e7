#pragma once
// The designer's page: a graphics scene whose origin is the corner of the printable area, with
// one movable, resizable item per object of the template (text, picture, line, rectangle).
// Every change the user finishes (a move, a resize) is announced once, so that the designer can
// keep it on its undo stack.
#include "balancing/ModeloRelatorio.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QList>
#include <QRectF>
#include <QString>

#include <functional>

namespace koru {

// One item of the page with the group the designer put it in (0: none; the items of a group
// are selected and moved together).
struct TObjetoDesenho {
    TItemModelo item;
    int grupo = 0;
    bool operator==(const TObjetoDesenho&) const = default;
};

class TItemDesenho;

class TCenaRelatorio : public QGraphicsScene {
    Q_OBJECT
public:
    explicit TCenaRelatorio(QObject* parent = nullptr);
    ~TCenaRelatorio() override;

    // The page (size and margins in page pixels).
    void definePagina(const QSizeF& pagina, const QMarginsF& margens);
    QRectF areaImpressao() const { return QRectF(QPointF(0, 0), m_pagina.shrunkBy(m_margens)); }

    QList<TObjetoDesenho> objetos() const;           // in drawing order (back to front)
    void defineObjetos(const QList<TObjetoDesenho>& objetos);
    QList<int> selecionados() const;                 // indices into objetos()
    void seleciona(const QList<int>& indices);

    TItemDesenho* itemDe(int indice) const;
    // The objects as they were when the mouse went down.
    const QList<TObjetoDesenho>& objetosAntes() const { return m_antes; }

    // A move or resize finished by the mouse.
    std::function<void()> Alterou;

protected:
    void drawBackground(QPainter* p, const QRectF& rect) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;

private:
    QList<TItemDesenho*> itensOrdenados() const;
    void selecaoDoGrupo();
    QSizeF m_pagina{793.7, 1122.5};
    QMarginsF m_margens{37.8, 37.8, 37.8, 37.8};
    QList<TObjetoDesenho> m_antes;   // the objects when the mouse went down
    bool m_selecionandoGrupo = false;
};

class TItemDesenho : public QGraphicsItem {
public:
    explicit TItemDesenho(const TObjetoDesenho& o);

    TObjetoDesenho objeto() const;
    int grupo() const { return m_grupo; }
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem* opcao, QWidget* w) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;
    QVariant itemChange(GraphicsItemChange mudanca, const QVariant& valor) override;

private:
    QRectF local() const;
    QRectF alca() const;
    TItemModelo m_o;
    int m_grupo;
    QImage m_imagem;
    bool m_redimensiona = false;
};

} // namespace koru
