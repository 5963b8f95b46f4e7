// Offscreen pictures of the chart: what is drawn reaches the image, on a page and in files.
#include "platform/ui/ChartCanvas.h"
#include "platform/ui/ChartRenderer.h"
#include "platform/ui/ChartWidget.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>

using namespace koru;

namespace {

// Strong colours kept apart from the fixture's white and grey, so that an exact match in the
// picture points to the trace, the label box or the corner picture.
const QColor kLine(0, 0, 255);
const QColor kBox(255, 255, 0);
const QColor kCorner(255, 0, 255);

// Counts exact matches only: a pixel blended with its neighbour, as at a smoothed edge, does not
// count, so callers ask for a minimum well below the full area. The rectangle is clipped to the
// image, and one wholly outside gives 0, which means that a check for 0 says something only if its
// rectangle lies on the picture.
int countColor(const QImage& img, const QRect& r, const QColor& c)
{
    int n = 0;
    const QRect area = r.intersected(img.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += img.pixelColor(x, y) == c;
    return n;
}

// A 131072-line spectrum from 0 to 1000 Hz with one line at 500 Hz standing out.
struct SpectrumChart : testing::Test {
    ChartWidget w;
    // Sample 65536 lies at 65536 * 1000 / 131071 = 500.004 Hz, close enough for the tests to look
    // for it at 500.
    size_t spikeLine = 65536;

    void SetUp() override
    {
        w.resize(800, 500);
        ChartModel& m = w.model();
        m.setWindowColor(Qt::white);
        m.setBackgroundColor(QColor(230, 230, 230));
        m.setXTitle(QStringLiteral("Hz"));
        m.setYTitle(QStringLiteral("mm/s"));
        m.setCaption(QStringLiteral("Bomba 1 - Mancal LA"));
        m.setRange({0, 1000, 0, 50});
        m.setDataColor(kLine);
        // The floor swings between 0.2 and 0.8 on an ordinate of 0 to 50, so ink near 45 can only
        // come from the one raised sample.
        std::vector<float> amp(131072);
        for (size_t i = 0; i < amp.size(); ++i)
            amp[i] = 0.5f + 0.3f * float(std::sin(double(i) * 0.01));
        amp[spikeLine] = 45;
        // 131072 samples have 131071 gaps between them, and this step puts the last one exactly on
        // 1000 Hz. The vector is moved into the model, so the spike has to be written before this
        // call.
        m.addSeries(std::move(amp), 0, 1000.0 / 131071.0);
    }

    // Only builds the label; the caller puts it in a slot. The background is opaque so that the
    // box shows in exactly kBox, whatever lies under it.
    ChartLabel boxedLabel(const QString& caption) const
    {
        ChartLabel l;
        l.caption = caption;
        l.style = LabelStyle::Boxed;
        l.transparent = false;
        l.background = kBox;
        l.pixelPos = {100, 40};
        l.font.pointSize = 13;
        return l;
    }
};

} // namespace

TEST_F(SpectrumChart, SeriesLabelsAndCornerPictureReachTheImage)
{
    ChartModel& m = w.model();
    m.setLabel(13, boxedLabel(QStringLiteral("12,34 RMS\n56,7 PkMax")));
    QImage logo(30, 20, QImage::Format_RGB32);
    logo.fill(kCorner);
    m.setCornerPicture(logo);

    const QImage img = w.toImage();
    ASSERT_EQ(img.size(), QSize(800, 500));
    const ChartTransform t = m.transform(w.size());

    // The lone line at 500 Hz reaches 45 although 131072 lines share 718 columns.
    const int sx = int(t.toPixelX(500)), sy = int(t.toPixelY(45));
    // Three by three pixels allow for the rounding of the position to whole pixels.
    EXPECT_GT(countColor(img, QRect(sx - 1, sy - 1, 3, 3), kLine), 0);
    // With 718 columns in the plot, more than 700 matching pixels is about one per column: the
    // trace runs along the whole width.
    EXPECT_GT(countColor(img, t.plot().toRect(), kLine), 700);
    // Nothing is drawn outside the plotting area.
    EXPECT_EQ(countColor(img, QRect(0, 0, int(t.plot().left()) - 1, 500), kLine), 0);

    // The label: an opaque box of two lines at (100, 40).
    const QRectF lb = ChartRenderer::labelBounds(m, m.label(13), w.size());
    EXPECT_EQ(lb.topLeft(), QPointF(100, 40));
    // At 96 dots per inch 13 points are 17.3 pixels, so the two lines of the caption need more
    // than 34.7.
    EXPECT_GT(lb.height(), 2 * 13 * 96.0 / 72.0);
    // A third of the area is enough, since the text covers part of the box.
    EXPECT_GT(countColor(img, lb.toRect(), kBox), int(lb.width() * lb.height() / 3));

    // The corner picture sits in the top-right corner, 4 pixels in.
    EXPECT_EQ(img.pixelColor(800 - 4 - 30, 4), kCorner);
    // The 30 x 20 picture spans x 766 to 795 and y 4 to 23, so this is its last pixel. The next
    // two checks look at x 796 and y 3, one pixel outside it.
    EXPECT_EQ(img.pixelColor(800 - 5, 4 + 19), kCorner);
    EXPECT_NE(img.pixelColor(800 - 4, 4), kCorner);
    EXPECT_NE(img.pixelColor(800 - 5, 3), kCorner);

    // Switched off, the label and the picture are gone.
    m.setLabelStyle(13, LabelStyle::Off);
    m.setCornerPicture({});
    const QImage bare = w.toImage();
    // Uses the bounds measured while the label was on. A label that is off has empty bounds, and
    // counting inside those would give 0 whatever was drawn.
    EXPECT_EQ(countColor(bare, lb.toRect(), kBox), 0);
    EXPECT_EQ(countColor(bare, QRect(760, 0, 40, 30), kCorner), 0);
}

TEST_F(SpectrumChart, ASeriesReadInPlaceDrawsAsItsCopy)
{
    const QImage copia = w.toImage();
    ChartModel& m = w.model();
    // The copy is taken before clearItems drops the item that holds the samples.
    std::vector<float> dono(*m.items()[0].uniform.y);
    // At 30 the padding would stand far above the floor of 0.8, so a view that read one sample too
    // many at either end would change the picture.
    dono.insert(dono.begin(), 7, 30.0f);  // samples before and after the view are not drawn
    dono.push_back(30.0f);
    m.clearItems();
    // The vector now holds 131072 + 8 samples; offset 7 and a count of size - 8 select the
    // original 131072. The view reads them in place, so dono must stay alive and unchanged until
    // the picture is painted.
    m.addSeriesView(dono, 7, dono.size() - 8, 0, 1000.0 / 131071.0);
    EXPECT_EQ(w.toImage(), copia);
}

TEST_F(SpectrumChart, BackgroundPictureSimpleOrStretched)
{
    ChartModel& m = w.model();
    const QColor cyan(0, 255, 255);
    QImage bg(40, 30, QImage::Format_RGB32);
    bg.fill(cyan);
    m.setBackgroundPicture(bg, PictureFill::Simple);  // once, unscaled, top-right, 4 pixels in
    QImage img = w.toImage();
    EXPECT_GT(countColor(img, QRect(0, 0, 800, 500), cyan), 40 * 30 * 9 / 10);  // under the frame lines
    // No more than the 1200 pixels of the picture itself: it is neither repeated nor enlarged.
    EXPECT_LE(countColor(img, QRect(0, 0, 800, 500), cyan), 40 * 30);
    EXPECT_EQ(img.pixelColor(800 - 4 - 40, 4), cyan);

    m.setBackgroundPicture(bg, PictureFill::Stretch);  // over the plotting area, under the data
    img = w.toImage();
    const QRectF plot = m.plotRect(w.size());
    // The remaining fifth leaves room for the trace and the lines drawn over the picture.
    EXPECT_GT(countColor(img, plot.toRect(), cyan), int(plot.width() * plot.height() * 0.8));
    const ChartTransform t = m.transform(w.size());
    EXPECT_GT(countColor(img, QRect(int(t.toPixelX(500)) - 1, int(t.toPixelY(45)) - 1, 3, 3), kLine), 0);

    m.setBackgroundPicture({}, PictureFill::Simple);
    EXPECT_EQ(countColor(w.toImage(), QRect(0, 0, 800, 500), cyan), 0);
}

TEST_F(SpectrumChart, LogarithmicAmplitudeAndCrossHairs)
{
    ChartModel& m = w.model();
    m.setYLog(true);
    // The fixture's range starts at 0, which has no place on a logarithmic axis, so a positive
    // lower end is set. This one spans six decades, and 45 lies about 94 % of the way up.
    m.setYRange(0.0001, 100);
    m.setCrossHairMode(1, CrossHairMode::Vertical);
    m.setCrossHairPen(1, {Qt::red, 1, Qt::SolidLine});
    m.setCrossHairPos(1, {250, 0});
    m.setCrossHairMode(2, CrossHairMode::Both);
    m.setCrossHairPen(2, {Qt::green, 1, Qt::NoPen});  // an invisible pen draws nothing
    m.setCrossHairPos(2, {750, 1});

    const QImage img = w.toImage();
    const ChartTransform t = m.transform(w.size());
    const int sx = int(t.toPixelX(500)), sy = int(t.toPixelY(45));
    EXPECT_GT(countColor(img, QRect(sx - 1, sy - 1, 3, 3), kLine), 0);
    const QRect plot = t.plot().toRect();
    const int cx = int(std::floor(t.toPixelX(250)));
    EXPECT_GT(countColor(img, QRect(cx - 1, plot.top(), 3, plot.height()), QColor(Qt::red)), plot.height() / 2);
    // This cross-hair is switched on and its position is inside both ranges, so the pen style
    // alone keeps it out of the picture.
    EXPECT_EQ(countColor(img, plot, QColor(Qt::green)), 0);
}

TEST_F(SpectrumChart, ItemsOfEveryKindAreDrawnInTheirColours)
{
    ChartModel& m = w.model();
    const QColor band(255, 200, 200), mark(0, 160, 0), text(160, 0, 160);
    m.setDefaultClass(9);
    m.setPenStyle(Qt::NoPen);
    m.addRect(600, 0, 700, 20, band);
    // The pen style stays in the model for the items that follow. It is off for the band, to leave
    // a plain fill, and must be solid again before the line and the marker are added.
    m.setPenStyle(Qt::SolidLine);
    m.setDefaultClass(4);
    m.setDataColor(mark);
    m.addVLine(100);
    m.addMarker(800, 30, 15, 9);
    m.setDataColor(text);
    ChartFont big;
    big.pointSize = 14;
    m.addText(200, 40, QStringLiteral("BPFO"), big);

    const QImage img = w.toImage();
    const ChartTransform t = m.transform(w.size());
    // Pixel y grows downwards, so the higher data value, 20, gives the top corner of the rectangle
    // and 0 the bottom one.
    const QPointF r0 = t.toPixel({600, 20}), r1 = t.toPixel({700, 0});
    EXPECT_GT(countColor(img, QRectF(r0, r1).toRect(), band), 1000);
    const int vx = int(std::floor(t.toPixelX(100)));
    EXPECT_GT(countColor(img, QRect(vx - 1, 0, 3, 500), mark), 200);
    const QPointF mp = t.toPixel({800, 30});
    EXPECT_GT(countColor(img, QRect(int(mp.x()) - 4, int(mp.y()) - 4, 9, 9), mark), 10);
    const QPointF tp = t.toPixel({200, 40});
    // The search area extends right and down from the data point. Few pixels are asked for, since
    // the smoothed edges of the letters do not match the colour exactly.
    EXPECT_GT(countColor(img, QRect(int(tp.x()), int(tp.y()), 60, 30), text), 10);
}

TEST_F(SpectrumChart, PrinterPageJpegFileAndClipboard)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // A page: the chart at an offset, the rest of the page untouched.
    QImage page(1200, 900, QImage::Format_RGB32);
    page.fill(Qt::black);
    {
        // The inner block ends the painter before the page's pixels are read.
        QPainter p(&page);
        w.drawChart(p, QPointF(100, 200));
    }
    EXPECT_EQ(page.pixelColor(50, 50), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(100 + 2, 200 + 2), QColor(230, 230, 230));
    // The last pixel of the 800 x 500 chart; the check after it lies just beyond the right edge,
    // where the page must still be black.
    EXPECT_EQ(page.pixelColor(100 + 799, 200 + 499), QColor(230, 230, 230));
    EXPECT_EQ(page.pixelColor(100 + 801, 200 + 250), QColor(Qt::black));

    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    {
        // Painter and writer go out of scope in reverse order, the painter first, which completes
        // the document before its size is read below.
        QPdfWriter writer(pdf);
        QPainter p(&writer);
        p.drawText(100, 40, QStringLiteral("Mirathel - OSTRELIN"));
        w.drawChart(p, QPointF(100, 200));
    }
    EXPECT_GT(QFileInfo(pdf).size(), 1000);

