#include "platform/ui/ChartModel.h"

#include "platform/ui/ChartRenderer.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace koru {

MarkerShape markerShapeForCode(int code)
{
    switch (code) {
    case 9: return MarkerShape::FilledDiamond;   // principal line of the orbit spectra
    case 12: return MarkerShape::FilledCircle;   // start of the polar curve
    case 15: return MarkerShape::TriangleDown;   // frequency marks on a spectral line
    case 26: return MarkerShape::FilledSquare;   // once-per-revolution marks on the orbit
    case 34: return MarkerShape::TriangleUp;     // once-per-revolution marks on a waveform
    case 1: return MarkerShape::Circle;
    case 2: return MarkerShape::Square;
    case 3: return MarkerShape::Diamond;
    case 4: return MarkerShape::Cross;
    case 5: return MarkerShape::Plus;
    default: return MarkerShape::Cross;
    }
}

ChartModel::ChartModel()
{
    cross_[0].pen.color = Qt::red;
    cross_[1].pen.color = Qt::blue;
    cross_[2].pen.color = Qt::darkGreen;
    cross_[3].pen.color = Qt::magenta;
}

void ChartModel::changed(bool base, bool frame)
{
    if (base)
        ++baseRev_;
    if (base && frame)
        ++frameRev_;
    ++overlayRev_;
    if (onChange_)
        onChange_(base);
}

// ---------------------------------------------------------------- items

ChartItem& ChartModel::newItem(ChartItemKind kind)
{
    penOpen_ = false;
    ChartItem& it = items_.emplace_back();
    it.classe = defaultClass_;
    it.kind = kind;
    it.pen = pen_;
    return it;
}

void ChartModel::addSeries(std::shared_ptr<const std::vector<float>> y, double x0, double step)
{
    ChartItem& it = newItem(ChartItemKind::Uniform);
    it.uniform.y = y ? std::move(y) : std::make_shared<const std::vector<float>>();
    it.uniform.x0 = x0;
    it.uniform.step = step;
    changed(true, false);
}

void ChartModel::addSeriesView(const std::vector<float>& y, size_t first, size_t count, double x0, double step)
{
    ChartItem& it = newItem(ChartItemKind::Uniform);
    it.uniform.view = &y;
    it.uniform.first = first;
    it.uniform.count = count;
    it.uniform.x0 = x0;
    it.uniform.step = step;
    changed(true, false);
}

void ChartModel::addSeries(std::vector<float>&& y, double x0, double step)
{
    addSeries(std::make_shared<const std::vector<float>>(std::move(y)), x0, step);
}

void ChartModel::addSeries(std::span<const float> y, double x0, double step)
{
    addSeries(std::make_shared<const std::vector<float>>(y.begin(), y.end()), x0, step);
}

void ChartModel::addXY(std::span<const double> x, std::span<const float> y)
{
    size_t n = std::min(x.size(), y.size());
    ChartItem& it = newItem(ChartItemKind::Path);
    it.path.x.assign(x.begin(), x.begin() + n);
    it.path.y.assign(y.begin(), y.begin() + n);
    changed(true, false);
}

void ChartModel::addXY(std::span<const float> x, std::span<const float> y)
{
    size_t n = std::min(x.size(), y.size());
    ChartItem& it = newItem(ChartItemKind::Path);
    it.path.x.assign(x.begin(), x.begin() + n);
    it.path.y.assign(y.begin(), y.begin() + n);
    changed(true, false);
}

void ChartModel::moveTo(double x, double y)
{
    ChartItem& it = newItem(ChartItemKind::Path);
    it.path.x.push_back(x);
    it.path.y.push_back(float(y));
    penOpen_ = true;
    changed(true, false);
}

void ChartModel::lineTo(double x, double y)
{
    if (!penOpen_ || items_.empty() || items_.back().kind != ChartItemKind::Path
        || items_.back().classe != defaultClass_) {
        moveTo(x, y);
        return;
    }
    ChartItem& it = items_.back();
    it.path.x.push_back(x);
    it.path.y.push_back(float(y));
    changed(true, false);
}

void ChartModel::addLine(double x1, double y1, double x2, double y2)
{
    ChartItem& it = newItem(ChartItemKind::Path);
    it.path.x = {x1, x2};
    it.path.y = {float(y1), float(y2)};
    changed(true, false);
}

