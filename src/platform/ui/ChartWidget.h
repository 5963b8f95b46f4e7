#pragma once
// The chart window: paints its ChartModel and turns the mouse into model changes and signals
// (cross-hair drag, zoom window, zoom drag, pan, label drag). One widget serves the waveform,
// spectrum, polar, trend and orbit charts; what is drawn is up to its owner.
#include "platform/ui/ChartCanvas.h"
#include "platform/ui/ChartModel.h"

#include <QImage>
#include <QWidget>

class QPainter;

namespace koru {

class ChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChartWidget(QWidget* parent = nullptr);
    ~ChartWidget() override;

    ChartModel& model() { return model_; }
    const ChartModel& model() const { return model_; }
    // Takes over a model filled while there was no window to show it, and repaints.
    void setModel(ChartModel&& model);

    void setMouseAction(ChartMouseAction a);
    ChartMouseAction mouseAction() const { return action_; }

    // Batch updates: nothing is repainted between beginUpdate and the matching endUpdate,
    // which repaints once.
    void beginUpdate();
    void endUpdate();
    bool updatesSuspended() const { return suspend_ > 0; }
    // Repaints now (when not suspended).
    void redraw();

    // Conversions for the chart at its current size.
    QPointF pixelToData(QPointF pixel) const;
    QPointF dataToPixel(QPointF data) const;
    QRectF plotRect() const;

    // The visible cross-hair nearest to a pixel (0 when none is on), and the one moved last.
    int crossHairNear(QPointF pixel) const;
    int lastCrossHair() const { return lastCross_; }
    // The visible label under a pixel (0 when none), the topmost when they overlap.
    int labelAt(QPointF pixel) const;

    // The chart as a picture of the widget's size (or of the given size).
    QImage toImage() const;
    QImage toImage(QSize size) const;
    // Draws the chart at the widget's size with its top left at offset, in the painter's
    // coordinates times scale (printer pages, report pictures).
    void drawChart(QPainter& painter, QPointF offset, double scale = 1.0) const;
    // Puts the chart on the clipboard as a bitmap.
    void copyToClipboard() const;
    // Writes the chart as a JPEG file, atomically; false with a message on failure.
    bool saveJpeg(const QString& path, int quality = 90, QString* error = nullptr) const;

signals:
    // A cross-hair was moved by the mouse (its new position is in the model).
    void crossHairMoved(int index);
    // The visible range was changed by a zoom window, zoom drag or pan.
    void zoomPanned();
    void mousePressed(Qt::MouseButton button, QPointF pixel);
    void mouseReleased(Qt::MouseButton button, QPointF pixel);
    void doubleClicked(QPointF pixel);
    // A label was dragged to a new place (read it back from the model).
    void labelMoved(int slot);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    void modelChanged(bool base);
    void moveCrossHair(int index, QPointF pixel);

    ChartModel model_;
    ChartMouseAction action_ = ChartMouseAction::DragCrossHair;
    int suspend_ = 0;
    bool updateQueued_ = false;

    // Painted picture cache: the base layer and the last full frame shown.
    ChartCanvas canvas_;
    QImage lastFrame_;

    // Drag state.
    bool dragging_ = false;
    bool dragMoved_ = false;
    QPointF pressPos_, currentPos_;
    ChartRange pressRange_;
    int dragCross_ = 0;
    int dragLabel_ = 0;
    QPointF labelGrabOffset_;
    int lastCross_ = 1;
};

} // namespace koru
