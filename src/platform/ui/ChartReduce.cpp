#include "platform/ui/ChartReduce.h"

#include <algorithm>
#include <cmath>

namespace koru {

namespace {

template <typename ColumnOf>
void reduceWith(std::span<const float> y, size_t begin, size_t end, ColumnOf columnOf,
                std::vector<ColumnExtremes>& out)
{
    ColumnExtremes cur;
    bool have = false;
    size_t loI = 0, hiI = 0;
    auto finish = [&] {
        cur.loBeforeHi = loI <= hiI;
        out.push_back(cur);
    };
    for (size_t i = begin; i < end; ++i) {
        const float v = y[i];
        if (std::isnan(v))
            continue;
        const int col = columnOf(i);
        if (!have || col != cur.column) {
            if (have)
                finish();
            cur = ColumnExtremes{col, v, v, v, v, true, 1};
            loI = hiI = i;
            have = true;
            continue;
        }
        if (v < cur.lo) {
            cur.lo = v;
            loI = i;
        }
        if (v > cur.hi) {
            cur.hi = v;
            hiI = i;
        }
        cur.last = v;
        ++cur.count;
    }
    if (have)
        finish();
}

int floorToInt(double v)
{
    return int(std::clamp(std::floor(v), -2.0e9, 2.0e9));
}

// The same grouping as reduceWith for a column that grows with the index (c0 + i * dc,
// dc > 0), one pass per column: the column's first index is found from its edge, then its
// samples are scanned without working out their columns one by one.
void reduceLinear(std::span<const float> y, size_t begin, size_t end, double c0, double dc,
                  std::vector<ColumnExtremes>& out)
{
    auto columnOf = [&](size_t i) { return floorToInt(c0 + double(i) * dc); };
    size_t i = begin;
    while (i < end) {
        const int col = columnOf(i);
        // The first index of the next column: estimated from its edge, then checked with the
        // very expression that places every sample.
        double guess = std::ceil((double(col) + 1.0 - c0) / dc);
        size_t next = guess <= double(i) ? i + 1 : guess >= double(end) ? end : size_t(guess);
        while (next > i + 1 && columnOf(next - 1) > col)
            --next;
        while (next < end && columnOf(next) <= col)
            ++next;
        ColumnExtremes c;
        c.column = col;
        size_t loI = 0, hiI = 0;
        size_t k = i;
        while (k < next && std::isnan(y[k]))
            ++k;
        if (k < next) {
            const float v0 = y[k];
            float lo = v0, hi = v0, last = v0;
            int count = 1;
            loI = hiI = k;
            for (++k; k < next; ++k) {
                const float v = y[k];
                if (v != v)
                    continue;
                if (v < lo) {
                    lo = v;
                    loI = k;
                }
                if (v > hi) {
                    hi = v;
                    hiI = k;
                }
                last = v;
                ++count;
            }
            c.first = v0;
            c.lo = lo;
            c.hi = hi;
            c.last = last;
            c.count = count;
            c.loBeforeHi = loI <= hiI;
            out.push_back(c);
        }
        i = next;
    }
}

} // namespace

std::vector<ColumnExtremes> reduceColumns(std::span<const float> y, size_t begin, size_t end,
                                          double c0, double dc)
{
    std::vector<ColumnExtremes> out;
    end = std::min(end, y.size());
    if (begin >= end)
        return out;
    if (dc > 0)
        reduceLinear(y, begin, end, c0, dc, out);
    else
        reduceWith(y, begin, end, [&](size_t i) { return floorToInt(c0 + double(i) * dc); }, out);
    return out;
}

std::pair<long long, long long> visibleIndices(size_t n, double x0, double step, double xMin, double xMax)
{
    if (n == 0)
        return {0, -1};
    const double last = double(n - 1);
    if (step == 0 || !std::isfinite(step))
        return {0, (long long)(n - 1)};
    double a = (xMin - x0) / step, b = (xMax - x0) / step;
    if (a > b)
        std::swap(a, b);
    a = std::floor(a) - 1;
    b = std::ceil(b) + 1;
    if (!(b >= 0) || !(a <= last))
        return {0, -1};
    return {(long long)std::max(0.0, a), (long long)std::min(last, b)};
}

void seriesToPixels(std::span<const float> y, double x0, double step, const ChartTransform& t,
                    std::vector<QPointF>& out)
{
    out.clear();
    const ChartRange& r = t.range();
    auto [a, b] = visibleIndices(y.size(), x0, step, r.xMin, r.xMax);
    if (a > b)
        return;
    const size_t begin = size_t(a), end = size_t(b) + 1;
    const double width = std::max(1.0, t.plot().width());
    if (double(end - begin) <= 2.0 * width || step == 0) {
        out.reserve(end - begin);
        for (size_t i = begin; i < end; ++i) {
            if (std::isnan(y[i]))
                continue;
            out.emplace_back(t.toPixelX(x0 + double(i) * step), t.toPixelY(y[i]));
        }
        return;
    }
    std::vector<ColumnExtremes> cols;
    cols.reserve(size_t(width) + 4);
    if (!t.logX()) {
        // pixel x of sample i: offsetX + scaleX * (x0 + i * step)
        const double c0 = t.offsetX() + t.scaleX() * x0, dc = t.scaleX() * step;
        if (dc > 0)
            reduceLinear(y, begin, end, c0, dc, cols);
        else
            reduceWith(y, begin, end, [&](size_t i) { return floorToInt(c0 + double(i) * dc); }, cols);
    } else {
        reduceWith(y, begin, end, [&](size_t i) { return floorToInt(t.toPixelX(x0 + double(i) * step)); }, cols);
    }
    // Neighbouring columns are one pixel apart, so values beyond the plotting area can stand
    // just outside its edge without changing what is seen (and without costing the painter
    // strokes to far-away points).
    const double top = t.plot().top() - 2, bottom = t.plot().bottom() + 2;
    auto py = [&](float v) { return std::clamp(t.toPixelY(v), top, bottom); };
    out.reserve(cols.size() * 4);
    for (const ColumnExtremes& c : cols) {
        const double x = c.column + 0.5;
        out.emplace_back(x, py(c.first));
        if (c.count == 1)
            continue;
        if (c.count > 2) {
            const float p = c.loBeforeHi ? c.lo : c.hi, q = c.loBeforeHi ? c.hi : c.lo;
            out.emplace_back(x, py(p));
            out.emplace_back(x, py(q));
        }
        out.emplace_back(x, py(c.last));
    }
}

} // namespace koru
