#pragma once
// The chart's content and state without any window: items by class, numbered text labels,
// cross-hairs, axes and ranges, margins, the zoom history and the pictures. ChartWidget paints
// it and turns the mouse into calls on it; tests drive it directly.
#include "platform/ui/ChartTransform.h"
#include "platform/ui/ChartTypes.h"

#include <QImage>
#include <QSize>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>

namespace koru {

class ChartModel {
public:
    static constexpr int kCrossHairs = 4;            // numbered 1..4
    static constexpr int kZoomHistoryCapacity = 32;  // states kept for "back"

    ChartModel();

    // Called after every change; base is true when items, ranges, axes or colours changed
    // (the painted picture must be rebuilt) and false for labels and cross-hairs.
    void setChangeCallback(std::function<void(bool base)> cb) { onChange_ = std::move(cb); }

    // ---- drawing state: the class and pen that new items take ----
    void setDefaultClass(int classe) { defaultClass_ = classe; }
    int defaultClass() const { return defaultClass_; }
    void setDataColor(const QColor& c) { pen_.color = c; }
    QColor dataColor() const { return pen_.color; }
    void setLineWidth(float w) { pen_.width = w; }
    float lineWidth() const { return pen_.width; }
    void setPenStyle(Qt::PenStyle s) { pen_.style = s; }
    const ChartPen& pen() const { return pen_; }

    // ---- items, drawn in the order they were added ----
    // A series at abscissas x0 + i * step. The vector overload takes the samples over (no copy);
    // the span overload copies them once; the shared overload shares them.
    void addSeries(std::vector<float>&& y, double x0, double step);
    void addSeries(std::span<const float> y, double x0, double step);
    void addSeries(std::shared_ptr<const std::vector<float>> y, double x0, double step);
    // The same, read in place: count samples of y from first, never copied. y must outlive the
    // item, and its owner draws the series again after changing it (the chart reads it whenever
    // it paints, on the thread that paints).
    void addSeriesView(const std::vector<float>& y, size_t first, size_t count, double x0, double step);
    // A polyline through (x[i], y[i]) for i below the shorter of the two.
    void addXY(std::span<const double> x, std::span<const float> y);
    void addXY(std::span<const float> x, std::span<const float> y);
    // Pen movements: moveTo starts a new polyline, lineTo extends the current one (a lineTo
    // without a moveTo starts at its own point).
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void addLine(double x1, double y1, double x2, double y2);
    void addMarker(double x, double y, MarkerShape shape, int sizePx = 7);
    void addMarker(double x, double y, int code, int sizePx = 7) { addMarker(x, y, markerShapeForCode(code), sizePx); }
    void addVLine(double x);
    void addHLine(double y);
    void addRect(double x1, double y1, double x2, double y2, const QColor& fill);
    void addText(double x, double y, const QString& text, const ChartFont& font = {},
                 ChartAlign align = ChartAlign::Left, double angle = 0);

    void removeClass(int classe);
    void clearItems();
    const std::vector<ChartItem>& items() const { return items_; }
    size_t itemCount(std::optional<int> classe = std::nullopt) const;

    // ---- numbered text labels (slot 1 upwards) ----
    ChartLabel label(int slot) const;              // a default (off) label for an unused slot
    bool hasLabel(int slot) const { return labels_.count(slot) != 0; }
    void setLabel(int slot, const ChartLabel& label);
    void setLabelCaption(int slot, const QString& caption);
    void setLabelStyle(int slot, LabelStyle style);
    void setLabelPixelPos(int slot, QPointF pos);  // also detaches the label from the data
    void setLabelDataPos(int slot, QPointF pos);   // also attaches the label to the data
    void setLabelsOff(int fromSlot, int toSlot);
    void clearLabels();
    const std::map<int, ChartLabel>& labels() const { return labels_; }
    // The pixel anchor of a label for a chart of the given size.
    QPointF labelAnchor(const ChartLabel& label, QSize size) const;
    // A label as it is drawn on a chart of the given size: a header label placed in the header
    // row (at its place and font there, no longer a header label); any other as it stands.
    ChartLabel placedLabel(int slot, QSize size) const;
    // The height of the header row above the plotting area (0 without header labels).
    double headerHeight(QSize size) const;

    // ---- cross-hairs 1..4 ----
    const CrossHair& crossHair(int index) const;
    void setCrossHairMode(int index, CrossHairMode mode);
    void setCrossHairPos(int index, QPointF pos);
    void setCrossHairPen(int index, const ChartPen& pen);

    // ---- axes and ranges ----
    const ChartRange& range() const { return range_; }
    void setRange(const ChartRange& r);
    void setXRange(double lo, double hi);
    void setYRange(double lo, double hi);
    const ChartAxis& xAxis() const { return xAxis_; }
    const ChartAxis& yAxis() const { return yAxis_; }
    void setXLog(bool on);
    void setYLog(bool on);
    void setXFormat(AxisFormat f);
    void setXTitle(const QString& t);
    void setYTitle(const QString& t);
    void setXDecimals(int d);
    void setYDecimals(int d);
    const QString& caption() const { return caption_; }
    void setCaption(const QString& c);
    bool grid() const { return grid_; }
    void setGrid(bool on);

