// The chart model without a window: items by class, label slots, cross-hairs, ranges,
// conversions, the zoom history and the axis ticks.
#include "platform/ui/ChartModel.h"
#include "platform/ui/ChartTicks.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace koru;

namespace {

const QSize kSize(600, 400);

ChartModel modelWithMargins()
{
    ChartModel m;
    m.setMargins({50, 20, 10, 30});  // plot 540 x 350 at (50, 20)
    m.setRange({0, 100, -10, 10});
    return m;
}

} // namespace

TEST(ChartModel, ItemsCarryTheirClassAndOneClassIsRemovedAlone)
{
    ChartModel m;
    m.setDefaultClass(1);
    m.setDataColor(Qt::blue);
    m.addSeries(std::vector<float>{1, 2, 3}, 0, 1);
    m.setDefaultClass(4);
    m.setDataColor(Qt::green);
    m.addVLine(10);
    m.addText(10, 5, QStringLiteral("BPFO"));
    m.setDefaultClass(8);
    m.addMarker(3, 2, 15);
    m.setDefaultClass(9);
    m.addRect(1, 0, 2, 5, QColor(255, 0, 0, 60));

    ASSERT_EQ(m.itemCount(), 5u);
    EXPECT_EQ(m.itemCount(4), 2u);
    EXPECT_EQ(m.items()[0].pen.color, QColor(Qt::blue));
    EXPECT_EQ(m.items()[1].pen.color, QColor(Qt::green));
    EXPECT_EQ(m.items()[3].shape, MarkerShape::TriangleDown);

    m.removeClass(4);
    EXPECT_EQ(m.itemCount(), 3u);
    EXPECT_EQ(m.itemCount(4), 0u);
    EXPECT_EQ(m.itemCount(1), 1u);
    EXPECT_EQ(m.itemCount(8), 1u);
    m.removeClass(7);  // nothing of that class: nothing changes
    EXPECT_EQ(m.itemCount(), 3u);

    m.clearItems();
    EXPECT_EQ(m.itemCount(), 0u);
}