    const QString jpg = dir.filePath(QStringLiteral("Espectro.jpg"));
    QString error;
    ASSERT_TRUE(w.saveJpeg(jpg, 90, &error)) << error.toStdString();
    QImageReader reader(jpg);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    EXPECT_EQ(reader.size(), QSize(800, 500));
    // The folder does not exist, so the file cannot be created: the call must return false and
    // leave a text in error.
    EXPECT_FALSE(w.saveJpeg(dir.filePath(QStringLiteral("missing/x.jpg")), 90, &error));
    EXPECT_FALSE(error.isEmpty());

    w.copyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(800, 500));
}

TEST(ChartRender, LabelGeometryByAlignmentAndAngle)
{
    ChartModel m;
    const QSize size(600, 400);
    ChartLabel l;
    l.caption = QStringLiteral("270º <b>not bold</b>");  // plain text: the tags are text
    l.style = LabelStyle::Boxed;
    l.pixelPos = {300, 200};
    const QRectF left = ChartRenderer::labelBounds(m, l, size);
    EXPECT_EQ(left.topLeft(), QPointF(300, 200));
    // The anchor is now the middle of the top edge; with right alignment, further down, it is the
    // right end. Only the position changes, not the width.
    l.align = ChartAlign::Center;
    const QRectF centre = ChartRenderer::labelBounds(m, l, size);
    EXPECT_NEAR(centre.center().x(), 300, 1e-9);
    EXPECT_DOUBLE_EQ(centre.top(), 200);
    l.align = ChartAlign::Right;
    const QRectF right = ChartRenderer::labelBounds(m, l, size);
    EXPECT_NEAR(right.right(), 300, 1e-9);
    EXPECT_DOUBLE_EQ(right.width(), left.width());

    // Turned a quarter counter-clockwise about its anchor: it rises from the anchor.
    l.align = ChartAlign::Left;
    // The text's direction now points up and its downward side points right. The box therefore has
    // its bottom at the anchor's y and its left side at the anchor's x, and its height is the
    // former width.
    l.angle = 90;
    const QRectF up = ChartRenderer::labelBounds(m, l, size);
    EXPECT_NEAR(up.height(), left.width(), 1e-6);
    EXPECT_NEAR(up.bottom(), 200, 1e-6);
    EXPECT_NEAR(up.left(), 300, 1e-6);

    l.style = LabelStyle::Off;
    EXPECT_TRUE(ChartRenderer::labelBounds(m, l, size).isEmpty());
}

