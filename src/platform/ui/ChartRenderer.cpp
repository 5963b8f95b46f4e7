#include "platform/ui/ChartRenderer.h"

#include "platform/ui/ChartCanvas.h"
#include "platform/ui/ChartModel.h"
#include "platform/ui/ChartReduce.h"
#include "platform/ui/ChartTicks.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTransform>
#include <algorithm>
#include <climits>
#include <cstring>
#include <cmath>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace koru {

namespace {

constexpr double kTextPad = 3;

QStringList splitLines(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

struct TextBlock {
    QStringList lines;
    std::vector<double> widths;
    QRectF box;  // relative to the anchor, before rotation
    double ascent = 0, lineSpacing = 0;
};

TextBlock layoutText(const QString& text, const QFont& font, ChartAlign align)
{
    TextBlock b;
    QFontMetricsF fm(font);
    b.lines = splitLines(text);
    double w = 0;
    for (const QString& l : b.lines) {
        b.widths.push_back(fm.horizontalAdvance(l));
        w = std::max(w, b.widths.back());
    }
    b.ascent = fm.ascent();
    b.lineSpacing = fm.lineSpacing();
    const double bw = w + 2 * kTextPad, bh = b.lineSpacing * b.lines.size() + 2 * kTextPad - fm.leading();
    const double left = align == ChartAlign::Left ? 0 : align == ChartAlign::Center ? -bw / 2 : -bw;
    b.box = QRectF(left, 0, bw, bh);
    return b;
}

QPen makePen(const ChartPen& cp)
{
    QPen pen(cp.color);
    pen.setStyle(cp.style);
    pen.setWidthF(cp.width <= 1.0f ? 0.0 : cp.width);  // 0: one-pixel cosmetic line
    // Traces are drawn as separate segments: square ends close the joins between them.
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    return pen;
}

void drawMarker(QPainter& p, QPointF c, MarkerShape shape, int size, const QColor& color)
{
    const double r = size / 2.0;
    p.setPen(QPen(color, 0));
    const bool filled = shape == MarkerShape::FilledCircle || shape == MarkerShape::FilledSquare
        || shape == MarkerShape::FilledDiamond || shape == MarkerShape::TriangleUp
        || shape == MarkerShape::TriangleDown;
    p.setBrush(filled ? QBrush(color) : Qt::NoBrush);
    switch (shape) {
    case MarkerShape::Circle:
    case MarkerShape::FilledCircle:
        p.drawEllipse(c, r, r);
        break;
    case MarkerShape::Square:
    case MarkerShape::FilledSquare:
        p.drawRect(QRectF(c.x() - r, c.y() - r, size, size));
        break;
    case MarkerShape::Diamond:
    case MarkerShape::FilledDiamond: {
        const QPointF pts[] = {{c.x(), c.y() - r}, {c.x() + r, c.y()}, {c.x(), c.y() + r}, {c.x() - r, c.y()}};
        p.drawPolygon(pts, 4);
        break;
    }
    case MarkerShape::TriangleUp: {
        const QPointF pts[] = {{c.x(), c.y() - r}, {c.x() + r, c.y() + r}, {c.x() - r, c.y() + r}};
        p.drawPolygon(pts, 3);
        break;
    }
    case MarkerShape::TriangleDown: {
        const QPointF pts[] = {{c.x() - r, c.y() - r}, {c.x() + r, c.y() - r}, {c.x(), c.y() + r}};
        p.drawPolygon(pts, 3);
        break;
    }
    case MarkerShape::Cross:
        p.drawLine(QPointF(c.x() - r, c.y() - r), QPointF(c.x() + r, c.y() + r));
        p.drawLine(QPointF(c.x() - r, c.y() + r), QPointF(c.x() + r, c.y() - r));
        break;
    case MarkerShape::Plus:
        p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
        break;
    }
    p.setBrush(Qt::NoBrush);
}

struct AxisTicks {
    std::vector<ChartTick> ticks;
    std::vector<QString> texts;
};

AxisTicks makeTicks(const ChartModel& m, const ChartAxis& axis, double lo, double hi, int maxTicks)
{
    AxisTicks at;
    if (axis.log) {
        at.ticks = logTicks(lo, hi, maxTicks);
        for (const ChartTick& t : at.ticks) {
            int d = axis.decimals >= 0 ? axis.decimals : (t.value >= 1 ? 0 : decimalsForStep(t.value * 0.999999));
            at.texts.push_back(t.labelled ? m.formatNumber(t.value, d) : QString());
        }
    } else if (axis.format == AxisFormat::DateTime) {
        bool withTime = false;
        at.ticks = dateTicks(lo, hi, maxTicks, &withTime);
        for (const ChartTick& t : at.ticks)
            at.texts.push_back(m.formatDate(t.value, withTime));
    } else {
        double step = 1;
        at.ticks = linearTicks(lo, hi, maxTicks, &step);
        // The decimals asked for, or more when the ticks would otherwise read alike.
        const int d = std::max(axis.decimals, decimalsForStep(step));
        for (const ChartTick& t : at.ticks)
            at.texts.push_back(m.formatNumber(t.value, d));
    }
    return at;
}

void drawTextBlock(QPainter& p, const QString& text, const ChartFont& font, QPointF anchor,
                   ChartAlign align, double angle, bool boxed, const QColor* fill,
                   const QColor& textColor, const QColor& frameColor)
{
    p.save();
    p.setFont(ChartRenderer::toQFont(font));
    const TextBlock b = layoutText(text, p.font(), align);
    p.translate(anchor);
    p.rotate(-angle);
    if (fill)
        p.fillRect(b.box, *fill);
    if (boxed) {
        p.setPen(QPen(frameColor, 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(b.box);
    }
    p.setPen(textColor);
    for (int i = 0; i < b.lines.size(); ++i) {
        const double w = b.widths[size_t(i)];
        const double x = align == ChartAlign::Left ? b.box.left() + kTextPad
            : align == ChartAlign::Center         ? -w / 2
                                                  : b.box.right() - kTextPad - w;
        p.drawText(QPointF(x, kTextPad + b.ascent + i * b.lineSpacing), b.lines[i]);
    }
    p.restore();
}

// The ticks of one axis, with room for a label of typical width per tick.
AxisTicks axisTicks(const ChartModel& m, bool abscissa, const ChartTransform& t)
{
    QFontMetricsF fm(ChartRenderer::toQFont(m.axisFont()));
    const ChartRange& r = t.range();
    if (abscissa) {
        const bool dates = m.xAxis().format == AxisFormat::DateTime && !m.xAxis().log;
        const double w = fm.horizontalAdvance(dates ? QStringLiteral("00/00/0000 00:00") : QStringLiteral("-00000.00")) + 16;
        return makeTicks(m, m.xAxis(), r.xMin, r.xMax, std::max(2, int(t.plot().width() / w)));
    }
    return makeTicks(m, m.yAxis(), r.yMin, r.yMax, std::max(2, int(t.plot().height() / (fm.height() * 2.2))));
}

// Draws a polyline. Points that share a pixel column (the extremes of a reduced series) form
// one vertical run from their lowest to their highest point. With a solid pen, a run and the
// run of the next column (one pixel to the right) meet halfway between the last point of the
// one and the first of the other, so the whole trace is a row of filled one-column rectangles:
// each pixel is inked once, with the fastest fill the raster engine has. Points further apart
// are joined by line segments, drawn one by one: a wide pen strokes short segments far faster
// than one long self-crossing outline.
struct TraceColumn {
    double x, lo, hi, first, last;
};

using Ink = ChartCanvas::Ink;

// Marks a line of the given pen width as inked (its bounding box).
void inkLine(Ink* ink, const QLineF& l, double w)
{
    const double h = w / 2 + 1;
    ink->add(std::min(l.x1(), l.x2()) - h, std::min(l.y1(), l.y2()) - h, std::max(l.x1(), l.x2()) + h,
             std::max(l.y1(), l.y2()) + h);
}

// Column x0 + k of the picture takes the colour from row t[k] to row b[k] (none where t[k] >
// b[k]). Row by row, each row in strips of 64 columns where the strip's spans reach that row,
// a vector of columns at a time: a pixel takes the colour where its row lies in its column's
// span. Pinta(row, k, y) colours the pixels of one vector.
struct Faixas {
    static constexpr int largura = 64;
    int n = 0, y0 = INT_MAX, y1 = INT_MIN;
    std::vector<int> topo, base;
    void calcula(const int* t, const int* b, int colunas)
    {
        n = (colunas + largura - 1) / largura;
        topo.assign(size_t(n), INT_MAX);
        base.assign(size_t(n), INT_MIN);
        y0 = INT_MAX;
        y1 = INT_MIN;
        for (int k = 0; k < colunas; ++k)
            if (t[k] <= b[k]) {
                int& a = topo[size_t(k / largura)];
                int& z = base[size_t(k / largura)];
                a = std::min(a, t[k]);
                z = std::max(z, b[k]);
                y0 = std::min(y0, t[k]);
                y1 = std::max(y1, b[k]);
            }
    }
};

template <int Largura, typename Pinta>
__attribute__((always_inline)) inline void pintaColunasCom(uchar* bits, qsizetype bpl, int x0, const int* t,
                                                           const int* b, int n, QRgb color, Pinta pinta)
{
    thread_local Faixas f;
    f.calcula(t, b, n);
    for (int y = f.y0; y <= f.y1; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(bits + y * bpl) + x0;
        for (int s = 0; s < f.n; ++s) {
            if (y < f.topo[size_t(s)] || y > f.base[size_t(s)])
                continue;
            const int k1 = std::min(n, (s + 1) * Faixas::largura);
            int k = s * Faixas::largura;
            for (; k + Largura <= k1; k += Largura)
                pinta(row, k, y);
            for (; k < k1; ++k)
                row[k] = t[k] <= y && y <= b[k] ? color : row[k];
        }
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// pintaColunasCom on sixteen columns at a time, the coloured pixels stored under a mask.
__attribute__((target("avx512f"))) void pintaColunas16(uchar* bits, qsizetype bpl, int x0, const int* t, const int* b,
                                                       int n, QRgb color)
{
    thread_local Faixas f;
    f.calcula(t, b, n);
    const __m512i cor = _mm512_set1_epi32(int(color));
    for (int y = f.y0; y <= f.y1; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(bits + y * bpl) + x0;
        const __m512i yy = _mm512_set1_epi32(y);
        for (int s = 0; s < f.n; ++s) {
            if (y < f.topo[size_t(s)] || y > f.base[size_t(s)])
                continue;
            const int k1 = std::min(n, (s + 1) * Faixas::largura);
            int k = s * Faixas::largura;
            for (; k + 16 <= k1; k += 16) {
                const __mmask16 dentro = _mm512_cmple_epi32_mask(_mm512_loadu_si512(t + k), yy)
                                         & _mm512_cmple_epi32_mask(yy, _mm512_loadu_si512(b + k));
                _mm512_mask_storeu_epi32(row + k, dentro, cor);
            }
            for (; k < k1; ++k)
                row[k] = t[k] <= y && y <= b[k] ? color : row[k];
        }
    }
}
#endif

__attribute__((target_clones("avx2", "default"))) void pintaColunas8(uchar* bits, qsizetype bpl, int x0, const int* t,
                                                                     const int* b, int n, QRgb color)
{
    typedef int v8i __attribute__((vector_size(32)));
    const v8i cor = v8i{} + int(color);
    pintaColunasCom<8>(bits, bpl, x0, t, b, n, color, [&](QRgb* row, int k, int y) {
        const v8i yy = v8i{} + y;
        v8i tv, bv, rv;
        std::memcpy(&tv, t + k, sizeof tv);
        std::memcpy(&bv, b + k, sizeof bv);
        std::memcpy(&rv, row + k, sizeof rv);
        const v8i dentro = (tv <= yy) & (yy <= bv);
        rv = (dentro & cor) | (~dentro & rv);
        std::memcpy(row + k, &rv, sizeof rv);
    });
}

void pintaColunas(uchar* bits, qsizetype bpl, int x0, const int* t, const int* b, int n, QRgb color)
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx512 = __builtin_cpu_supports("avx512f");
    if (avx512) {
        pintaColunas16(bits, bpl, x0, t, b, n, color);
        return;
    }
#endif
    pintaColunas8(bits, bpl, x0, t, b, n, color);
}

// Fills one-pixel-wide spans (whole pixels) of an opaque colour straight into the picture the
// ink belongs to, row by row, as the painter would with the plotting area as clip: a tall span
// filled column by column costs a cache line per pixel. False, with nothing done, where that picture cannot be
// written directly, two spans share a column, or the spans are short (the painter is then the
// quicker).
bool fillColumnSpans(Ink* ink, const std::vector<QRectF>& spans, const QRectF& plot, QRgb color)
{
    QImage* img = ink ? ink->direct() : nullptr;
    if (!img || spans.empty() || plot != plot.toRect())
        return false;
    const int cx0 = int(plot.left()), cx1 = int(plot.right()) - 1;
    const int cy0 = std::max(int(plot.top()), 0), cy1 = std::min(int(plot.bottom()) - 1, img->height() - 1);
    if (cx0 < 0 || cx1 >= img->width())
        return false;
    thread_local std::vector<int> top, bottom;
    top.assign(size_t(cx1 - cx0 + 1), INT_MAX);
    bottom.assign(size_t(cx1 - cx0 + 1), INT_MIN);
    int x0 = INT_MAX, x1 = INT_MIN, y0 = INT_MAX, y1 = INT_MIN;
    long long pixels = 0;
    for (const QRectF& r : spans) {
        const int x = int(r.left());
        if (r.width() != 1 || x < cx0 || x > cx1)
            continue;  // nothing of it inside the clip
        const int a = std::max(int(r.top()), cy0), b = std::min(int(r.top() + r.height()) - 1, cy1);
        if (a > b)
            continue;
        const size_t k = size_t(x - cx0);
        if (top[k] <= bottom[k])
            return false;
        top[k] = a;
        bottom[k] = b;
        pixels += b - a + 1;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, a);
        y1 = std::max(y1, b);
    }
    if (x0 > x1)
        return true;
    if (pixels * 8 <= (long long)(x1 - x0 + 1) * (y1 - y0 + 1))
        return false;
    pintaColunas(img->bits(), img->bytesPerLine(), x0, top.data() + (x0 - cx0), bottom.data() + (x0 - cx0),
                 x1 - x0 + 1, color);
    return true;
}

void drawTrace(QPainter& p, const std::vector<QPointF>& pts, const QRectF& plot,
               std::vector<QLineF>& lines, std::vector<QRectF>& spans, Ink* ink)
{
    thread_local std::vector<TraceColumn> cols;
    cols.clear();
    lines.clear();
    spans.clear();
    const size_t n = pts.size();
    for (size_t i = 0; i < n;) {
        const double x = pts[i].x();
        TraceColumn c{x, pts[i].y(), pts[i].y(), pts[i].y(), pts[i].y()};
        size_t j = i + 1;
        for (; j < n && pts[j].x() == x; ++j) {
            c.lo = std::min(c.lo, pts[j].y());
            c.hi = std::max(c.hi, pts[j].y());
        }
        c.last = pts[j - 1].y();
        cols.push_back(c);
        i = j;
    }
    const QPen pen = p.pen();
    const bool solid = pen.style() == Qt::SolidLine;
    const double w = std::max(1.0, pen.widthF());
    const double clipTop = std::floor(plot.top()), clipBottom = std::floor(plot.bottom());
    std::vector<char> joined(cols.size(), 0);
    for (size_t k = 1; k < cols.size(); ++k) {
        TraceColumn& a = cols[k - 1];
        TraceColumn& b = cols[k];
        if (solid && std::fabs(b.x - a.x) <= 1.0001) {
            const double mid = (a.last + b.first) / 2;
            a.lo = std::min(a.lo, mid);
            a.hi = std::max(a.hi, mid);
            b.lo = std::min(b.lo, mid);
            b.hi = std::max(b.hi, mid);
            joined[k - 1] = joined[k] = 1;
        } else {
            lines.emplace_back(QPointF(a.x, a.last), QPointF(b.x, b.first));
        }
    }
    for (size_t k = 0; k < cols.size(); ++k) {
        const TraceColumn& c = cols[k];
        if (solid && (joined[k] || c.hi > c.lo)) {
            // Kept inside the plotting area: rectangles crossing the clip take a slow path.
            const double top = std::max(std::floor(c.lo), clipTop), bottom = std::min(std::floor(c.hi), clipBottom);
            if (bottom >= top)
                spans.emplace_back(std::floor(c.x - (w - 1) / 2), top, w, bottom - top + 1);
        } else if (c.hi > c.lo) {
            lines.emplace_back(QPointF(c.x, c.lo), QPointF(c.x, c.hi));
        }
    }
    const QColor color = pen.color();
    if (w > 1 || color.alpha() != 255 || !fillColumnSpans(ink, spans, plot, color.rgb()))
        for (const QRectF& r : spans)
            p.fillRect(r, color);
    if (!lines.empty())
        p.drawLines(lines.data(), int(lines.size()));
    if (ink) {
        for (const QRectF& r : spans)
            ink->add(r.left(), r.top(), r.right(), r.bottom());
        for (const QLineF& l : lines)
            inkLine(ink, l, w);
    }
}

// The items, clipped to the plotting area by the caller; with ink, what each one covers is
// marked there.
void drawItems(QPainter& p, const ChartModel& m, const ChartTransform& t, Ink* ink)
{
    thread_local std::vector<QPointF> pts;
    thread_local std::vector<QLineF> lines;
    thread_local std::vector<QRectF> spans;
    const QRectF plot = t.plot();
    for (const ChartItem& it : m.items()) {
        QPen pen = makePen(it.pen);
        switch (it.kind) {
        case ChartItemKind::Uniform: {
            seriesToPixels(it.uniform.samples(), it.uniform.x0, it.uniform.step, t, pts);
            p.setPen(pen);
            if (pts.size() == 1) {
                p.drawPoint(pts[0]);
                if (ink)
                    inkLine(ink, QLineF(pts[0], pts[0]), std::max(1.0, pen.widthF()));
            } else {
                drawTrace(p, pts, plot, lines, spans, ink);
            }
            break;
        }
        case ChartItemKind::Path: {
            // Points closer than a pixel to the last one kept add nothing to the picture.
            const size_t n = it.path.x.size();
            pts.clear();
            for (size_t i = 0; i < n; ++i) {
                const QPointF q(t.toPixelX(it.path.x[i]), t.toPixelY(it.path.y[i]));
                if (!pts.empty() && i + 1 < n && std::fabs(q.x() - pts.back().x()) < 0.75
                    && std::fabs(q.y() - pts.back().y()) < 0.75)
                    continue;
                pts.push_back(q);
            }
            p.setPen(pen);
            if (n >= 2)
                drawTrace(p, pts, plot, lines, spans, ink);
            break;
        }
        case ChartItemKind::Marker: {
            const QPointF c = t.toPixel(it.pos);
            drawMarker(p, c, it.shape, it.markerSize, it.pen.color);
            if (ink)
                inkLine(ink, QLineF(c, c), it.markerSize + 2);
            break;
        }
        case ChartItemKind::VLine: {
            const double x = t.toPixelX(it.pos.x());
            p.setPen(pen);
            const QLineF l(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
            p.drawLine(l);
            if (ink)
                inkLine(ink, l, std::max(1.0, pen.widthF()));
            break;
        }
        case ChartItemKind::HLine: {
            const double y = t.toPixelY(it.pos.y());
            p.setPen(pen);
            const QLineF l(QPointF(plot.left(), y), QPointF(plot.right(), y));
            p.drawLine(l);
            if (ink)
                inkLine(ink, l, std::max(1.0, pen.widthF()));
            break;
        }
        case ChartItemKind::Rect: {
            QRectF r = QRectF(t.toPixel(it.rect.topLeft()), t.toPixel(it.rect.bottomRight())).normalized();
            r = r.intersected(plot.adjusted(-2, -2, 2, 2));
            if (r.isEmpty())
                break;
            if (it.fill.isValid())
                p.fillRect(r, it.fill);
            if (it.pen.style != Qt::NoPen) {
                p.setPen(pen);
                p.drawRect(r);
            }
            if (ink) {
                const double h = std::max(1.0, pen.widthF()) / 2 + 1;
                ink->add(r.left() - h, r.top() - h, r.right() + h, r.bottom() + h);
            }
            break;
        }
        case ChartItemKind::Text:
            break;  // drawn after the other items, on top of them
        }
    }
    for (const ChartItem& it : m.items()) {
        if (it.kind != ChartItemKind::Text || it.text.isEmpty())
            continue;
        const QPointF a = t.toPixel(it.pos);
        drawTextBlock(p, it.text, it.font, a, it.align, it.angle, false, nullptr, it.pen.color, it.pen.color);
        if (ink) {
            QTransform tr;
            tr.translate(a.x(), a.y());
            tr.rotate(-it.angle);
            const QRectF r = tr.mapRect(layoutText(it.text, ChartRenderer::toQFont(it.font), it.align).box);
            ink->add(r.left() - 2, r.top() - 2, r.right() + 2, r.bottom() + 2);
        }
    }
}

} // namespace

QFont ChartRenderer::toQFont(const ChartFont& f)
{
    QFont font;
    if (!f.family.isEmpty())
        font.setFamily(f.family);
    const int px = f.pixelSize > 0 ? f.pixelSize : std::max(1, int(std::lround(f.pointSize * 96.0 / 72.0)));
    font.setPixelSize(px);
    font.setBold(f.bold);
    return font;
}

std::vector<std::pair<double, QString>> ChartRenderer::axisLabels(const ChartModel& m, bool abscissa, QSize size)
{
    const AxisTicks at = axisTicks(m, abscissa, m.transform(size));
    std::vector<std::pair<double, QString>> out;
    for (size_t i = 0; i < at.ticks.size(); ++i)
        if (!at.texts[i].isEmpty())
            out.emplace_back(at.ticks[i].value, at.texts[i]);
    return out;
}

void ChartRenderer::paint(QPainter& p, const ChartModel& m, QSize size)
{
    paintBase(p, m, size);
    paintOverlay(p, m, size);
}

namespace {

// Background, pictures and grid: what lies under the items.
void drawBackdrop(QPainter& p, const ChartModel& m, QSize size, const ChartTransform& t, const AxisTicks& xt,
                  const AxisTicks& yt)
{
    const QRectF plot = t.plot();
    p.fillRect(QRectF(0, 0, size.width(), size.height()), m.backgroundColor());
    p.fillRect(plot, m.windowColor());

    const QImage& bg = m.backgroundPicture();
    if (!bg.isNull()) {
        if (m.backgroundFill() == PictureFill::Stretch)
            p.drawImage(plot, bg);
        else
            p.drawImage(QPointF(size.width() - 4 - bg.width(), 4), bg);
    }

    const QColor text = m.textColor();
    if (m.grid()) {
        // Dotted lines in an opaque colour between the text and the window colours (a
        // translucent dotted pen costs the raster engine many times more).
        QColor gc = m.windowColor();
        const QColor tc = text;
        gc.setRgbF(gc.redF() * 0.6f + tc.redF() * 0.4f, gc.greenF() * 0.6f + tc.greenF() * 0.4f,
                   gc.blueF() * 0.6f + tc.blueF() * 0.4f);
        p.setPen(QPen(gc, 0, Qt::DotLine));
        for (const ChartTick& tk : xt.ticks) {
            const double x = std::floor(t.toPixelX(tk.value)) + 0.5;
            if (x > plot.left() + 1 && x < plot.right() - 1)
                p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        }
        for (const ChartTick& tk : yt.ticks) {
            const double y = std::floor(t.toPixelY(tk.value)) + 0.5;
            if (y > plot.top() + 1 && y < plot.bottom() - 1)
                p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
    }

}

// The frame of the plotting area and the tick marks; with texts, also the tick labels, the
// axis titles and the caption (which lie outside the plotting area).
void drawAxes(QPainter& p, const ChartModel& m, QSize size, const ChartTransform& t, const AxisTicks& xt,
              const AxisTicks& yt, bool texts)
{
    const QRectF plot = t.plot();
    const QFont font = ChartRenderer::toQFont(m.axisFont());
    p.setFont(font);
    QFontMetricsF fm(font);
    const QColor text = m.textColor();
    p.setPen(QPen(text, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
    double lastRight = -1e9;
    for (size_t i = 0; i < xt.ticks.size(); ++i) {
        const double x = t.toPixelX(xt.ticks[i].value);
        if (x < plot.left() - 0.5 || x > plot.right() + 0.5)
            continue;
        const double len = xt.ticks[i].labelled ? 4 : 2;
        p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + len));
        if (!texts)
            continue;
        const QString& s = xt.texts[i];
        if (s.isEmpty())
            continue;
        const double w = fm.horizontalAdvance(s);
        double left = std::clamp(x - w / 2, 1.0, size.width() - w - 1);
        if (left < lastRight + 6)
            continue;
        p.drawText(QPointF(left, plot.bottom() + 6 + fm.ascent()), s);
        lastRight = left + w;
    }
    double lastTop = 1e9, yLabelsWidth = 0;
    for (size_t i = 0; i < yt.ticks.size(); ++i) {
        const double y = t.toPixelY(yt.ticks[i].value);
        if (y < plot.top() - 0.5 || y > plot.bottom() + 0.5)
            continue;
        const double len = yt.ticks[i].labelled ? 4 : 2;
        p.drawLine(QPointF(plot.left() - len, y), QPointF(plot.left(), y));
        if (!texts)
            continue;
        const QString& s = yt.texts[i];
        if (s.isEmpty())
            continue;
        const double top = y - fm.height() / 2;
        if (top + fm.height() > lastTop)
            continue;
        const double w = fm.horizontalAdvance(s);
        p.drawText(QPointF(std::max(1.0, plot.left() - 6 - w), top + fm.ascent()), s);
        lastTop = top;
        yLabelsWidth = std::max(yLabelsWidth, w);
    }

    if (!texts)
        return;
    // Axis titles and caption.
    if (!m.xAxis().title.isEmpty()) {
        const QString& s = m.xAxis().title;
        const double w = fm.horizontalAdvance(s);
        const double y = std::min(plot.bottom() + 8 + fm.height() + fm.ascent(), size.height() - fm.descent() - 1);
        p.drawText(QPointF(plot.center().x() - w / 2, y), s);
    }
    // The ordinate title runs up the left edge when it clears the tick labels; otherwise it
    // stands above the axis, and the caption keeps clear of it.
    double captionLeft = 4;
    if (!m.yAxis().title.isEmpty()) {
        const QString& s = m.yAxis().title;
        const double w = fm.horizontalAdvance(s);
        const double room = plot.left() - 6 - yLabelsWidth - 4;
        if (room >= fm.height() + 2 && w <= plot.height()) {
            p.save();
            p.translate(std::max(2 + fm.ascent(), room - fm.descent()), plot.center().y() + w / 2);
            p.rotate(-90);
            p.drawText(QPointF(0, 0), s);
            p.restore();
        } else {
            p.drawText(QPointF(4, std::max(fm.ascent() + 2, m.margins().top - 8 - fm.descent())), s);
            captionLeft = 4 + w + 16;
        }
    }
    if (!m.caption().isEmpty()) {
        QFont cf = font;
        cf.setBold(true);
        p.setFont(cf);
        QFontMetricsF cfm(cf);
        const QString s = cfm.elidedText(m.caption(), Qt::ElideRight, std::max(10, int(size.width() - 4 - captionLeft)));
        const double w = cfm.horizontalAdvance(s);
        const double y = std::max(cfm.ascent() + 2, m.margins().top - 8 - cfm.descent());
        p.drawText(QPointF(std::max(captionLeft, (size.width() - w) / 2), y), s);
    }
}

} // namespace

void ChartRenderer::paintBase(QPainter& p, const ChartModel& m, QSize size)
{
    p.save();
    const ChartTransform t = m.transform(size);
    const AxisTicks xt = axisTicks(m, true, t);
    const AxisTicks yt = axisTicks(m, false, t);
    drawBackdrop(p, m, size, t, xt, yt);
    // Items inside the plotting area.
    p.save();
    p.setClipRect(t.plot());
    drawItems(p, m, t, nullptr);
    p.restore();
    drawAxes(p, m, size, t, xt, yt, true);
    p.restore();
}

// ---------------------------------------------------------------- canvas

void ChartCanvas::Ink::reset(int width, qreal dpr, int clipTop, int clipBottom, QImage* direct)
{
    direct_ = direct;
    top_.assign(size_t(std::max(width, 0)), INT_MAX);
    bottom_.assign(size_t(std::max(width, 0)), INT_MIN);
    dpr_ = dpr;
    clipTop_ = clipTop;
    clipBottom_ = clipBottom;
}

void ChartCanvas::Ink::add(double left, double top, double right, double bottom)
{
    if (!(left <= right) || !(top <= bottom))
        return;
    const int w = width();
    const int x0 = int(std::clamp(std::floor(left * dpr_) - 1, 0.0, double(w)));
    const int x1 = int(std::clamp(std::ceil(right * dpr_) + 1, -1.0, double(w - 1)));
    const int y0 = int(std::clamp(std::floor(top * dpr_) - 1, double(clipTop_), double(clipBottom_) + 1));
    const int y1 = int(std::clamp(std::ceil(bottom * dpr_) + 1, double(clipTop_) - 1, double(clipBottom_)));
    if (y0 > y1)
        return;
    for (int x = x0; x <= x1; ++x) {
        top_[size_t(x)] = std::min(top_[size_t(x)], y0);
        bottom_[size_t(x)] = std::max(bottom_[size_t(x)], y1);
    }
}

void ChartCanvas::reset()
{
    frame_ = QImage();
    base_ = QImage();
    model_ = nullptr;
}

const QImage& ChartCanvas::base(const ChartModel& m, QSize size, qreal dpr)
{
    const QSize px = (QSizeF(size) * dpr).toSize().expandedTo(QSize(1, 1));
    const ChartTransform t = m.transform(size);
    const bool newFrame = frame_.size() != px || dpr_ != dpr || size_ != size || model_ != &m
                          || frameRev_ != m.frameRevision();
    if (!newFrame && baseRev_ == m.baseRevision())
        return base_;
    const AxisTicks xt = axisTicks(m, true, t);
    const AxisTicks yt = axisTicks(m, false, t);
    if (newFrame) {
        frame_ = QImage(px, QImage::Format_RGB32);
        frame_.setDevicePixelRatio(dpr);
        QPainter fp(&frame_);
        drawBackdrop(fp, m, size, t, xt, yt);
        drawAxes(fp, m, size, t, xt, yt, true);
        fp.end();
        base_ = frame_.copy();
        base_.setDevicePixelRatio(dpr);
        model_ = &m;
        size_ = size;
        dpr_ = dpr;
        frameRev_ = m.frameRevision();
    } else {
        // Only what the last items inked goes back to the frame's pixels: column by column
        // when that is little, otherwise whole rows of the area they covered (a pixel of a
        // column costs a cache line, one of a row a sixteenth of one).
        const qsizetype bpl = frame_.bytesPerLine();
        const uchar* src = frame_.constBits();
        uchar* dst = base_.bits();
        long long pixels = 0;
        int x0 = INT_MAX, x1 = INT_MIN, y0 = INT_MAX, y1 = INT_MIN;
        for (int x = 0; x < ink_.width(); ++x) {
            if (ink_.top(x) > ink_.bottom(x))
                continue;
            pixels += ink_.bottom(x) - ink_.top(x) + 1;
            x0 = std::min(x0, x);
            x1 = x;
            y0 = std::min(y0, ink_.top(x));
            y1 = std::max(y1, ink_.bottom(x));
        }
        if (pixels * 8 > (long long)(x1 - x0 + 1) * (y1 - y0 + 1)) {
            // Strips of sixteen columns (a cache line of a row), each over the rows its columns
            // inked; a row copies its runs of strips that reach it, a gap of up to four strips
            // copied with them (cheaper than another copy).
            constexpr int faixa = 16, lacuna = 4;
            const int nFaixas = (x1 - x0) / faixa + 1;
            thread_local std::vector<int> topo, base;
            topo.assign(size_t(nFaixas), INT_MAX);
            base.assign(size_t(nFaixas), INT_MIN);
            for (int x = x0; x <= x1; ++x)
                if (ink_.top(x) <= ink_.bottom(x)) {
                    const size_t f = size_t((x - x0) / faixa);
                    topo[f] = std::min(topo[f], ink_.top(x));
                    base[f] = std::max(base[f], ink_.bottom(x));
                }
            for (int y = y0; y <= y1; ++y) {
                for (int f = 0; f < nFaixas;) {
                    if (y < topo[size_t(f)] || y > base[size_t(f)]) {
                        ++f;
                        continue;
                    }
                    int g = f + 1, fim = f + 1;
                    for (; g < nFaixas && g <= fim + lacuna; ++g)
                        if (y >= topo[size_t(g)] && y <= base[size_t(g)])
                            fim = g + 1;
                    g = fim;
                    const int a = x0 + f * faixa, z = std::min(x1, x0 + g * faixa - 1);
                    std::memcpy(dst + y * bpl + 4 * a, src + y * bpl + 4 * a, size_t(4 * (z - a + 1)));
                    f = g;
                }
            }
        } else {
            for (int x = x0; x <= x1; ++x)
                for (int y = ink_.top(x); y <= ink_.bottom(x); ++y)
                    reinterpret_cast<quint32*>(dst + y * bpl)[x] = reinterpret_cast<const quint32*>(src + y * bpl)[x];
        }
    }
    // The items are clipped to the plotting area: nothing they ink lies outside its pixels.
    const QRectF plot = t.plot();
    ink_.reset(px.width(), dpr, std::max(0, int(std::floor(plot.top() * dpr)) - 1),
               std::min(px.height() - 1, int(std::ceil(plot.bottom() * dpr)) + 1), dpr == 1 ? &base_ : nullptr);
    QPainter bp(&base_);
    bp.save();
    bp.setClipRect(plot);
    drawItems(bp, m, t, &ink_);
    bp.restore();
    // The frame and the tick marks lie on the edge of the clip: drawn again over the items.
    drawAxes(bp, m, size, t, xt, yt, false);
    bp.end();
    baseRev_ = m.baseRevision();
    return base_;
}

void ChartRenderer::paintOverlay(QPainter& p, const ChartModel& m, QSize size)
{
    p.save();
    const ChartTransform t = m.transform(size);
    const QRectF plot = t.plot();

    p.save();
    p.setClipRect(plot.adjusted(0, 0, 1, 1));
    for (int i = 1; i <= ChartModel::kCrossHairs; ++i) {
        const CrossHair& c = m.crossHair(i);
        if (c.mode == CrossHairMode::Off || c.pen.style == Qt::NoPen)
            continue;
        p.setPen(makePen(c.pen));
        if (c.mode == CrossHairMode::Vertical || c.mode == CrossHairMode::Both) {
            const double x = t.toPixelX(c.pos.x());
            p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        }
        if (c.mode == CrossHairMode::Horizontal || c.mode == CrossHairMode::Both) {
            const double y = t.toPixelY(c.pos.y());
            p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
    }
    p.restore();

    for (const auto& [slot, stored] : m.labels()) {
        if (!stored.visible() || stored.caption.isEmpty())
            continue;
        const ChartLabel l = m.placedLabel(slot, size);
        const QPointF a = m.labelAnchor(l, size);
        drawTextBlock(p, l.caption, l.font, a, l.align, l.angle, l.style == LabelStyle::Boxed,
                      l.transparent ? nullptr : &l.background, l.textColor, l.frameColor);
    }

    const QImage& corner = m.cornerPicture();
    if (!corner.isNull())
        p.drawImage(QPointF(size.width() - 4 - corner.width(), 4), corner);
    p.restore();
}

QRectF ChartRenderer::labelBounds(const ChartModel& m, int slot, QSize size)
{
    return labelBounds(m, m.placedLabel(slot, size), size);
}

QSizeF ChartRenderer::textBlockSize(const QString& text, const ChartFont& font)
{
    return layoutText(text, toQFont(font), ChartAlign::Left).box.size();
}

QRectF ChartRenderer::labelBounds(const ChartModel& m, const ChartLabel& label, QSize size)
{
    if (!label.visible() || label.caption.isEmpty())
        return {};
    const TextBlock b = layoutText(label.caption, toQFont(label.font), label.align);
    QTransform tr;
    const QPointF a = m.labelAnchor(label, size);
    tr.translate(a.x(), a.y());
    tr.rotate(-label.angle);
    return tr.mapRect(b.box);
}

} // namespace koru
