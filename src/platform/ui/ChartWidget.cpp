#include "platform/ui/ChartWidget.h"

#include "platform/ui/ChartRenderer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <cmath>

namespace koru {

ChartWidget::ChartWidget(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    setMinimumSize(80, 60);
    model_.setChangeCallback([this](bool base) { modelChanged(base); });
}

ChartWidget::~ChartWidget()
{
    model_.setChangeCallback({});
}

void ChartWidget::setModel(ChartModel&& model)
{
    model_ = std::move(model);
    model_.setChangeCallback([this](bool base) { modelChanged(base); });
    modelChanged(true);
}

void ChartWidget::modelChanged(bool)
{
    if (suspend_ > 0)
        return;  // endUpdate repaints
    if (!updateQueued_) {  // one request per frame, however many points are drawn
        updateQueued_ = true;
        update();
    }
}

void ChartWidget::setMouseAction(ChartMouseAction a)
{
    action_ = a;
    dragging_ = false;
    switch (a) {
    case ChartMouseAction::DragLabel: setCursor(Qt::PointingHandCursor); break;
    case ChartMouseAction::ZoomWindow: setCursor(Qt::CrossCursor); break;
    case ChartMouseAction::Pan: setCursor(Qt::SizeAllCursor); break;
    default: unsetCursor(); break;
    }
    update();
}

void ChartWidget::beginUpdate()
{
    // What is on screen stays there while the batch runs (a hidden chart shows nothing).
    if (suspend_++ == 0 && isVisible())
        lastFrame_ = toImage();
}

void ChartWidget::endUpdate()
{
    if (suspend_ == 0)
        return;
    if (--suspend_ == 0) {
        updateQueued_ = true;
        update();
    }
}

void ChartWidget::redraw()
{
    if (suspend_ == 0)
        repaint();
}

QPointF ChartWidget::pixelToData(QPointF pixel) const { return model_.transform(size()).toData(pixel); }
QPointF ChartWidget::dataToPixel(QPointF data) const { return model_.transform(size()).toPixel(data); }
QRectF ChartWidget::plotRect() const { return model_.plotRect(size()); }

int ChartWidget::crossHairNear(QPointF pixel) const
{
    const ChartTransform t = model_.transform(size());
    int best = 0;
    double bestD = 1e300;
    for (int i = 1; i <= ChartModel::kCrossHairs; ++i) {
        const CrossHair& c = model_.crossHair(i);
        if (c.mode == CrossHairMode::Off)
            continue;
        const QPointF p = t.toPixel(c.pos);
        const double dx = std::fabs(p.x() - pixel.x()), dy = std::fabs(p.y() - pixel.y());
        const double d = c.mode == CrossHairMode::Vertical ? dx
            : c.mode == CrossHairMode::Horizontal          ? dy
                                                           : std::min(dx, dy);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

int ChartWidget::labelAt(QPointF pixel) const
{
    const auto& labels = model_.labels();
    // The header row is laid out by the chart: its labels are not dragged.
    for (auto it = labels.rbegin(); it != labels.rend(); ++it)
        if (!it->second.inHeader && ChartRenderer::labelBounds(model_, it->second, size()).contains(pixel))
            return it->first;
    return 0;
}

QImage ChartWidget::toImage() const { return toImage(size()); }

QImage ChartWidget::toImage(QSize sz) const
{
    QImage img(sz.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter p(&img);
    ChartRenderer::paint(p, model_, sz);
    return img;
}

void ChartWidget::drawChart(QPainter& painter, QPointF offset, double scale) const
{
    painter.save();
    painter.translate(offset);
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(0, 0, width(), height()));
    ChartRenderer::paint(painter, model_, size());
    painter.restore();
}

void ChartWidget::copyToClipboard() const
{
    if (QClipboard* cb = QGuiApplication::clipboard())
        cb->setImage(toImage());
}

bool ChartWidget::saveJpeg(const QString& path, int quality, QString* error) const
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    if (!toImage().save(&f, "JPG", quality)) {
        f.cancelWriting();
        if (error)
            *error = f.errorString();  // may be empty: the caller words the failure
        return false;
    }
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

void ChartWidget::paintEvent(QPaintEvent*)
{
    updateQueued_ = false;
    QPainter p(this);
    if (suspend_ > 0 && !lastFrame_.isNull()) {
        p.drawImage(QPointF(0, 0), lastFrame_);
        return;
    }
    p.drawImage(QPointF(0, 0), canvas_.base(model_, size(), devicePixelRatioF()));
    ChartRenderer::paintOverlay(p, model_, size());
    if (dragging_ && action_ == ChartMouseAction::ZoomWindow && dragMoved_) {
        p.setPen(QPen(model_.textColor(), 0, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(pressPos_, currentPos_).normalized());
    }
    lastFrame_ = QImage();
}

void ChartWidget::moveCrossHair(int index, QPointF pixel)
{
    const QRectF plot = plotRect();
    pixel.setX(std::clamp(pixel.x(), plot.left(), plot.right()));
    pixel.setY(std::clamp(pixel.y(), plot.top(), plot.bottom()));
    const QPointF d = pixelToData(pixel);
    const CrossHair& c = model_.crossHair(index);
    QPointF pos = c.pos;
    if (c.mode == CrossHairMode::Vertical || c.mode == CrossHairMode::Both)
        pos.setX(d.x());
    if (c.mode == CrossHairMode::Horizontal || c.mode == CrossHairMode::Both)
        pos.setY(d.y());
    model_.setCrossHairPos(index, pos);
    lastCross_ = index;
    emit crossHairMoved(index);
}

void ChartWidget::mousePressEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    // Drags start inside the plotting area (labels may lie anywhere).
    const bool inPlot = plotRect().adjusted(-2, -2, 2, 2).contains(pos);
    if (e->button() == Qt::LeftButton && (inPlot || action_ == ChartMouseAction::DragLabel)) {
        dragging_ = true;
        dragMoved_ = false;
        pressPos_ = currentPos_ = pos;
        pressRange_ = model_.range();
        dragCross_ = 0;
        dragLabel_ = 0;
        if (action_ == ChartMouseAction::DragCrossHair) {
            dragCross_ = crossHairNear(pos);
            if (dragCross_)
                moveCrossHair(dragCross_, pos);
        } else if (action_ == ChartMouseAction::DragLabel) {
            dragLabel_ = labelAt(pos);
            if (dragLabel_)
                labelGrabOffset_ = pos - model_.labelAnchor(model_.label(dragLabel_), size());
        }
    }
    emit mousePressed(e->button(), pos);
}

void ChartWidget::mouseMoveEvent(QMouseEvent* e)
{
    if (!dragging_)
        return;
    QPointF pos = e->position();
    if (action_ == ChartMouseAction::ZoomWindow) {
        const QRectF plot = plotRect();
        pos = QPointF(std::clamp(pos.x(), plot.left(), plot.right()), std::clamp(pos.y(), plot.top(), plot.bottom()));
    }
    currentPos_ = pos;
    const QPointF delta = pos - pressPos_;
    const bool firstMove = !dragMoved_ && (std::fabs(delta.x()) + std::fabs(delta.y()) >= 2);
    if (firstMove)
        dragMoved_ = true;
    if (!dragMoved_)
        return;
    switch (action_) {
    case ChartMouseAction::DragCrossHair:
        if (dragCross_)
            moveCrossHair(dragCross_, pos);
        break;
    case ChartMouseAction::DragLabel:
        if (dragLabel_) {
            const QPointF anchor = pos - labelGrabOffset_;
            if (model_.label(dragLabel_).attachedToData)
                model_.setLabelDataPos(dragLabel_, pixelToData(anchor));
            else
                model_.setLabelPixelPos(dragLabel_, anchor);
        }
        break;
    case ChartMouseAction::ZoomWindow:
        update();
        break;
    case ChartMouseAction::Pan:
    case ChartMouseAction::ZoomDrag: {
        const ChartTransform t(plotRect(), pressRange_, model_.xAxis().log, model_.yAxis().log);
        if (firstMove) {
            model_.setRange(pressRange_);
            model_.pushZoomState();
        }
        if (action_ == ChartMouseAction::Pan)
            model_.setRange(ChartModel::pannedRange(t, delta));
        else
            model_.setRange(ChartModel::zoomedRange(t, pressPos_, std::exp(-delta.x() / 150.0),
                                                    std::exp(delta.y() / 150.0)));
        break;
    }
    case ChartMouseAction::None:
        break;
    }
}

void ChartWidget::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    if (e->button() == Qt::LeftButton && dragging_) {
        dragging_ = false;
        switch (action_) {
        case ChartMouseAction::ZoomWindow:
            if (dragMoved_ && model_.zoomToPixelRect(QRectF(pressPos_, currentPos_), size()))
                emit zoomPanned();
            update();
            break;
        case ChartMouseAction::Pan:
        case ChartMouseAction::ZoomDrag:
            if (dragMoved_)
                emit zoomPanned();
            break;
        case ChartMouseAction::DragLabel:
            if (dragLabel_ && dragMoved_)
                emit labelMoved(dragLabel_);
            break;
        default:
            break;
        }
    }
    emit mouseReleased(e->button(), pos);
}

void ChartWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    emit doubleClicked(e->position());
}

} // namespace koru