TEST(ChartRender, ReducedTraceHasNoGaps)
{
    // 65536 samples of ten sine periods across about 700 columns: every column of the plot is
    // inked, in one unbroken run from the column's lowest to its highest point.
    ChartWidget w;
    w.resize(800, 400);
    ChartModel& m = w.model();
    m.setDataColor(kLine);
    std::vector<float> s(65536);
    // The argument runs to 20 pi over the series, which makes ten periods.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = float(std::sin(double(i) * 20 * M_PI / 65536));
    m.addSeries(std::move(s), 0, 1);
    m.setRange({0, 65535, -1.2, 1.2});
    const QImage img = w.toImage();
    const QRect plot = m.plotRect(w.size()).toRect();
    int gaps = 0, broken = 0;
    // The outermost columns are left out, where the frame may cover the trace.
    for (int x = plot.left() + 1; x < plot.right() - 1; ++x) {
        int runs = 0;
        bool in = false;
        for (int y = plot.top(); y <= plot.bottom(); ++y) {
            const bool ink = img.pixelColor(x, y) == kLine;
            // Counts where ink begins, going down the column. Ink on rows 10 to 14 and again on 20
            // to 22 gives two runs, a broken column; none at all is a gap.
            runs += ink && !in;
            in = ink;
        }
        gaps += runs == 0;
        broken += runs > 1;
    }
    EXPECT_EQ(gaps, 0);
    EXPECT_EQ(broken, 0);
}

