#pragma once
// Plain value types of the chart: pens, fonts, items, text labels, cross-hairs and ranges.
// No widget is needed to hold or test them; the painter reads them as they stand.
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace koru {

// How a drag of the left mouse button acts on the chart.
enum class ChartMouseAction {
    None,           // nothing (clicks are still reported)
    DragCrossHair,  // moves the cross-hair nearest to the pointer
    ZoomWindow,     // a rubber-band rectangle becomes the new range (zoom window with position)
    ZoomDrag,       // dragging right/up zooms in around the press point, left/down zooms out
    Pan,            // dragging moves the visible range
    DragLabel,      // moves the text label under the pointer
};

enum class CrossHairMode { Off, Vertical, Horizontal, Both };

// Label frame: off (not drawn), plain text, or text in a box.
enum class LabelStyle { Off, Simple, Boxed };

enum class ChartAlign { Left, Center, Right };

// Abscissa labels: plain numbers or dates (day numbers since 30 December 1899).
enum class AxisFormat { Numeric, DateTime };

// How the background picture is laid: once, unscaled, in the top-right corner (4 pixels in),
// or stretched over the plotting area.
enum class PictureFill { Simple, Stretch };

// Marker shapes; markerShapeForCode maps the numbered marks used by the windows.
enum class MarkerShape { Circle, FilledCircle, Square, FilledSquare, Diamond, FilledDiamond,
                         TriangleUp, TriangleDown, Cross, Plus };

MarkerShape markerShapeForCode(int code);

struct ChartPen {
    QColor color = Qt::blue;
    float width = 1.0f;
    Qt::PenStyle style = Qt::SolidLine;
};

struct ChartFont {
    QString family;        // empty: the application font
    float pointSize = 9;   // used when pixelSize is 0
    int pixelSize = 0;     // font height in pixels (takes precedence when above 0)
    bool bold = false;
};

struct ChartRange {
    double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    friend bool operator==(const ChartRange&, const ChartRange&) = default;
};

// Samples at evenly spaced abscissas x0 + i * step (waveforms, spectra). The samples are shared,
// not copied, between the caller (when it hands over a shared vector) and the chart; or they are
// read in place, count samples from first, from a vector their owner keeps (view): the chart then
// holds no copy and reads no further than the vector's size at the time.
struct UniformSeries {
    std::shared_ptr<const std::vector<float>> y;
    const std::vector<float>* view = nullptr;
    size_t first = 0;
    size_t count = 0;
    double x0 = 0;
    double step = 1;

    std::span<const float> samples() const
    {
        if (view) {
            const size_t a = std::min(first, view->size());
            return {view->data() + a, std::min(count, view->size() - a)};
        }
        return y ? std::span<const float>(*y) : std::span<const float>();
    }
};

// Points with their own abscissas (trends with dates, orbits, polar curves).
struct XYSeries {
    std::vector<double> x;
    std::vector<float> y;
};

enum class ChartItemKind { Uniform, Path, Marker, VLine, HLine, Rect, Text };

// One drawn item. Every item carries the class it was drawn under, so that one family can be
// removed alone.
struct ChartItem {
    int classe = 1;
    ChartItemKind kind = ChartItemKind::Path;
    ChartPen pen;
    UniformSeries uniform;        // Uniform
    XYSeries path;                // Path (a polyline; a lone point draws nothing)
    QPointF pos;                  // Marker, Text (data), VLine (x), HLine (y)
    QRectF rect;                  // Rect: data corners (x1, y1) .. (x2, y2), normalised
    QColor fill;                  // Rect fill
    MarkerShape shape = MarkerShape::FilledCircle;
    int markerSize = 7;           // pixels
    QString text;                 // Text (plain text)
    ChartFont font;
    ChartAlign align = ChartAlign::Left;
    double angle = 0;             // Text rotation, degrees counter-clockwise
};

// A numbered text label. Positioned in pixels of the chart, or attached to data coordinates;
// the anchor is the top of the text, at its left edge, centre or right edge by the alignment.
struct ChartLabel {
    QString caption;              // plain text; line breaks start new lines
    LabelStyle style = LabelStyle::Off;
    bool attachedToData = false;
    QPointF pixelPos;             // when not attached
    QPointF dataPos;              // when attached
    ChartAlign align = ChartAlign::Left;
    bool transparent = true;      // opaque labels fill their box with the background colour
    QColor background = Qt::white;
    QColor textColor = Qt::black;
    QColor frameColor = Qt::black;
    ChartFont font;
    double angle = 0;             // degrees counter-clockwise around the anchor
    // A value label of the header row: laid out with the chart's other header labels in a row
    // above the plotting area (which moves down to make room), in the order of their pixel
    // abscissas; each keeps its abscissa when the row has room for it, and the row packs
    // itself, shrinks its font and at last wraps to stay within the chart's width.
    bool inHeader = false;
    bool visible() const { return style != LabelStyle::Off; }
};

struct CrossHair {
    CrossHairMode mode = CrossHairMode::Off;
    QPointF pos;                  // data coordinates
    ChartPen pen{Qt::red, 1.0f, Qt::SolidLine};
};

struct ChartAxis {
    bool log = false;
    AxisFormat format = AxisFormat::Numeric;
    QString title;
    int decimals = -1;            // tick label decimals (at least those the tick step needs)
};

struct ChartMargins {
    int left = 64, top = 26, right = 18, bottom = 40;
    friend bool operator==(const ChartMargins&, const ChartMargins&) = default;
};

} // namespace koru
