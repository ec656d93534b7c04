#pragma once
// Painting steps the controls share: bevel rings, half-open fills and the face rendered
// into an image for the pixel checks.

#include <QColor>
#include <QImage>

#include <functional>

class QPainter;

namespace daylo {

// A bevel ring's top row and left column take the first colour, its right column and
// bottom row the second; the two corners where they meet go as named here.
enum class BevelCorners { SecondTakesTopRight, SecondTakesBottomLeft, SecondTakesBoth };

// `count` rings inward from `inset` on a w x h face, stopping where they no longer fit.
void fillBevelRings(QPainter& p, int w, int h, int inset, int count, const QColor& first,
                    const QColor& second, BevelCorners corners);

// Fills the half-open rectangle (l, t) .. (r, b); an empty or inverted one draws nothing.
void fillHalfOpen(QPainter& p, int l, int t, int r, int b, const QColor& c);

// A transparent image of `size` with `paint` run on it.
QImage paintedFace(QSize size, const std::function<void(QPainter&)>& paint);

}  // namespace daylo
