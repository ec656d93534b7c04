/*
 * Shared painting steps: fillBevelRings draws nested one-pixel frames split between two colours,
 * fillHalfOpen fills a rectangle whose right and bottom edges are exclusive, and paintedFace runs
 * a painting callback on a fresh transparent premultiplied image so a face can be rendered off
 * screen.
 */
#include "controls/facepainting.h"

#include <QPainter>

namespace daylo {

void fillBevelRings(QPainter& p, int w, int h, int inset, int count, const QColor& first,
                    const QColor& second, BevelCorners corners)
{
    // The second colour is painted after the first, so it owns a corner only when its edge starts
    // there; each false flag moves one second-colour edge in by a pixel and leaves that corner to
    // the first colour.
    const bool topRight = corners != BevelCorners::SecondTakesBottomLeft;
    const bool bottomLeft = corners != BevelCorners::SecondTakesTopRight;
    for (int i = 0; i < count; ++i) {
        const int l = inset + i, t = inset + i, r = w - 1 - inset - i, b = h - 1 - inset - i;
        // Stops once a ring would be inverted: with h = 4 and inset 0, ring 2 has t = 2 and b = 1.
        if (r < l || b < t)
            break;
        p.fillRect(QRect(l, t, r - l + 1, 1), first);
        p.fillRect(QRect(l, t, 1, b - t + 1), first);
        const int rightFrom = topRight ? t : t + 1;
        const int bottomFrom = bottomLeft ? l : l + 1;
        p.fillRect(QRect(r, rightFrom, 1, b - rightFrom + 1), second);
        p.fillRect(QRect(bottomFrom, b, r - bottomFrom + 1, 1), second);
    }
}

void fillHalfOpen(QPainter& p, int l, int t, int r, int b, const QColor& c)
{
    if (r > l && b > t)
        p.fillRect(QRect(l, t, r - l, b - t), c);
}

QImage paintedFace(QSize size, const std::function<void(QPainter&)>& paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paint(p);
    return image;
}

}  // namespace daylo
