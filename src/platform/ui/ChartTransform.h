#pragma once
// Conversion between data coordinates and pixels of a chart's plotting area, linear or
// logarithmic on each axis. Pixel y grows downwards.
#include "platform/ui/ChartTypes.h"

namespace koru {

class ChartTransform {
public:
    ChartTransform() = default;
    ChartTransform(const QRectF& plot, const ChartRange& range, bool logX, bool logY);

    double toPixelX(double x) const;
    double toPixelY(double y) const;
    QPointF toPixel(QPointF p) const { return {toPixelX(p.x()), toPixelY(p.y())}; }
    double toDataX(double px) const;
    double toDataY(double py) const;
    QPointF toData(QPointF p) const { return {toDataX(p.x()), toDataY(p.y())}; }

    const QRectF& plot() const { return plot_; }
    const ChartRange& range() const { return range_; }
    bool logX() const { return logX_; }
    bool logY() const { return logY_; }

    // The axis value as laid along the axis (log10 on a logarithmic axis); values not above 0
    // on a logarithmic axis fall far below the lower bound.
    double axisX(double x) const { return logX_ ? logValue(x) : x; }
    double axisY(double y) const { return logY_ ? logValue(y) : y; }
    // Pixels per unit of axisX / axisY (px = offX + scaleX * axisX).
    double scaleX() const { return sx_; }
    double offsetX() const { return ox_; }
    double scaleY() const { return sy_; }
    double offsetY() const { return oy_; }

    static double logValue(double v);

private:
    QRectF plot_;
    ChartRange range_;
    bool logX_ = false, logY_ = false;
    double sx_ = 1, ox_ = 0, sy_ = 1, oy_ = 0;
};

// The lower and upper bounds of an axis are kept apart (a zero span would divide by zero) and
// positive on a logarithmic axis.
void sanitiseAxis(double& lo, double& hi, bool log);

} // namespace koru
