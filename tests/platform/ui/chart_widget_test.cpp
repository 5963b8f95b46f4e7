// The chart window's mouse actions: cross-hair drag, zoom window, zoom drag, pan and label
// drag, with the signals the windows rely on.
#include "platform/ui/ChartRenderer.h"
#include "platform/ui/ChartWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <cmath>

using namespace koru;

namespace {

void send(QWidget& w, QEvent::Type type, QPointF pos, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, pos, w.mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                  Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

void drag(QWidget& w, QPointF from, QPointF to)
{
    send(w, QEvent::MouseButtonPress, from);
    send(w, QEvent::MouseMove, (from + to) / 2);
    send(w, QEvent::MouseMove, to);
    send(w, QEvent::MouseButtonRelease, to);
}

struct ChartMouse : testing::Test {
    ChartWidget w;
    void SetUp() override
    {
        w.resize(600, 400);
        w.model().setMargins({50, 20, 10, 30});  // plot 540 x 350 at (50, 20)
        w.model().setRange({0, 100, -10, 10});
    }
    QPointF px(double x, double y) const { return w.dataToPixel({x, y}); }
};

} // namespace

TEST_F(ChartMouse, DraggingMovesTheNearestCrossHairAlongItsLines)
{
    ChartModel& m = w.model();
    m.setCrossHairMode(1, CrossHairMode::Vertical);
    m.setCrossHairPos(1, {20, 0});
    m.setCrossHairMode(2, CrossHairMode::Vertical);
    m.setCrossHairPos(2, {80, 5});
    QSignalSpy moved(&w, &ChartWidget::crossHairMoved);
    QSignalSpy released(&w, &ChartWidget::mouseReleased);

    drag(w, px(78, -3), px(60, 7));
    EXPECT_NEAR(m.crossHair(2).pos.x(), 60, 1e-9);
    EXPECT_DOUBLE_EQ(m.crossHair(2).pos.y(), 5);  // a vertical line keeps its y
    EXPECT_DOUBLE_EQ(m.crossHair(1).pos.x(), 20);
    EXPECT_EQ(w.lastCrossHair(), 2);
    ASSERT_GE(moved.count(), 2);
    EXPECT_EQ(moved.last().at(0).toInt(), 2);
    EXPECT_EQ(released.count(), 1);

    // A full cross follows both ways; a drag past the plot stops at its edge.
    m.setCrossHairMode(3, CrossHairMode::Both);
    m.setCrossHairPos(3, {50, 0});
    m.setCrossHairMode(1, CrossHairMode::Off);
    m.setCrossHairMode(2, CrossHairMode::Off);
    drag(w, px(50, 0), QPointF(2000, -50));
    EXPECT_NEAR(m.crossHair(3).pos.x(), 100, 1e-9);
    EXPECT_NEAR(m.crossHair(3).pos.y(), 10, 1e-9);
    EXPECT_EQ(w.lastCrossHair(), 3);

    // A press on the axes (outside the plotting area) moves nothing.
    const int before = moved.count();
    drag(w, QPointF(20, 200), QPointF(300, 200));
    EXPECT_EQ(moved.count(), before);
    EXPECT_NEAR(m.crossHair(3).pos.x(), 100, 1e-9);
}

TEST_F(ChartMouse, ZoomWindowAndHistory)
{
    w.setMouseAction(ChartMouseAction::ZoomWindow);
    QSignalSpy zoomed(&w, &ChartWidget::zoomPanned);
    drag(w, px(20, 5), px(40, -5));
    ASSERT_EQ(zoomed.count(), 1);
    EXPECT_NEAR(w.model().range().xMin, 20, 1e-9);
    EXPECT_NEAR(w.model().range().xMax, 40, 1e-9);
    EXPECT_NEAR(w.model().range().yMin, -5, 1e-9);
    EXPECT_NEAR(w.model().range().yMax, 5, 1e-9);

    // A click without a window changes nothing.
    drag(w, QPointF(300, 200), QPointF(301, 200));
    EXPECT_EQ(zoomed.count(), 1);
    EXPECT_EQ(w.model().zoomHistorySize(), 1);

    // A window dragged past the plot ends at its edge.
    const ChartRange zoomedRange = w.model().range();
    drag(w, px(30, 5), QPointF(5000, 5000));
    EXPECT_NEAR(w.model().range().xMin, 30, 1e-9);
    EXPECT_NEAR(w.model().range().xMax, zoomedRange.xMax, 1e-9);
    EXPECT_NEAR(w.model().range().yMin, zoomedRange.yMin, 1e-9);
    EXPECT_EQ(w.model().zoomHistorySize(), 2);

    ASSERT_TRUE(w.model().restoreZoom(-1));
    EXPECT_EQ(w.model().range(), zoomedRange);
    ASSERT_TRUE(w.model().restoreZoom(-2));
    EXPECT_EQ(w.model().range(), (ChartRange{0, 100, -10, 10}));
}

TEST_F(ChartMouse, PanAndZoomDragRecordOneHistoryStateEach)
{
    QSignalSpy zoomed(&w, &ChartWidget::zoomPanned);
    w.setMouseAction(ChartMouseAction::Pan);
    // The content follows the pointer a tenth of the plot right and up: what lay left and
    // below comes into view.
    drag(w, QPointF(300, 200), QPointF(300 + 54, 200 - 35));
    EXPECT_NEAR(w.model().range().xMin, -10, 1e-9);
    EXPECT_NEAR(w.model().range().xMax, 90, 1e-9);
    EXPECT_NEAR(w.model().range().yMin, -12, 1e-9);
    EXPECT_NEAR(w.model().range().yMax, 8, 1e-9);
    EXPECT_EQ(zoomed.count(), 1);
    EXPECT_EQ(w.model().zoomHistorySize(), 1);

    w.setMouseAction(ChartMouseAction::ZoomDrag);
    const ChartRange before = w.model().range();
    drag(w, QPointF(300, 200), QPointF(400, 200));  // right: zoom in on x
    const ChartRange after = w.model().range();
    EXPECT_LT(after.xMax - after.xMin, before.xMax - before.xMin);
    EXPECT_NEAR(after.yMax - after.yMin, before.yMax - before.yMin, 1e-9);
    EXPECT_EQ(zoomed.count(), 2);
    EXPECT_EQ(w.model().zoomHistorySize(), 2);
    ASSERT_TRUE(w.model().restoreZoom(-1));
    EXPECT_EQ(w.model().range(), before);
}

TEST_F(ChartMouse, LabelsAreDraggedAndReadBack)
{
    ChartModel& m = w.model();
    ChartLabel note;
    note.caption = QStringLiteral("Nota 1\nsegunda linha");
    note.style = LabelStyle::Boxed;
    note.pixelPos = {100, 40};
    m.setLabel(16, note);
    ChartLabel mark;
    mark.caption = QStringLiteral("50 Hz desbalanceamento");
    mark.style = LabelStyle::Simple;
    mark.attachedToData = true;
    mark.dataPos = {50, 0};
    m.setLabel(21, mark);
    ChartLabel hidden = note;
    hidden.style = LabelStyle::Off;
    m.setLabel(17, hidden);  // off: never grabbed

    w.setMouseAction(ChartMouseAction::DragLabel);
    QSignalSpy moved(&w, &ChartWidget::labelMoved);
    EXPECT_EQ(w.labelAt(QPointF(105, 45)), 16);
    EXPECT_EQ(w.labelAt(QPointF(5, 5)), 0);

    drag(w, QPointF(105, 45), QPointF(155, 75));
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).toInt(), 16);
    EXPECT_EQ(m.label(16).pixelPos, QPointF(150, 70));
    EXPECT_FALSE(m.label(16).attachedToData);

    // A label attached to the data stays attached and gets new data coordinates.
    const QPointF a = px(50, 0);
    drag(w, a + QPointF(3, 3), a + QPointF(3 + 54, 3 - 35));
    EXPECT_TRUE(m.label(21).attachedToData);
    EXPECT_NEAR(m.label(21).dataPos.x(), 60, 1e-9);
    EXPECT_NEAR(m.label(21).dataPos.y(), 2, 1e-9);
    EXPECT_EQ(moved.count(), 2);

    // In cursor mode labels stay where they are.
    w.setMouseAction(ChartMouseAction::DragCrossHair);
    drag(w, QPointF(155, 75), QPointF(300, 300));
    EXPECT_EQ(m.label(16).pixelPos, QPointF(150, 70));
}