TEST(ChartModel, PenMovementsBuildPolylines)
{
    ChartModel m;
    m.setDefaultClass(1);
    m.moveTo(0, 1);
    m.lineTo(1, 2);
    m.lineTo(2, 3);
    m.moveTo(5, 0);  // the pen is lifted: a second polyline
    m.lineTo(6, 1);
    ASSERT_EQ(m.itemCount(), 2u);
    EXPECT_EQ(m.items()[0].path.x, (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(m.items()[1].path.y, (std::vector<float>{0, 1}));

    // Another item, or another class, ends the polyline that lineTo extends.
    m.addMarker(6, 1, MarkerShape::Cross);
    m.lineTo(7, 2);
    EXPECT_EQ(m.itemCount(), 4u);
    m.setDefaultClass(2);
    m.lineTo(8, 3);
    EXPECT_EQ(m.itemCount(2), 1u);
}

TEST(ChartModel, SeriesAreSharedOrTakenOverWithoutCopies)
{
    ChartModel m;
    std::vector<float> v(1000, 1.0f);
    const float* data = v.data();
    m.addSeries(std::move(v), 0, 0.5);
    EXPECT_EQ(m.items()[0].uniform.y->data(), data);  // moved in, not copied

    auto shared = std::make_shared<const std::vector<float>>(10, 2.0f);
    m.addSeries(shared, 5, 1);
    EXPECT_EQ(m.items()[1].uniform.y.get(), shared.get());

    const float raw[] = {1, 2, 3};
    m.addSeries(std::span<const float>(raw), 0, 1);
    EXPECT_EQ(m.items()[2].uniform.y->size(), 3u);

    // A view reads its owner's samples in place, no further than the owner holds at the time.
    std::vector<float> owner{9, 1, 2, 3, 9};
    m.addSeriesView(owner, 1, 3, 0, 1);
    EXPECT_EQ(m.items()[3].uniform.samples().data(), owner.data() + 1);
    EXPECT_EQ(m.items()[3].uniform.samples().size(), 3u);
    EXPECT_FALSE(m.items()[3].uniform.y);
    owner.resize(2);
    EXPECT_EQ(m.items()[3].uniform.samples().size(), 1u);
    owner.clear();
    EXPECT_TRUE(m.items()[3].uniform.samples().empty());
    m.clearItems();

    const double xs[] = {44000.5, 44001.5};
    const float ys[] = {1, 2, 3};
    m.addXY(std::span<const double>(xs), std::span<const float>(ys));  // the shorter length
    EXPECT_EQ(m.items()[0].path.x.size(), 2u);
    EXPECT_DOUBLE_EQ(m.items()[0].path.x[1], 44001.5);  // dates keep double precision
}

TEST(ChartModel, LabelsBySlot)
{
    ChartModel m;
    EXPECT_FALSE(m.label(13).visible());
    EXPECT_FALSE(m.hasLabel(13));

    ChartLabel l;
    l.caption = QStringLiteral("1,23 RMS");
    l.style = LabelStyle::Boxed;
    l.pixelPos = {100, 40};
    m.setLabel(13, l);
    m.setLabelCaption(21, QStringLiteral("100 Hz mark"));
    m.setLabelStyle(21, LabelStyle::Simple);
    m.setLabelDataPos(21, {100, 2.5});
    m.setLabelCaption(51, QStringLiteral("outside"));
    m.setLabelStyle(51, LabelStyle::Simple);

    EXPECT_EQ(m.label(13).caption, QStringLiteral("1,23 RMS"));
    EXPECT_TRUE(m.label(21).attachedToData);
    EXPECT_EQ(m.label(21).dataPos, QPointF(100, 2.5));

    m.setLabelPixelPos(21, {300, 50});  // placed in pixels: detached from the data
    EXPECT_FALSE(m.label(21).attachedToData);
    EXPECT_EQ(m.labelAnchor(m.label(21), kSize), QPointF(300, 50));

    m.setLabelsOff(1, 50);
    EXPECT_FALSE(m.label(13).visible());
    EXPECT_FALSE(m.label(21).visible());
    EXPECT_TRUE(m.label(51).visible());
    EXPECT_EQ(m.label(13).caption, QStringLiteral("1,23 RMS"));  // switched off, not erased
}

TEST(ChartModel, CrossHairsOneToFour)
{
    ChartModel m;
    m.setCrossHairMode(1, CrossHairMode::Vertical);
    m.setCrossHairPos(1, {12.5, 3});
    m.setCrossHairMode(4, CrossHairMode::Both);
    m.setCrossHairPen(4, {Qt::green, 2, Qt::DashLine});
    m.setCrossHairMode(0, CrossHairMode::Both);  // no such cross-hair: ignored
    m.setCrossHairMode(5, CrossHairMode::Both);
    EXPECT_EQ(m.crossHair(1).pos, QPointF(12.5, 3));
    EXPECT_EQ(m.crossHair(2).mode, CrossHairMode::Off);
    EXPECT_EQ(m.crossHair(4).pen.style, Qt::DashLine);
}

TEST(ChartModel, PixelAndDataConversions)
{
    ChartModel m = modelWithMargins();
    const QRectF plot = m.plotRect(kSize);
    EXPECT_EQ(plot, QRectF(50, 20, 540, 350));
    ChartTransform t = m.transform(kSize);
    EXPECT_DOUBLE_EQ(t.toPixelX(0), 50);
    EXPECT_DOUBLE_EQ(t.toPixelX(100), 590);
    EXPECT_DOUBLE_EQ(t.toPixelY(10), 20);
    EXPECT_DOUBLE_EQ(t.toPixelY(-10), 370);
    const QPointF d = t.toData(QPointF(320, 195));
    EXPECT_NEAR(d.x(), 50, 1e-9);
    EXPECT_NEAR(d.y(), 0, 1e-9);

    // Logarithmic ordinate: equal pixel steps per decade; values not above 0 fall below.
    m.setYLog(true);
    m.setYRange(0.001, 10);
    t = m.transform(kSize);
    const double perDecade = t.toPixelY(0.01) - t.toPixelY(0.1);
    EXPECT_NEAR(t.toPixelY(0.1) - t.toPixelY(1), perDecade, 1e-9);
    EXPECT_NEAR(perDecade, 350.0 / 4, 1e-9);
    EXPECT_NEAR(t.toDataY(t.toPixelY(0.37)), 0.37, 1e-12);
    EXPECT_GT(t.toPixelY(0), plot.bottom());
    EXPECT_GT(t.toPixelY(-5), plot.bottom());
}

TEST(ChartModel, DegenerateRangesStillConvert)
{
    ChartModel m;
    m.setRange({5, 5, 0, 0});
    ChartTransform t = m.transform(kSize);
    EXPECT_TRUE(std::isfinite(t.toPixelX(5)));
    EXPECT_LT(t.range().xMin, t.range().xMax);
    m.setYLog(true);
    m.setYRange(0, 0);  // zero on a logarithmic axis: a positive range is used
    t = m.transform(kSize);
    EXPECT_GT(t.range().yMin, 0);
    EXPECT_GT(t.range().yMax, t.range().yMin);
}

TEST(ChartModel, AutomaticRangeWithMargin)
{
    ChartModel m;
    EXPECT_FALSE(m.autoRange(5));  // nothing drawn
    m.addSeries(std::vector<float>{0, 4, 10, 2}, 0, 10);  // x 0..30, y 0..10
    m.setDefaultClass(4);
    m.addVLine(500);  // lines and texts do not widen the range
    m.addText(-100, 100, QStringLiteral("x"));
    ASSERT_TRUE(m.autoRange(5));
    EXPECT_DOUBLE_EQ(m.range().xMin, -1.5);
    EXPECT_DOUBLE_EQ(m.range().xMax, 31.5);
    EXPECT_DOUBLE_EQ(m.range().yMin, -0.5);
    EXPECT_DOUBLE_EQ(m.range().yMax, 10.5);

    // A view's range is that of its own samples only.
    ChartModel v;
    const std::vector<float> owner{100, 3, 6, -100};
    v.addSeriesView(owner, 1, 2, 5, 1);
    ASSERT_TRUE(v.autoRange(0));
    EXPECT_EQ(v.range(), (ChartRange{5, 6, 3, 6}));

    // Logarithmic ordinate: the zero sample is left out.
    m.setYLog(true);
    ASSERT_TRUE(m.autoRange(0));
    EXPECT_DOUBLE_EQ(m.range().yMin, 2);
    EXPECT_DOUBLE_EQ(m.range().yMax, 10);

    // One point alone still gives a usable range around it.
    ChartModel one;
    one.addMarker(3, 7, 12);
    ASSERT_TRUE(one.autoRange(20));
    EXPECT_LT(one.range().xMin, 3);
    EXPECT_GT(one.range().xMax, 3);
    EXPECT_LT(one.range().yMin, 7);
    EXPECT_GT(one.range().yMax, 7);
}

TEST(ChartModel, ZoomWindowPanAndZoomAround)
{
    ChartModel m = modelWithMargins();
    EXPECT_FALSE(m.zoomToPixelRect(QRectF(100, 100, 2, 50), kSize));  // too small
    EXPECT_EQ(m.zoomHistorySize(), 0);

    // The plot's left half and upper half.
    ASSERT_TRUE(m.zoomToPixelRect(QRectF(QPointF(320, 195), QPointF(50, 20)), kSize));
    EXPECT_NEAR(m.range().xMin, 0, 1e-9);
    EXPECT_NEAR(m.range().xMax, 50, 1e-9);
    EXPECT_NEAR(m.range().yMin, 0, 1e-9);
    EXPECT_NEAR(m.range().yMax, 10, 1e-9);

    // Dragging the content right by a quarter of the plot shows what lay left of it.
    m.panByPixels(QPointF(135, 0), kSize);
    EXPECT_NEAR(m.range().xMin, -12.5, 1e-9);
    EXPECT_NEAR(m.range().xMax, 37.5, 1e-9);
    EXPECT_NEAR(m.range().yMin, 0, 1e-9);

    m.zoomAround(QPointF(50, 370), 0.5, 1, kSize);  // halve x around the lower left corner
    EXPECT_NEAR(m.range().xMin, -12.5, 1e-9);
    EXPECT_NEAR(m.range().xMax, 12.5, 1e-9);
    EXPECT_EQ(m.zoomHistorySize(), 3);
}

TEST(ChartModel, ZoomHistoryGoesBackAtLeastFifteenSteps)
{
    ChartModel m;
    m.setRange({0, 1000, 0, 1});
    // Twenty zooms, each recording the state before it: ranges 0..1000, 0..999, ... 0..981.
    for (int i = 0; i < 20; ++i) {
        m.pushZoomState();
        m.setXRange(0, 999 - i);
    }
    ASSERT_TRUE(m.restoreZoom(-1));
    EXPECT_DOUBLE_EQ(m.range().xMax, 981);  // the state before the last zoom
    ASSERT_TRUE(m.restoreZoom(-15));
    EXPECT_DOUBLE_EQ(m.range().xMax, 995);
    ASSERT_TRUE(m.restoreZoom(20));  // the sign is ignored
    EXPECT_DOUBLE_EQ(m.range().xMax, 1000);
    ASSERT_TRUE(m.restoreZoom(-40));  // beyond the oldest: the oldest
    EXPECT_DOUBLE_EQ(m.range().xMax, 1000);
    EXPECT_EQ(m.zoomHistorySize(), 20);  // going back keeps the history

    for (int i = 0; i < 100; ++i)
        m.pushZoomState();
    EXPECT_EQ(m.zoomHistorySize(), ChartModel::kZoomHistoryCapacity);
    EXPECT_GE(ChartModel::kZoomHistoryCapacity, 15);

    ChartModel empty;
    EXPECT_FALSE(empty.restoreZoom(-1));
}

TEST(ChartModel, ChangeNotificationsTellBaseFromOverlay)
{
    ChartModel m;
    int base = 0, overlay = 0;
    m.setChangeCallback([&](bool b) { (b ? base : overlay)++; });
    m.addMarker(1, 1, 9);
    m.setXRange(0, 5);
    m.setCrossHairPos(1, {2, 2});
    m.setLabelCaption(3, QStringLiteral("x"));
    EXPECT_EQ(base, 2);
    EXPECT_EQ(overlay, 2);
    const auto rev = m.baseRevision();
    m.setCrossHairPos(1, {3, 2});
    EXPECT_EQ(m.baseRevision(), rev);
}

TEST(ChartModel, DateTextsRoundToTheMillisecond)
{
    ChartModel m;
    // 44931.4270833333 is 4 January 2023, 10:15:00 (not 10:14:59).
    EXPECT_TRUE(m.formatDate(44931.4270833333, true).contains(QStringLiteral("10:15")));
    m.setDateFormatter([](double d, bool) { return QString::number(d, 'f', 1); });
    EXPECT_EQ(m.formatDate(44931.5, false), QStringLiteral("44931.5"));
    m.setNumberFormatter([](double v, int dec) { return QString::number(v, 'f', dec).replace('.', ','); });
    EXPECT_EQ(m.formatNumber(2.5, 2), QStringLiteral("2,50"));
}

// ---------------------------------------------------------------- ticks

TEST(ChartTicks, LinearStepsAreOneTwoFive)
{
    struct Case { double lo, hi; int max; double step; double first; size_t count; };
    const Case cases[] = {
        {0, 1000, 10, 100, 0, 11},
        {0, 50, 6, 10, 0, 6},
        {-0.05, 0.05, 5, 0.02, -0.04, 5},
        {3.3, 7.9, 5, 1, 4, 4},
        {0, 1, 4, 0.5, 0, 3},
    };
    for (const Case& c : cases) {
        double step = 0;
        auto ticks = linearTicks(c.lo, c.hi, c.max, &step);
        SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
        EXPECT_DOUBLE_EQ(step, c.step);
        ASSERT_EQ(ticks.size(), c.count);
        EXPECT_NEAR(ticks.front().value, c.first, 1e-12);
    }
    EXPECT_TRUE(linearTicks(5, 5, 10).empty());
    EXPECT_EQ(decimalsForStep(100), 0);
    EXPECT_EQ(decimalsForStep(1), 0);
    EXPECT_EQ(decimalsForStep(0.5), 1);
    EXPECT_EQ(decimalsForStep(0.02), 2);
    EXPECT_EQ(decimalsForStep(0.001), 3);
}

TEST(ChartTicks, LogarithmicDecades)
{
    auto ticks = logTicks(0.0001, 10, 10);
    int labelled = 0;
    for (const auto& t : ticks)
        labelled += t.labelled;
    EXPECT_EQ(labelled, 6);  // 0.0001 .. 10
    EXPECT_NEAR(ticks.front().value, 0.0001, 1e-15);
    EXPECT_EQ(ticks.size(), 5u * 9 + 1);
    // Within one decade the 2 and 5 multiples are labelled too.
    auto one = logTicks(1, 10, 10);
    EXPECT_EQ(std::count_if(one.begin(), one.end(), [](const ChartTick& t) { return t.labelled; }), 4);
    EXPECT_TRUE(logTicks(0, 10, 10).empty());
}

TEST(ChartTicks, DatesAtCalendarSteps)
{
    bool withTime = true;
    auto days = dateTicks(44927.3, 44937.7, 12, &withTime);  // ten days
    EXPECT_FALSE(withTime);
    ASSERT_FALSE(days.empty());
    for (const auto& t : days)
        EXPECT_DOUBLE_EQ(t.value, std::floor(t.value));  // midnights
    auto hours = dateTicks(44927.0, 44927.5, 6, &withTime);
    EXPECT_TRUE(withTime);
    EXPECT_EQ(hours.size(), 5u);  // every 3 hours from 00:00 to 12:00
    auto months = dateTicks(44927, 44927 + 365, 12, &withTime);  // month starts, 1/1/2023 to 1/1/2024
    ASSERT_EQ(months.size(), 13u);
    EXPECT_DOUBLE_EQ(months[0].value, 44927);  // 1 January 2023
    EXPECT_DOUBLE_EQ(months[1].value, 44958);  // 1 February 2023

    // A broken date far beyond the calendar (a damaged document) gives no ticks and returns;
    // a range that starts before year 1 stops where the calendar ends.
    EXPECT_TRUE(dateTicks(9e14, 1.1e15, 8, &withTime).empty());
    EXPECT_TRUE(dateTicks(1e12, 1e13, 8, &withTime).empty());
    EXPECT_LE(dateTicks(-1e6, 44927, 8, &withTime).size(), 1000u);
}
