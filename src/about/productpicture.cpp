/*
 * Draws the product picture into a transparent square image of the requested size. The drawing
 * works in a 100 by 100 space scaled to that size, so one drawing serves every size. It paints a
 * rounded gradient tile, a report sheet with a coloured header and text lines, and a clock over
 * the sheet's corner.
 */
#include "about/productpicture.h"

#include <QPainter>
#include <QPainterPath>

namespace daylo {

QImage productPicture(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 201 the factor is 2.01, so the tile's 96 units become about 193 px.
    p.scale(size / 100.0, size / 100.0);
    // Rounded tile in the window's bar colours.
    QLinearGradient tile(0, 0, 0, 100);
    tile.setColorAt(0, QColor(83, 85, 108));
    tile.setColorAt(1, QColor(20, 20, 28));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(2, 2, 96, 96), 18, 18);
    // The report sheet.
    p.setBrush(QColor(250, 250, 252));
    p.drawRoundedRect(QRectF(18, 14, 50, 66), 5, 5);
    p.setBrush(QColor(0, 128, 128));
    // The rounded header plus a plain rectangle from y 22 to 28 squares off the header's lower
    // corners, so it meets the sheet body in a straight edge.
    p.drawRoundedRect(QRectF(18, 14, 50, 14), 5, 5);
    p.drawRect(QRectF(18, 22, 50, 6));
    p.setPen(QPen(QColor(150, 150, 165), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(26, 38 + i * 10), QPointF(60 - (i % 2) * 10, 38 + i * 10));
    // The clock.
    p.setPen(QPen(QColor(0, 255, 255), 4));
    p.setBrush(QColor(32, 34, 49));
    // A circle of radius 20 at (68, 68) spans 48 to 88, so it overlaps the sheet's lower right
    // corner at (68, 80).
    p.drawEllipse(QPointF(68, 68), 20, 20);
    p.setPen(QPen(QColor(0, 255, 255), 4, Qt::SolidLine, Qt::RoundCap));
    // Both hands start at the centre: one runs 13 units straight up, the other down and to the
    // right.
    p.drawLine(QPointF(68, 68), QPointF(68, 55));
    p.drawLine(QPointF(68, 68), QPointF(78, 72));
    return image;
}

}  // namespace daylo