TEST_F(ChartMouse, ButtonsAndDoubleClicksAreReported)
{
    QSignalSpy pressed(&w, &ChartWidget::mousePressed);
    QSignalSpy dbl(&w, &ChartWidget::doubleClicked);
    send(w, QEvent::MouseButtonPress, QPointF(200, 100), Qt::MiddleButton);
    send(w, QEvent::MouseButtonRelease, QPointF(200, 100), Qt::MiddleButton);
    send(w, QEvent::MouseButtonDblClick, QPointF(210, 110));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).value<Qt::MouseButton>(), Qt::MiddleButton);
    EXPECT_EQ(pressed.at(0).at(1).toPointF(), QPointF(200, 100));
    ASSERT_EQ(dbl.count(), 1);
    EXPECT_EQ(dbl.at(0).at(0).toPointF(), QPointF(210, 110));
}

TEST_F(ChartMouse, PaintingFollowsTheModelExceptDuringABatch)
{
    w.show();
    const QPoint inside(300, 200);
    w.model().setWindowColor(Qt::white);
    EXPECT_EQ(w.grab().toImage().pixelColor(inside), QColor(Qt::white));

    w.beginUpdate();
    w.model().setWindowColor(Qt::yellow);
    EXPECT_EQ(w.grab().toImage().pixelColor(inside), QColor(Qt::white));  // the old picture stays
    w.endUpdate();
    EXPECT_EQ(w.grab().toImage().pixelColor(inside), QColor(Qt::yellow));

    // The overlay follows without rebuilding the rest: a cross-hair appears and moves.
    w.model().setCrossHairMode(1, CrossHairMode::Vertical);
    w.model().setCrossHairPen(1, {Qt::red, 1, Qt::SolidLine});
    w.model().setCrossHairPos(1, {50, 0});
    const int x = int(std::floor(px(50, 0).x()));
    EXPECT_EQ(w.grab().toImage().pixelColor(x, 200), QColor(Qt::red));
    w.model().setCrossHairPos(1, {25, 0});
    const QImage moved = w.grab().toImage();
    EXPECT_EQ(moved.pixelColor(x, 200), QColor(Qt::yellow));
    EXPECT_EQ(moved.pixelColor(int(std::floor(px(25, 0).x())), 200), QColor(Qt::red));
}

TEST_F(ChartMouse, BatchUpdatesNest)
{
    w.beginUpdate();
    w.beginUpdate();
    w.model().addMarker(1, 1, 9);
    w.endUpdate();
    EXPECT_TRUE(w.updatesSuspended());
    w.endUpdate();
    EXPECT_FALSE(w.updatesSuspended());
    w.endUpdate();  // unbalanced: harmless
    EXPECT_FALSE(w.updatesSuspended());
}
