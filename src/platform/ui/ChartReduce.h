#pragma once
// Long series are drawn by their extremes per pixel column: each column that holds several
// samples gives its first, lowest, highest and last sample (lowest and highest in the order
// they occur), so a single spike survives any zoom-out and a long spectrum costs a few
// thousand points to draw.
#include "platform/ui/ChartTransform.h"

#include <span>
#include <vector>

namespace koru {

// The extremes of the samples falling in one pixel column.
struct ColumnExtremes {
    int column = 0;
    float first = 0, lo = 0, hi = 0, last = 0;
    bool loBeforeHi = true;
    int count = 0;
};

// Groups samples y[begin..end) into pixel columns, sample i lying in column
// floor(c0 + i * dc) (dc > 0). NaN samples are skipped.
std::vector<ColumnExtremes> reduceColumns(std::span<const float> y, size_t begin, size_t end,
                                          double c0, double dc);

// The visible samples of the series x0 + i * step as pixel points for the transform, with
// one sample more on each side so that the line reaches the edges. When there are more than
// two samples per pixel column, they are reduced to their column extremes. out is replaced.
void seriesToPixels(std::span<const float> y, double x0, double step, const ChartTransform& t,
                    std::vector<QPointF>& out);

// The indices [first, last] of the samples x0 + i * step that lie within [xMin, xMax],
// widened by one on each side and clamped to the series; first > last when none is near.
std::pair<long long, long long> visibleIndices(size_t n, double x0, double step, double xMin, double xMax);

} // namespace koru
