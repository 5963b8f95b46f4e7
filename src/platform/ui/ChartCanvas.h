#pragma once
// The base layer of a chart that is repainted again and again at one size (ChartRenderer's
// paintBase, pixel for pixel). The background, the grid and the axes are kept in a picture of
// their own while they stay the same; a repaint for new items puts back from it only the pixels
// the last items inked, then draws the new items, so that neither the fill nor the axes' texts
// are done again for each new average.
#include <QImage>
#include <QSize>

#include <cstdint>
#include <vector>

namespace koru {

class ChartModel;

class ChartCanvas {
public:
    // The base layer of the model at the size (logical pixels) and device pixel ratio, brought
    // up to date.
    const QImage& base(const ChartModel& m, QSize size, qreal dpr = 1.0);
    // Forgets the pictures (the next call paints everything).
    void reset();

    // The rows inked by items in one column of the picture, device pixels (top > bottom: none).
    class Ink {
    public:
        // direct: the picture the items go to, when the painter on it draws at its pixels one
        // to one (spans are then written into it straight).
        void reset(int width, qreal dpr, int clipTop, int clipBottom, QImage* direct = nullptr);
        // Marks a rectangle in logical pixels (rounded outwards).
        void add(double left, double top, double right, double bottom);
        int width() const { return int(top_.size()); }
        int top(int x) const { return top_[size_t(x)]; }
        int bottom(int x) const { return bottom_[size_t(x)]; }
        QImage* direct() const { return direct_; }

    private:
        std::vector<int> top_, bottom_;
        qreal dpr_ = 1;
        int clipTop_ = 0, clipBottom_ = -1;
        QImage* direct_ = nullptr;
    };

private:
    QImage frame_, base_;
    Ink ink_;
    const ChartModel* model_ = nullptr;
    QSize size_;
    qreal dpr_ = 0;
    uint64_t frameRev_ = 0, baseRev_ = 0;
};

} // namespace koru