void ChartModel::addMarker(double x, double y, MarkerShape shape, int sizePx)
{
    ChartItem& it = newItem(ChartItemKind::Marker);
    it.pos = {x, y};
    it.shape = shape;
    it.markerSize = std::max(1, sizePx);
    changed(true, false);
}

void ChartModel::addVLine(double x)
{
    newItem(ChartItemKind::VLine).pos = {x, 0};
    changed(true, false);
}

void ChartModel::addHLine(double y)
{
    newItem(ChartItemKind::HLine).pos = {0, y};
    changed(true, false);
}

void ChartModel::addRect(double x1, double y1, double x2, double y2, const QColor& fill)
{
    ChartItem& it = newItem(ChartItemKind::Rect);
    it.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    it.fill = fill;
    changed(true, false);
}

void ChartModel::addText(double x, double y, const QString& text, const ChartFont& font,
                         ChartAlign align, double angle)
{
    ChartItem& it = newItem(ChartItemKind::Text);
    it.pos = {x, y};
    it.text = text;
    it.font = font;
    it.align = align;
    it.angle = angle;
    changed(true, false);
}

void ChartModel::removeClass(int classe)
{
    auto n = std::erase_if(items_, [classe](const ChartItem& it) { return it.classe == classe; });
    penOpen_ = false;
    if (n)
        changed(true, false);
}

void ChartModel::clearItems()
{
    items_.clear();
    penOpen_ = false;
    changed(true, false);
}

size_t ChartModel::itemCount(std::optional<int> classe) const
{
    if (!classe)
        return items_.size();
    return size_t(std::count_if(items_.begin(), items_.end(),
                                [&](const ChartItem& it) { return it.classe == *classe; }));
}

// ---------------------------------------------------------------- labels

ChartLabel ChartModel::label(int slot) const
{
    auto it = labels_.find(slot);
    return it == labels_.end() ? ChartLabel{} : it->second;
}

bool ChartModel::hasHeaderLabels() const
{
    return std::any_of(labels_.begin(), labels_.end(), [](const auto& e) { return e.second.inHeader; });
}

void ChartModel::labelsChanged(bool hadHeader)
{
    ++labelsRev_;
    changed(hadHeader || hasHeaderLabels());
}

void ChartModel::setLabel(int slot, const ChartLabel& label)
{
    const bool had = hasHeaderLabels();
    labels_[slot] = label;
    labelsChanged(had);
}

void ChartModel::setLabelCaption(int slot, const QString& caption)
{
    const bool had = hasHeaderLabels();
    labels_[slot].caption = caption;
    labelsChanged(had);
}

void ChartModel::setLabelStyle(int slot, LabelStyle style)
{
    const bool had = hasHeaderLabels();
    labels_[slot].style = style;
    labelsChanged(had);
}

void ChartModel::setLabelPixelPos(int slot, QPointF pos)
{
    const bool had = hasHeaderLabels();
    ChartLabel& l = labels_[slot];
    l.attachedToData = false;
    l.pixelPos = pos;
    labelsChanged(had);
}

void ChartModel::setLabelDataPos(int slot, QPointF pos)
{
    const bool had = hasHeaderLabels();
    ChartLabel& l = labels_[slot];
    l.attachedToData = true;
    l.dataPos = pos;
    labelsChanged(had);
}

void ChartModel::setLabelsOff(int fromSlot, int toSlot)
{
    const bool had = hasHeaderLabels();
    for (auto& [slot, l] : labels_)
        if (slot >= fromSlot && slot <= toSlot)
            l.style = LabelStyle::Off;
    labelsChanged(had);
}

void ChartModel::clearLabels()
{
    const bool had = hasHeaderLabels();
    labels_.clear();
    labelsChanged(had);
}

