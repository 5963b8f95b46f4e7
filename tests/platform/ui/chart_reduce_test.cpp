// The reduction of long series to the extremes of each pixel column.
#include "platform/ui/ChartReduce.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace koru;

TEST(ChartReduce, ColumnsKeepFirstLowHighLast)
{
    const std::vector<float> y = {1, 5, -2, 3, 4, 4, 7, 0};
    // Four samples per column.
    auto cols = reduceColumns(y, 0, y.size(), 0, 0.25);
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_EQ(cols[0].column, 0);
    EXPECT_EQ(cols[0].first, 1);
    EXPECT_EQ(cols[0].lo, -2);
    EXPECT_EQ(cols[0].hi, 5);
    EXPECT_EQ(cols[0].last, 3);
    EXPECT_FALSE(cols[0].loBeforeHi);  // the high came first
    EXPECT_EQ(cols[0].count, 4);
    EXPECT_EQ(cols[1].lo, 0);
    EXPECT_EQ(cols[1].hi, 7);
    EXPECT_FALSE(cols[1].loBeforeHi);

    // NaN samples are skipped; a sub-range only looks at its samples.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> z = {nan, 2, nan, 9, 1};
    cols = reduceColumns(z, 0, z.size(), 10, 0.0);
    ASSERT_EQ(cols.size(), 1u);
    EXPECT_EQ(cols[0].column, 10);
    EXPECT_EQ(cols[0].first, 2);
    EXPECT_EQ(cols[0].hi, 9);
    EXPECT_EQ(cols[0].count, 3);
    EXPECT_TRUE(reduceColumns(z, 4, 2, 0, 1).empty());
}

// The columns are found from their edges, not sample by sample: every sample must still land
// in the column floor(c0 + i * dc) gives it, also at spacings that put a column edge right on a
// sample, with NaN runs across edges and with sub-ranges.
TEST(ChartReduce, ColumnsFoundFromTheirEdgesGroupLikeEverySample)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> y(5000);
    unsigned r = 12345;
    for (size_t i = 0; i < y.size(); ++i) {
        r = r * 1103515245u + 12345u;
        y[i] = float((r >> 8) % 1000) - 500.0f;
        if (i % 97 < 9 || (i > 2000 && i < 2040))
            y[i] = nan;
    }
    struct Caso {
        double c0, dc;
        size_t begin, end;
    };
    const Caso casos[] = {{0, 0.25, 0, 5000},       {64.3, 1838.0 / 4999.0, 0, 5000}, {-3.7, 0.1, 17, 4900},
                          {0.5, 1.0 / 3.0, 0, 5000}, {10, 0.9, 0, 5000},              {0, 1e-4, 0, 5000},
                          {5, 0.2, 2010, 2100}};
    // Zeros of both signs, ties everywhere: the least and greatest are the first of equals.
    std::vector<float> zeros(5000);
    for (size_t i = 0; i < zeros.size(); ++i)
        zeros[i] = i % 7 == 3 ? nan : (i * 2654435761u) % 5 < 2 ? -0.0f : 0.0f;
    const std::vector<float>* series[] = {&y, &zeros};
    auto mesmo = [](float a, float b) { return a == b && std::signbit(a) == std::signbit(b); };
    for (const std::vector<float>* s : series)
        for (const Caso& c : casos) {
            const std::vector<float>& y = *s;
            // Reference: each sample placed on its own.
            std::vector<ColumnExtremes> esperado;
            size_t loI = 0, hiI = 0;
            for (size_t i = c.begin; i < c.end; ++i) {
                if (std::isnan(y[i]))
                    continue;
                const int col = int(std::floor(c.c0 + double(i) * c.dc));
                if (esperado.empty() || esperado.back().column != col) {
                    if (!esperado.empty())
                        esperado.back().loBeforeHi = loI <= hiI;
                    esperado.push_back({col, y[i], y[i], y[i], y[i], true, 1});
                    loI = hiI = i;
                    continue;
                }
                ColumnExtremes& e = esperado.back();
                if (y[i] < e.lo) {
                    e.lo = y[i];
                    loI = i;
                }
                if (y[i] > e.hi) {
                    e.hi = y[i];
                    hiI = i;
                }
                e.last = y[i];
                ++e.count;
            }
            if (!esperado.empty())
                esperado.back().loBeforeHi = loI <= hiI;
            const auto cols = reduceColumns(y, c.begin, c.end, c.c0, c.dc);
            ASSERT_EQ(cols.size(), esperado.size()) << c.c0 << ' ' << c.dc;
            for (size_t k = 0; k < cols.size(); ++k) {
                const ColumnExtremes &a = cols[k], &b = esperado[k];
                EXPECT_TRUE(a.column == b.column && mesmo(a.first, b.first) && mesmo(a.lo, b.lo) && mesmo(a.hi, b.hi)
                            && mesmo(a.last, b.last) && a.count == b.count && a.loBeforeHi == b.loBeforeHi)
                    << c.c0 << ' ' << c.dc << " column " << b.column;
            }
        }
}

