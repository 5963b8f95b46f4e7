#include "platform/ui/ChartReduce.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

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

// The extremes of y[k..next), y[k] not NaN: the first sample, the least and the greatest (the
// first of equal ones, at loI and hiI), the last that is not NaN and how many are not.
void extremosEscalar(const float* y, size_t k, size_t next, ColumnExtremes& c, size_t& loI, size_t& hiI)
{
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
}

#if defined(__x86_64__) && defined(__GNUC__)
// The first index from k on whose sample equals alvo (one does, before next).
__attribute__((target("avx2"))) size_t primeiroIgual(const float* y, size_t k, size_t next, float alvo)
{
    const __m256 va = _mm256_set1_ps(alvo);
    size_t j = k;
    for (; j + 8 <= next; j += 8) {
        const int m = _mm256_movemask_ps(_mm256_cmp_ps(_mm256_loadu_ps(y + j), va, _CMP_EQ_OQ));
        if (m)
            return j + size_t(std::countr_zero(unsigned(m)));
    }
    while (y[j] != alvo)
        ++j;
    return j;
}

// extremosEscalar eight samples at a time: the least and greatest values first, then the first
// sample equal to each (which is the one the scan keeps, its sign of zero included).
__attribute__((target("avx2"))) void extremosAvx2(const float* y, size_t k, size_t next, ColumnExtremes& c,
                                                  size_t& loI, size_t& hiI)
{
    const __m256 mais = _mm256_set1_ps(std::numeric_limits<float>::infinity());
    const __m256 menos = _mm256_set1_ps(-std::numeric_limits<float>::infinity());
    __m256 vlo = mais, vhi = menos;
    int count = 0;
    size_t i = k;
    for (; i + 8 <= next; i += 8) {
        const __m256 v = _mm256_loadu_ps(y + i);
        const __m256 ordem = _mm256_cmp_ps(v, v, _CMP_ORD_Q);
        vlo = _mm256_min_ps(vlo, _mm256_blendv_ps(mais, v, ordem));
        vhi = _mm256_max_ps(vhi, _mm256_blendv_ps(menos, v, ordem));
        count += std::popcount(unsigned(_mm256_movemask_ps(ordem)));
    }
    alignas(32) float a[8], b[8];
    _mm256_store_ps(a, vlo);
    _mm256_store_ps(b, vhi);
    float lo = a[0], hi = b[0];
    for (int e = 1; e < 8; ++e) {
        lo = std::min(lo, a[e]);
        hi = std::max(hi, b[e]);
    }
    for (; i < next; ++i) {
        const float v = y[i];
        if (v != v)
            continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        ++count;
    }
    loI = primeiroIgual(y, k, next, lo);
    hiI = primeiroIgual(y, k, next, hi);
    size_t u = next - 1;
    while (y[u] != y[u])
        --u;
    c.first = y[k];
    c.lo = y[loI];
    c.hi = y[hiI];
    c.last = y[u];
    c.count = count;
}
#endif

void extremos(const float* y, size_t k, size_t next, ColumnExtremes& c, size_t& loI, size_t& hiI)
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2 && next - k >= 16) {
        extremosAvx2(y, k, next, c, loI, hiI);
        return;
    }
#endif
    extremosEscalar(y, k, next, c, loI, hiI);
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
            extremos(y.data(), k, next, c, loI, hiI);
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