const ChartModel::HeaderLayout& ChartModel::headerLayout(QSize size) const
{
    if (headerRev_ == labelsRev_ && headerSize_ == size)
        return header_;
    headerRev_ = labelsRev_;
    headerSize_ = size;
    header_ = HeaderLayout{};
    std::vector<std::pair<int, const ChartLabel*>> h;
    for (const auto& [slot, l] : labels_)
        if (l.inHeader && l.visible() && !l.caption.isEmpty())
            h.emplace_back(slot, &l);
    if (h.empty())
        return header_;
    std::stable_sort(h.begin(), h.end(), [](const auto& a, const auto& b) { return a.second->pixelPos.x() < b.second->pixelPos.x(); });

    constexpr double gap = 6, minPoints = 6;
    const double left = margins_.left, right = size.width() - margins_.right;
    std::vector<ChartFont> fonts(h.size());
    std::vector<QSizeF> boxes(h.size());
    std::vector<QPointF> pos(h.size());
    double rowHeight = 0;
    int rows = 1;
    for (double scale = 1.0;; scale -= 0.1) {
        bool smallest = true;
        rowHeight = 0;
        for (size_t i = 0; i < h.size(); ++i) {
            ChartFont f = h[i].second->font;
            if (f.pixelSize > 0)
                f.pixelSize = std::max(8, int(std::lround(f.pixelSize * scale)));
            else
                f.pointSize = float(std::max(minPoints, f.pointSize * scale));
            smallest = smallest && (f.pixelSize > 0 ? f.pixelSize <= 8 : f.pointSize <= minPoints);
            fonts[i] = f;
            boxes[i] = ChartRenderer::textBlockSize(h[i].second->caption, f);
            rowHeight = std::max(rowHeight, boxes[i].height());
        }
        // Each label at its own abscissa when that leaves the one before clear.
        double x = left - gap;
        for (size_t i = 0; i < h.size(); ++i) {
            x = std::max(h[i].second->pixelPos.x(), x + gap);
            pos[i] = QPointF(x, 0);
            x += boxes[i].width();
        }
        if (x <= right)
            break;
        // Packed from the left edge of the plot.
        x = left;
        for (size_t i = 0; i < h.size(); ++i) {
            pos[i] = QPointF(x, 0);
            x += boxes[i].width() + gap;
        }
        if (x - gap <= right)
            break;
        if (smallest) {
            // Rows of what fits.
            x = left;
            int row = 0;
            for (size_t i = 0; i < h.size(); ++i) {
                if (x > left && x + boxes[i].width() > right) {
                    ++row;
                    x = left;
                }
                pos[i] = QPointF(x, row);
                x += boxes[i].width() + gap;
            }
            rows = row + 1;
            break;
        }
    }
    for (size_t i = 0; i < h.size(); ++i) {
        ChartLabel l = *h[i].second;
        l.inHeader = false;
        l.attachedToData = false;
        l.font = fonts[i];
        l.align = ChartAlign::Left;
        l.angle = 0;
        l.pixelPos = QPointF(pos[i].x(), margins_.top + 2 + pos[i].y() * (rowHeight + 2));
        header_.placed[h[i].first] = l;
    }
    header_.height = rows * (rowHeight + 2) + 2;
    return header_;
}

double ChartModel::headerHeight(QSize size) const { return headerLayout(size).height; }

ChartLabel ChartModel::placedLabel(int slot, QSize size) const
{
    const ChartLabel l = label(slot);
    if (!l.inHeader)
        return l;
    const HeaderLayout& h = headerLayout(size);
    const auto it = h.placed.find(slot);
    return it != h.placed.end() ? it->second : l;
}

QPointF ChartModel::labelAnchor(const ChartLabel& label, QSize size) const
{
    if (!label.attachedToData)
        return label.pixelPos;
    return transform(size).toPixel(label.dataPos);
}

// ---------------------------------------------------------------- cross-hairs

const CrossHair& ChartModel::crossHair(int index) const
{
    return cross_[std::clamp(index, 1, kCrossHairs) - 1];
}

void ChartModel::setCrossHairMode(int index, CrossHairMode mode)
{
    if (index < 1 || index > kCrossHairs)
        return;
    cross_[index - 1].mode = mode;
    changed(false);
}

void ChartModel::setCrossHairPos(int index, QPointF pos)
{
    if (index < 1 || index > kCrossHairs)
        return;
    cross_[index - 1].pos = pos;
    changed(false);
}

void ChartModel::setCrossHairPen(int index, const ChartPen& pen)
{
    if (index < 1 || index > kCrossHairs)
        return;
    cross_[index - 1].pen = pen;
    changed(false);
}

// ---------------------------------------------------------------- axes and ranges