TEST(ChartReduce, VisibleIndicesWithOneSampleMoreOnEachSide)
{
    EXPECT_EQ(visibleIndices(1000, 0, 0.5, 100, 200), (std::pair<long long, long long>{199, 401}));
    EXPECT_EQ(visibleIndices(1000, 0, 0.5, -50, 1e9), (std::pair<long long, long long>{0, 999}));
    auto none = visibleIndices(1000, 0, 0.5, 600, 700);  // all samples lie left of the range
    EXPECT_GT(none.first, none.second);
    auto empty = visibleIndices(0, 0, 1, 0, 1);
    EXPECT_GT(empty.first, empty.second);
}

namespace {

struct SpikeCase {
    const char* name;
    size_t n;
    bool logX;
};

class SpikeSurvives : public testing::TestWithParam<SpikeCase> {};

} // namespace

// A spike of one sample must reach the picture however far the series is zoomed out.
TEST_P(SpikeSurvives, ZoomedOut)
{
    const SpikeCase c = GetParam();
    std::vector<float> y(c.n, 0.1f);
    const size_t spike = c.n * 3 / 5 + 1;
    y[spike] = 1000.0f;
    const double step = 0.25;
    const ChartRange range{c.logX ? step : 0.0, step * double(c.n - 1), 0, 1100};
    const ChartTransform t(QRectF(60, 20, 500, 300), range, c.logX, false);
    std::vector<QPointF> pts;
    seriesToPixels(y, 0, step, t, pts);

    ASSERT_FALSE(pts.empty());
    EXPECT_LE(pts.size(), 4u * 502);  // at most four points per column
    const double spikeY = t.toPixelY(1000);
    const double spikeX = t.toPixelX(double(spike) * step);
    auto hit = std::find_if(pts.begin(), pts.end(), [&](const QPointF& p) { return std::fabs(p.y() - spikeY) < 1e-6; });
    ASSERT_NE(hit, pts.end());
    EXPECT_NEAR(hit->x(), spikeX, 1.0);
    // Columns run left to right.
    EXPECT_TRUE(std::is_sorted(pts.begin(), pts.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); }));
}

INSTANTIATE_TEST_SUITE_P(Series, SpikeSurvives,
                         testing::Values(SpikeCase{"spectrum", 131072, false}, SpikeCase{"waveform", 65536, false},
                                         SpikeCase{"logFrequency", 131072, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChartReduce, ShortOrZoomedSeriesDrawEverySample)
{
    std::vector<float> y(2000);
    for (size_t i = 0; i < y.size(); ++i)
        y[i] = float(std::sin(double(i) * 0.1));
    const ChartTransform t(QRectF(0, 0, 500, 200), ChartRange{100, 300, -1, 1}, false, false);
    std::vector<QPointF> pts;
    seriesToPixels(y, 0, 1, t, pts);  // 201 visible samples and one more on each side
    ASSERT_EQ(pts.size(), 203u);
    EXPECT_NEAR(pts.front().x(), t.toPixelX(99), 1e-9);
    EXPECT_NEAR(pts.back().x(), t.toPixelX(301), 1e-9);
    EXPECT_NEAR(pts[1].y(), t.toPixelY(y[100]), 1e-4);
}
