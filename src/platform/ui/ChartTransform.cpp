#include "platform/ui/ChartTransform.h"

#include <algorithm>
#include <cmath>

namespace koru {

namespace {
// Keeps painter coordinates finite and well inside what the raster engine handles.
constexpr double kPixelLimit = 1.0e6;
double clampPixel(double v)
{
    if (std::isnan(v))
        return -kPixelLimit;
    return std::clamp(v, -kPixelLimit, kPixelLimit);
}
} // namespace

double ChartTransform::logValue(double v)
{
    return v > 0 ? std::log10(v) : -400.0;
}

void sanitiseAxis(double& lo, double& hi, bool log)
{
    if (!std::isfinite(lo))
        lo = 0;
    if (!std::isfinite(hi))
        hi = lo + 1;
    if (hi < lo)
        std::swap(lo, hi);
    if (log) {
        if (hi <= 0)
            hi = 1;
        if (lo <= 0)
            lo = hi / 1000.0;
        if (hi / lo < 1.0 + 1e-9)
            hi = lo * 10.0;
        return;
    }
    double span = hi - lo;
    double mag = std::max(std::fabs(lo), std::fabs(hi));
    if (span <= mag * 1e-12 || span <= 1e-300) {
        double d = mag > 0 ? mag * 0.1 : 1.0;
        lo -= d;
        hi += d;
    }
}

ChartTransform::ChartTransform(const QRectF& plot, const ChartRange& range, bool logX, bool logY)
    : plot_(plot), range_(range), logX_(logX), logY_(logY)
{
    sanitiseAxis(range_.xMin, range_.xMax, logX_);
    sanitiseAxis(range_.yMin, range_.yMax, logY_);
    double ax0 = axisX(range_.xMin), ax1 = axisX(range_.xMax);
    double ay0 = axisY(range_.yMin), ay1 = axisY(range_.yMax);
    sx_ = plot_.width() / (ax1 - ax0);
    ox_ = plot_.left() - sx_ * ax0;
    sy_ = -plot_.height() / (ay1 - ay0);
    oy_ = plot_.bottom() - sy_ * ay0;
}

double ChartTransform::toPixelX(double x) const { return clampPixel(ox_ + sx_ * axisX(x)); }
double ChartTransform::toPixelY(double y) const { return clampPixel(oy_ + sy_ * axisY(y)); }

double ChartTransform::toDataX(double px) const
{
    double a = (px - ox_) / sx_;
    return logX_ ? std::pow(10.0, a) : a;
}

double ChartTransform::toDataY(double py) const
{
    double a = (py - oy_) / sy_;
    return logY_ ? std::pow(10.0, a) : a;
}

} // namespace koru