TEST(ChartRender, AxisLabelTexts)
{
    ChartModel m;
    const QSize size(800, 500);
    m.setNumberFormatter([](double v, int d) { return QString::number(v, 'f', d).replace('.', ','); });

    // Ordinate 0..0.005 with the 2 decimals of its range: more where the ticks need them.
    m.setRange({0, 1000, 0, 0.005});
    // Two decimals would write every tick between 0 and 0.005 as 0,00 or 0,01, so neighbours would
    // read the same. The checks want them distinct and longer than the four characters of "0,00".
    m.setYDecimals(2);
    auto y = ChartRenderer::axisLabels(m, false, size);
    ASSERT_GE(y.size(), 3u);
    for (size_t i = 1; i < y.size(); ++i)
        EXPECT_NE(y[i].second, y[i - 1].second);
    EXPECT_TRUE(y[1].second.startsWith(QStringLiteral("0,00"))) << y[1].second.toStdString();
    EXPECT_GT(y[1].second.size(), 4);
    m.setYRange(0, 50);
    y = ChartRenderer::axisLabels(m, false, size);
    EXPECT_EQ(y.back().second, QStringLiteral("50,00"));

    auto x = ChartRenderer::axisLabels(m, true, size);
    EXPECT_EQ(x.front().second, QStringLiteral("0"));
    EXPECT_EQ(x.back().second, QStringLiteral("1000"));

    // Logarithmic: the decades, in the decimals asked for.
    m.setYLog(true);
    m.setYRange(0.0001, 1);
    m.setYDecimals(4);
    y = ChartRenderer::axisLabels(m, false, size);
    // One label for each decade: 0.0001, 0.001, 0.01, 0.1 and 1.
    ASSERT_EQ(y.size(), 5u);
    EXPECT_EQ(y.front().second, QStringLiteral("0,0001"));
    EXPECT_EQ(y.back().second, QStringLiteral("1,0000"));

    // Dates: the date texts of whole days.
    m.setXFormat(AxisFormat::DateTime);
    m.setXRange(44927, 44934);
    // The formatter adds an "h" when a time is asked for, so a text equal to the bare number shows
    // that none was.
    m.setDateFormatter([](double d, bool withTime) { return QStringLiteral("%1%2").arg(d).arg(withTime ? "h" : ""); });
    x = ChartRenderer::axisLabels(m, true, size);
    ASSERT_FALSE(x.empty());
    for (const auto& [v, text] : x)
        EXPECT_EQ(text, QString::number(v));  // whole days, no time
}

