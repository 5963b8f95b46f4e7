#pragma once
// Pixels of the pictures the frame's charts paint.
#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdlib>

namespace koru::teste {

// Pixels of a colour (within a tolerance) inside a rectangle of an image.
inline int contaCor(const QImage& img, const QRect& r, const QColor& c, int tol = 40)
{
    int n = 0;
    const QRect a = r.intersected(img.rect());
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x) {
            const QColor p = img.pixelColor(x, y);
            n += std::abs(p.red() - c.red()) <= tol && std::abs(p.green() - c.green()) <= tol
                 && std::abs(p.blue() - c.blue()) <= tol;
        }
    return n;
}

} // namespace koru::teste