    // The extent of the series, polylines and markers (values not above 0 left out on a
    // logarithmic axis); nothing when there is no such point.
    std::optional<ChartRange> dataExtent() const;
    // Sets the range to the data extent widened on every side by marginPercent of its span
    // (an extent of a single date by a day on either side).
    bool autoRange(double marginPercent);

    // ---- colours ----
    QColor windowColor() const { return windowColor_; }     // plotting area
    void setWindowColor(const QColor& c);
    QColor backgroundColor() const { return backColor_; }   // around the plotting area
    void setBackgroundColor(const QColor& c);
    QColor textColor() const { return textColor_; }          // axes, ticks, titles, caption
    void setTextColor(const QColor& c);
    ChartFont axisFont() const { return axisFont_; }
    void setAxisFont(const ChartFont& f);

    // ---- margins (LRim, TRim, RRim, BRim) and conversions ----
    const ChartMargins& margins() const { return margins_; }
    void setMargins(const ChartMargins& m);
    QRectF plotRect(QSize size) const;
    ChartTransform transform(QSize size) const;

    // ---- mouse-driven range changes (pixel arguments for a chart of the given size) ----
    // Each pushes the current range onto the zoom history first.
    bool zoomToPixelRect(const QRectF& rect, QSize size);  // false (no change) for a tiny rect
    void zoomAround(QPointF pixel, double factorX, double factorY, QSize size);
    void panByPixels(QPointF delta, QSize size);
    // The range of a transform moved by a pixel delta, or scaled by factors around a pixel
    // (factors below 1 zoom in); logarithmic axes move and scale in decades.
    static ChartRange pannedRange(const ChartTransform& t, QPointF delta);
    static ChartRange zoomedRange(const ChartTransform& t, QPointF pixel, double factorX, double factorY);

    // ---- zoom history ----
    void pushZoomState();
    // Restores the range held stepsBack states before the newest (the sign is ignored; beyond
    // the oldest state the oldest is taken). The history itself is kept.
    bool restoreZoom(int stepsBack);
    int zoomHistorySize() const { return int(zoomHistory_.size()); }
    void clearZoomHistory() { zoomHistory_.clear(); }

    // ---- pictures ----
    const QImage& cornerPicture() const { return corner_; }
    void setCornerPicture(const QImage& img);
    const QImage& backgroundPicture() const { return background_; }
    PictureFill backgroundFill() const { return backgroundFill_; }
    void setBackgroundPicture(const QImage& img, PictureFill fill);

    // ---- number and date texts of the axes ----
    using NumberFormatter = std::function<QString(double value, int decimals)>;
    using DateFormatter = std::function<QString(double dayNumber, bool withTime)>;
    void setNumberFormatter(NumberFormatter f);
    void setDateFormatter(DateFormatter f);
    QString formatNumber(double v, int decimals) const;
    QString formatDate(double dayNumber, bool withTime) const;

    // Revision counters of the painted picture, of its frame (everything in it but the items:
    // background, grid, axes, texts; a range set again as it was keeps it), and of the overlay
    // (labels, cross-hairs).
    uint64_t baseRevision() const { return baseRev_; }
    uint64_t frameRevision() const { return frameRev_; }
    uint64_t overlayRevision() const { return overlayRev_; }

private:
    ChartItem& newItem(ChartItemKind kind);
    // base: the picture changes; frame: so does more than its items.
    void changed(bool base, bool frame = true);
    // After a change of the labels: the picture is rebuilt when header labels were or are there.
    void labelsChanged(bool hadHeader);
    bool hasHeaderLabels() const;
    struct HeaderLayout {
        double height = 0;
        std::map<int, ChartLabel> placed;
    };
    const HeaderLayout& headerLayout(QSize size) const;

    std::function<void(bool)> onChange_;
    int defaultClass_ = 1;
    ChartPen pen_;
    std::vector<ChartItem> items_;
    bool penOpen_ = false;  // the last item is a polyline that lineTo extends
    std::map<int, ChartLabel> labels_;
    CrossHair cross_[kCrossHairs];
    ChartRange range_;
    ChartAxis xAxis_, yAxis_;
    QString caption_;
    bool grid_ = false;
    QColor windowColor_ = Qt::white, backColor_ = QColor(240, 240, 240), textColor_ = Qt::black;
    ChartFont axisFont_;
    ChartMargins margins_;
    std::deque<ChartRange> zoomHistory_;
    QImage corner_, background_;
    PictureFill backgroundFill_ = PictureFill::Simple;
    NumberFormatter numberFmt_;
    DateFormatter dateFmt_;
    uint64_t baseRev_ = 1, frameRev_ = 1, overlayRev_ = 1;
    uint64_t labelsRev_ = 1;
    mutable QSize headerSize_;
    mutable uint64_t headerRev_ = 0;
    mutable HeaderLayout header_;
};

} // namespace koru