TEST(ChartRender, DateAxisAndPolarCurve)
{
    // A trend over dates and a closed polar curve: both draw without data outside the plot.
    ChartWidget w;
    w.resize(500, 400);
    ChartModel& m = w.model();
    m.setXFormat(AxisFormat::DateTime);
    m.setDataColor(kLine);
    m.moveTo(44927.4, 1.0);
    m.lineTo(44940.6, 2.5);
    m.lineTo(44960.1, 1.8);
    ASSERT_TRUE(m.autoRange(5));
    QImage img = w.toImage();
    EXPECT_GT(countColor(img, m.plotRect(w.size()).toRect(), kLine), 100);

    ChartModel& pm = m;
    // Clearing removes the items but not the axis format or the range, so both are set again for
    // the curve. The data colour is still kLine.
    pm.clearItems();
    pm.setXFormat(AxisFormat::Numeric);
    std::vector<float> xs, ys;
    for (int i = 0; i <= 360; ++i) {
        // Sine on x and cosine on y start the circle at the top, and 0 and 360 degrees are both
        // included to close it. The curve turns back in x, so it is given as pairs of coordinates
        // and not as evenly spaced samples.
        xs.push_back(float(std::sin(i * M_PI / 180)));
        ys.push_back(float(std::cos(i * M_PI / 180)));
    }
    pm.addXY(std::span<const float>(xs), std::span<const float>(ys));
    pm.setRange({-1.2, 1.2, -1.2, 1.2});
    img = w.toImage();
    const ChartTransform t = pm.transform(w.size());
    const QPointF top = t.toPixel({0, 1});
    EXPECT_GT(countColor(img, QRect(int(top.x()) - 2, int(top.y()) - 2, 5, 5), kLine), 0);
}

