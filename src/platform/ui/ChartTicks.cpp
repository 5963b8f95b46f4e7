#include "platform/ui/ChartTicks.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace koru {

namespace {

// Orders the range and gives the wanted step: the span over maxTicks (at least 2). False for
// an empty or infinite range, which gets no ticks.
bool passoBruto(double& lo, double& hi, int maxTicks, double& raw)
{
    if (hi < lo)
        std::swap(lo, hi);
    const double span = hi - lo;
    if (!(span > 0) || !std::isfinite(span))
        return false;
    raw = span / std::max(2, maxTicks);
    return true;
}

} // namespace

std::vector<ChartTick> linearTicks(double lo, double hi, int maxTicks, double* stepOut)
{
    std::vector<ChartTick> out;
    double raw = 0;
    if (!passoBruto(lo, hi, maxTicks, raw))
        return out;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    double step = mag * 10;
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        if (mag * m >= raw) {
            step = mag * m;
            break;
        }
    }
    if (stepOut)
        *stepOut = step;
    const double first = std::ceil(lo / step - 1e-9);
    for (double k = first;; k += 1) {
        double v = k * step;
        if (v > hi + step * 1e-9)
            break;
        if (std::fabs(v) < step * 1e-9)
            v = 0;
        out.push_back({v, true});
        if (out.size() > 1000)
            break;
    }
    return out;
}

int decimalsForStep(double step)
{
    if (!(step > 0) || step >= 1)
        return 0;
    return std::clamp(int(std::ceil(-std::log10(step) - 1e-9)), 0, 12);
}

std::vector<ChartTick> logTicks(double lo, double hi, int maxLabels)
{
    std::vector<ChartTick> out;
    if (hi < lo)
        std::swap(lo, hi);
    if (!(lo > 0) || !(hi > lo))
        return out;
    const int d0 = int(std::floor(std::log10(lo))), d1 = int(std::ceil(std::log10(hi)));
    const int decades = std::max(1, d1 - d0);
    const bool labelMinor = decades <= 1;
    const int every = std::max(1, (decades + std::max(1, maxLabels) - 1) / std::max(1, maxLabels));
    for (int d = d0; d <= d1 && out.size() < 4000; ++d) {
        const double base = std::pow(10.0, d);
        for (int m = 1; m <= 9; ++m) {
            const double v = base * m;
            if (v < lo * (1 - 1e-9) || v > hi * (1 + 1e-9))
                continue;
            bool labelled = m == 1 ? ((d - d0) % every == 0) : (labelMinor && (m == 2 || m == 5));
            out.push_back({v, labelled});
        }
    }
    return out;
}

std::vector<ChartTick> dateTicks(double lo, double hi, int maxTicks, bool* withTime)
{
    std::vector<ChartTick> out;
    double raw = 0;
    if (!passoBruto(lo, hi, maxTicks, raw))
        return out;
    static const double dayFractions[] = {1.0 / 1440, 5.0 / 1440, 15.0 / 1440, 30.0 / 1440, 1.0 / 24,
                                          3.0 / 24, 6.0 / 24, 12.0 / 24, 1, 2, 7, 14};
    for (double s : dayFractions) {
        if (s >= raw) {
            if (withTime)
                *withTime = s < 1;
            // Whole steps from midnight (day numbers are whole at midnight).
            for (double k = std::ceil(lo / s - 1e-9); k * s <= hi + 1e-9 && out.size() < 1000; k += 1)
                out.push_back({k * s, true});
            return out;
        }
    }
    if (withTime)
        *withTime = false;
    // Calendar months: 1, 2, 3, 6 months, then whole years in 1-2-5 steps.
    const QDate epoch(1899, 12, 30);
    // Day numbers beyond the calendar (a broken date in a document) get no ticks.
    if (!(std::fabs(lo) < 1e9) || !(std::fabs(hi) < 1e9))
        return out;
    const QDate first = epoch.addDays(qint64(std::floor(lo)));
    if (!first.isValid())
        return out;
    int months = 0;
    for (int m : {1, 2, 3, 6, 12, 24, 60, 120, 240, 600, 1200}) {
        if (m * 30.44 >= raw) {
            months = m;
            break;
        }
    }
    if (months == 0)
        months = 1200;
    const int startIndex = first.year() * 12 + first.month() - 1;
    int idx = (startIndex + months - 1) / months * months;
    for (; out.size() < 1000; idx += months) {
        const QDate d(idx / 12, idx % 12 + 1, 1);
        if (!d.isValid())
            break;
        const double v = double(epoch.daysTo(d));
        if (v > hi + 1e-9)
            break;
        if (v >= lo - 1e-9)
            out.push_back({v, true});
    }
    return out;
}

} // namespace koru
