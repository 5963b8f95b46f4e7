#pragma once
// Paints a ChartModel with QPainter onto any paint device: the widget, an image for the
// clipboard or a JPEG file, or a printer page. The picture is built in two layers: the base
// (background, pictures, grid, axes, items) and the overlay (labels, cross-hairs, corner
// picture), so that moving a cross-hair or a label repaints only the overlay.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QSize>
#include <QString>
#include <utility>
#include <vector>

class QPainter;
class QFont;

namespace koru {

class ChartModel;
struct ChartFont;
struct ChartLabel;

class ChartRenderer {
public:
    // The chart as a size x size picture with its top left at the painter's origin.
    static void paint(QPainter& p, const ChartModel& m, QSize size);
    static void paintBase(QPainter& p, const ChartModel& m, QSize size);
    static void paintOverlay(QPainter& p, const ChartModel& m, QSize size);

    // The area a visible label covers on a chart of the given size (rotation included);
    // empty for a label that is off or has no text.
    static QRectF labelBounds(const ChartModel& m, const ChartLabel& label, QSize size);
    // The same for the label of a slot, as it is placed (header labels in their row).
    static QRectF labelBounds(const ChartModel& m, int slot, QSize size);
    // The size of a label's text block (its box) in a font.
    static QSizeF textBlockSize(const QString& text, const ChartFont& font);

    // The labelled ticks of the abscissa (or the ordinate) of a chart of the given size, with
    // their texts, as paintBase writes them.
    static std::vector<std::pair<double, QString>> axisLabels(const ChartModel& m, bool abscissa, QSize size);

    // A chart font as a painter font; sizes in points are taken at 96 dots per inch so that
    // the chart looks the same on a screen, an image and a printer page.
    static QFont toQFont(const ChartFont& f);

};

} // namespace koru