// The kept base layer is the picture painted from nothing, pixel for pixel, through a run of
// changes: new data of every item kind (only what the last items inked is put back), the same
// range set again, a new range, a wide pen, a logarithmic axis, fewer items, none, a new size
// and a device pixel ratio of 2.
TEST(ChartCanvas, KeptLayerMatchesAFreshPaintThroughChanges)
{
    ChartModel m;
    m.setXTitle(QStringLiteral("Hz"));
    m.setYTitle(QStringLiteral("mm/s"));
    m.setCaption(QStringLiteral("Bomba 1"));
    m.setGrid(true);
    m.setRange({0, 1000, 0, 5});
    // Repeatable noise from 0 to 3.999, different for each seed, with one peak of 4.9 above it.
    auto serie = [](unsigned semente) {
        std::vector<float> a(20000);
        unsigned r = semente;
        for (float& v : a) {
            r = r * 1103515245u + 12345u;
            v = float((r >> 8) % 4000) / 1000.0f;
        }
        a[7000] = 4.9f;
        return a;
    };
    auto itens = [&](unsigned semente, bool todos) {
        m.clearItems();
        m.setDataColor(kLine);
        m.addSeries(serie(semente), 0, 1000.0 / 19999.0);
        if (!todos)
            return;
        // Shifts the items by seed, so that ink left over from the previous step would lie where
        // the fresh paint has none.
        const double d = semente % 7;
        m.setDataColor(Qt::red);
        m.addMarker(100 + 10 * d, 2, MarkerShape::FilledCircle, 9);
        m.addVLine(300 + d);
        m.addHLine(1 + 0.1 * d);
        m.addRect(500 + d, 0.5, 600, 1.5, Qt::green);
        m.addLine(0, 0, 900, 4 - 0.2 * d);
        m.addText(700, 3 + 0.1 * d, QStringLiteral("Sinal %1").arg(semente));
        m.moveTo(10, 4.8);
        m.lineTo(50 + d, 0.2);
    };
    ChartCanvas canvas;
    QSize size(640, 400);
    qreal dpr = 1;
    int passo = 0;
    // Paints the model afresh and compares the result with the canvas's layer. The same canvas
    // serves every step and starts from what the step before left in it, so the order of the steps
    // is part of the test. A failed size check leaves only this lambda; the later steps still run.
    auto confere = [&] {
        ++passo;
        QImage novo((QSizeF(size) * dpr).toSize(), QImage::Format_RGB32);
        // Set before the painter starts, so that it works in chart units: 500 x 300 at a ratio of
        // 2 fills 1000 x 600 pixels.
        novo.setDevicePixelRatio(dpr);
        QPainter p(&novo);
        ChartRenderer::paintBase(p, m, size);
        p.end();
        const QImage& guardado = canvas.base(m, size, dpr);
        ASSERT_EQ(guardado.size(), novo.size()) << passo;
        int diferentes = 0;
        for (int y = 0; y < novo.height(); ++y)
            for (int x = 0; x < novo.width(); ++x)
                diferentes += guardado.pixel(x, y) != novo.pixel(x, y);
        EXPECT_EQ(diferentes, 0) << "step " << passo;
    };
    itens(1, true);
    confere();
    itens(2, true);
    confere();
    // Only the series is left: the marker, lines, rectangle and text of the step before must
    // disappear.
    itens(3, false);
    confere();
    m.setRange({0, 1000, 0, 5});
    itens(4, true);
    confere();
    m.setRange({100, 900, 0, 4});
    confere();
    m.setLineWidth(3);
    itens(5, true);
    confere();
    // The items stay as they are and only the axis changes. One of them is a line starting at y 0,
    // which falls below a logarithmic plot.
    m.setYLog(true);
    m.setRange({0, 1000, 0.001, 5});
    confere();
    itens(6, false);
    confere();
    m.clearItems();
    confere();
    size = QSize(500, 300);
    itens(7, true);
    confere();
    // The ratio changes alone first, then together with new items in the next step.
    dpr = 2;
    confere();
    itens(8, true);
    confere();
    // Blocks of tall columns that move over a low floor, a thin pen: the rows above the floor
    // are inked by some columns only, on both axes.
    auto blocos = [&](int inicio) {
        m.clearItems();
        m.setDataColor(kLine);
        std::vector<float> a(20000);
        for (int i = 0; i < 20000; ++i)
            a[size_t(i)] = 0.2f + 0.05f * float(i % 3);
        for (int b = 0; b < 2; ++b)
            for (int i = inicio + 7000 * b; i < inicio + 7000 * b + 3000; ++i)
                a[size_t(i)] = i % 2 ? 4.5f - 0.0001f * float(i - inicio) : 0.5f;
        m.addSeries(a, 0, 1000.0 / 19999.0);
    };
    dpr = 1;
    m.setLineWidth(1);
    m.setYLog(false);
    m.setRange({0, 1000, 0, 5});
    // The second start moves both blocks clear of their first places; the third overlaps the
    // second in part, so some columns stay tall while others drop to the floor.
    for (int inicio : {1000, 4321, 2500}) {
        blocos(inicio);
        confere();
    }
    m.setYLog(true);
    // Here the floor of 0.2 lies about 62 % of the way up, against 4 % on the linear axis, so the
    // rows above it are far fewer.
    m.setRange({0, 1000, 0.001, 5});
    for (int inicio : {3000, 555, 5100}) {
        blocos(inicio);
        confere();
    }
}