void ChartModel::setRange(const ChartRange& r)
{
    // The same range again (an automatic scale that found the same extent) keeps the frame.
    const bool same = range_ == r;
    range_ = r;
    changed(true, !same);
}

void ChartModel::setXRange(double lo, double hi)
{
    setRange({lo, hi, range_.yMin, range_.yMax});
}

void ChartModel::setYRange(double lo, double hi)
{
    setRange({range_.xMin, range_.xMax, lo, hi});
}

void ChartModel::setXLog(bool on) { xAxis_.log = on; changed(true); }
void ChartModel::setYLog(bool on) { yAxis_.log = on; changed(true); }
void ChartModel::setXFormat(AxisFormat f) { xAxis_.format = f; changed(true); }
void ChartModel::setXTitle(const QString& t) { xAxis_.title = t; changed(true); }
void ChartModel::setYTitle(const QString& t) { yAxis_.title = t; changed(true); }
void ChartModel::setXDecimals(int d) { xAxis_.decimals = d; changed(true); }
void ChartModel::setYDecimals(int d) { yAxis_.decimals = d; changed(true); }
void ChartModel::setCaption(const QString& c) { caption_ = c; changed(true); }
void ChartModel::setGrid(bool on) { grid_ = on; changed(true); }

std::optional<ChartRange> ChartModel::dataExtent() const
{
    double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
    const bool lx = xAxis_.log, ly = yAxis_.log;
    auto take = [&](double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y) || (lx && x <= 0) || (ly && y <= 0))
            return;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    };
    for (const ChartItem& it : items_) {
        switch (it.kind) {
        case ChartItemKind::Uniform: {
            const std::span<const float> v = it.uniform.samples();
            if (v.empty())
                break;
            float lo = std::numeric_limits<float>::infinity(), hi = -lo;
            for (float f : v) {
                if (ly && !(f > 0))
                    continue;
                if (f < lo) lo = f;
                if (f > hi) hi = f;
            }
            if (lo > hi)
                break;
            double xa = it.uniform.x0, xb = it.uniform.x0 + it.uniform.step * double(v.size() - 1);
            take(std::min(xa, xb), lo);
            take(std::max(xa, xb), hi);
            break;
        }
        case ChartItemKind::Path:
            for (size_t i = 0; i < it.path.x.size(); ++i)
                take(it.path.x[i], it.path.y[i]);
            break;
        case ChartItemKind::Marker:
            take(it.pos.x(), it.pos.y());
            break;
        default:
            break;
        }
    }
    if (!(x0 <= x1))
        return std::nullopt;
    return ChartRange{x0, x1, y0, y1};
}

bool ChartModel::autoRange(double marginPercent)
{
    auto e = dataExtent();
    if (!e)
        return false;
    const double m = marginPercent / 100.0;
    auto widen = [m](double& lo, double& hi, bool log, bool dates = false) {
        if (log) {
            double a = std::log10(lo), b = std::log10(hi);
            double d = (b - a) * m;
            if (b - a <= 0)
                d = 0.5;
            lo = std::pow(10.0, a - d);
            hi = std::pow(10.0, b + d);
            return;
        }
        double d = (hi - lo) * m;
        // A single date is shown with a day on either side.
        if (hi - lo <= 0)
            d = dates ? 1.0 : lo != 0 ? std::fabs(lo) * std::max(m, 0.1) : 1.0;
        lo -= d;
        hi += d;
    };
    widen(e->xMin, e->xMax, xAxis_.log, xAxis_.format == AxisFormat::DateTime);
    widen(e->yMin, e->yMax, yAxis_.log);
    const bool same = range_ == *e;
    range_ = *e;
    changed(true, !same);
    return true;
}

// ---------------------------------------------------------------- colours

void ChartModel::setWindowColor(const QColor& c) { windowColor_ = c; changed(true); }
void ChartModel::setBackgroundColor(const QColor& c) { backColor_ = c; changed(true); }
void ChartModel::setTextColor(const QColor& c) { textColor_ = c; changed(true); }
void ChartModel::setAxisFont(const ChartFont& f) { axisFont_ = f; changed(true); }

// ---------------------------------------------------------------- margins and conversions

void ChartModel::setMargins(const ChartMargins& m)
{
    margins_ = m;
    changed(true);
}

QRectF ChartModel::plotRect(QSize size) const
{
    const double top = margins_.top + headerHeight(size);
    const double w = std::max(1, size.width() - margins_.left - margins_.right);
    const double h = std::max(1.0, size.height() - top - margins_.bottom);
    return QRectF(margins_.left, top, w, h);
}

ChartTransform ChartModel::transform(QSize size) const
{
    return ChartTransform(plotRect(size), range_, xAxis_.log, yAxis_.log);
}

bool ChartModel::zoomToPixelRect(const QRectF& rect, QSize size)
{
    QRectF r = rect.normalized();
    if (r.width() < 3 || r.height() < 3)
        return false;
    ChartTransform t = transform(size);
    pushZoomState();
    range_.xMin = t.toDataX(r.left());
    range_.xMax = t.toDataX(r.right());
    range_.yMin = t.toDataY(r.bottom());
    range_.yMax = t.toDataY(r.top());
    changed(true);
    return true;
}

ChartRange ChartModel::pannedRange(const ChartTransform& t, QPointF delta)
{
    const QRectF p = t.plot();
    return ChartRange{t.toDataX(p.left() - delta.x()), t.toDataX(p.right() - delta.x()),
                      t.toDataY(p.bottom() - delta.y()), t.toDataY(p.top() - delta.y())};
}

ChartRange ChartModel::zoomedRange(const ChartTransform& t, QPointF pixel, double factorX, double factorY)
{
    const QRectF p = t.plot();
    auto scaled = [](double c, double a, double b, double f) { return std::pair{c + (a - c) * f, c + (b - c) * f}; };
    const auto [l, r] = scaled(pixel.x(), p.left(), p.right(), factorX);
    const auto [tp, bt] = scaled(pixel.y(), p.top(), p.bottom(), factorY);
    return ChartRange{t.toDataX(l), t.toDataX(r), t.toDataY(bt), t.toDataY(tp)};
}

void ChartModel::zoomAround(QPointF pixel, double factorX, double factorY, QSize size)
{
    const ChartTransform t = transform(size);
    pushZoomState();
    range_ = zoomedRange(t, pixel, factorX, factorY);
    changed(true);
}

void ChartModel::panByPixels(QPointF delta, QSize size)
{
    const ChartTransform t = transform(size);
    pushZoomState();
    range_ = pannedRange(t, delta);
    changed(true);
}

// ---------------------------------------------------------------- zoom history

void ChartModel::pushZoomState()
{
    zoomHistory_.push_back(range_);
    while (int(zoomHistory_.size()) > kZoomHistoryCapacity)
        zoomHistory_.pop_front();
}

bool ChartModel::restoreZoom(int stepsBack)
{
    if (zoomHistory_.empty())
        return false;
    int n = std::max(1, std::abs(stepsBack));
    int idx = std::max(0, int(zoomHistory_.size()) - n);
    range_ = zoomHistory_[size_t(idx)];
    changed(true);
    return true;
}

// ---------------------------------------------------------------- pictures

void ChartModel::setCornerPicture(const QImage& img)
{
    corner_ = img;
    changed(false);
}

void ChartModel::setBackgroundPicture(const QImage& img, PictureFill fill)
{
    background_ = img;
    backgroundFill_ = fill;
    changed(true);
}

// ---------------------------------------------------------------- texts

void ChartModel::setNumberFormatter(NumberFormatter f)
{
    numberFmt_ = std::move(f);
    changed(true);
}

void ChartModel::setDateFormatter(DateFormatter f)
{
    dateFmt_ = std::move(f);
    changed(true);
}

QString ChartModel::formatNumber(double v, int decimals) const
{
    if (numberFmt_)
        return numberFmt_(v, decimals);
    if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals))
        v = 0;  // no "-0.00"
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc.toString(v, 'f', decimals);
}

QString ChartModel::formatDate(double dayNumber, bool withTime) const
{
    if (dateFmt_)
        return dateFmt_(dayNumber, withTime);
    // Day numbers count from 30 December 1899; round to the millisecond first.
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    qint64 ms = qint64(std::nearbyint(dayNumber * 86400000.0));
    QDateTime dt = epoch.addMSecs(ms);
    QLocale loc;
    return withTime ? loc.toString(dt, QLocale::ShortFormat) : loc.toString(dt.date(), QLocale::ShortFormat);
}

} // namespace koru
