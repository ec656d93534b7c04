/*
 * Paints the panel in four layers on each repaint: a fill in the panel colour, then the background
 * chosen by FDir (flat colour, picture, or a 100-band gradient from the palette rebuilt into ga on
 * every paint), then the caption, then the bevels and the 3-D border on top. paintEvent and
 * renderFace share paintFace, so the saved image matches the screen. When the panel is moveable,
 * mouse tracking sets the cursor shape from ZoneAt while no button is held. A press records the
 * zone, the global pointer position and the geometry, and each later move rebuilds the geometry
 * from those three until the release.
 */
#include "Gradpan.h"

#include "accessibility.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace daylo {

// Each channel is interpolated on its own. Example from 0 to 255: step 2.55, entry 1 is 2, entry
// 50 is 127 and entry 99 is trunc(252.45) = 252. Falling channels also truncate towards zero: from
// 255 to 0, entry 1 is trunc(252.45) = 252.
TGrArray BuildPalette(TColor first, TColor second)
{
    TGrArray out{};
    const int f[3] = {RedOf(first), GreenOf(first), BlueOf(first)};
    const int s[3] = {RedOf(second), GreenOf(second), BlueOf(second)};
    double step[3];
    for (int c = 0; c < 3; ++c)
        step[c] = (s[c] - f[c]) / 100.0;
    for (int i = 0; i < 100; ++i) {
        int v[3];
        for (int c = 0; c < 3; ++c) {
            // Volatile long doubles force the product and the sum to be stored at extended
            // precision before trunc sees them.
            volatile long double product = static_cast<long double>(i) * step[c];
            volatile long double sum = f[c] + product;
            v[c] = static_cast<int>(std::trunc(sum));
        }
        out[i] = RGBValue(v[0], v[1], v[2]);
    }
    return out;
}

// The checks run in a fixed order: left corners, left edge, right corners, right edge, top,
// bottom. On a panel narrower than 2 * m, the left zones therefore win. Top and left test x < m or
// y < m, while bottom and right test w - x < m or h - y < m. So with m = 6 and h = 50, the top
// zone is rows 0 to 5 and the bottom zone is rows 45 to 49.
PanelZone ZoneAt(int x, int y, int w, int h, int m)
{
    if (x < m && y < m)
        return PanelZone::TopLeft;
    if (x < m && h - y < m)
        return PanelZone::BottomLeft;
    if (x < m)
        return PanelZone::Left;
    if (w - x < m && y < m)
        return PanelZone::TopRight;
    if (w - x < m && h - y < m)
        return PanelZone::BottomRight;
    if (w - x < m)
        return PanelZone::Right;
    if (y < m)
        return PanelZone::Top;
    if (h - y < m)
        return PanelZone::Bottom;
    return PanelZone::Move;
}

TGradPan::TGradPan(QWidget* parent) : QWidget(parent)
{
    RegisterControlsAccessibility();
    // paintFace fills the whole rectangle first, so Qt need not erase the widget before each
    // paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The initial picture: a white 50 x 50 square outlined in black.
    fpicture = QImage(50, 50, QImage::Format_RGB32);
    fpicture.fill(Qt::white);
    QPainter p(&fpicture);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 48, 48);
}

void TGradPan::setBitmap(const QImage& image)
{
    // A repaint is asked for only when the current effect shows the picture; the other effects
    // pick it up once they are switched to the picture.
    fpicture = image.copy();
    if (FDir == bdStretchImage || FDir == bdTileImage)
        update();
}

void TGradPan::setMoveable(bool m)
{
    fmoveable = m;
    // Tracking delivers moves with no button held, which mouseMoveEvent needs in order to set the
    // resize cursor.
    setMouseTracking(m);
    if (!m)
        unsetCursor();
}

QImage TGradPan::renderFace()
{
    // The image starts transparent, though paintFace's first fill covers every pixel.
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintFace(p, width(), height());
    return image;
}

void TGradPan::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintFace(p, width(), height());
}

void TGradPan::paintFace(QPainter& p, int w, int h)
{
    p.setFont(font());
    p.setPen(QPen(Qt::black, 0));
    // The plain panel face beneath; every effect but the pictures covers it whole.
    p.fillRect(QRect(0, 0, w, h), ToQColor(color_, palette()));
    // The order matters: the caption goes over the background, and the bevels and border go last,
    // over both.
    paintBackground(p, w, h);
    paintCaption(p, w, h);
    paintBevels(p, w, h);
}

namespace {

// Right and bottom are exclusive. An empty or inverted rectangle paints nothing, which drops any
// band whose two boundaries coincide.
void FillHalfOpen(QPainter& p, int l, int t, int r, int b, TColor c)
{
    if (r > l && b > t)
        p.fillRect(QRect(l, t, r - l, b - t), ToQColor(c));
}

}  // namespace

void TGradPan::paintBackground(QPainter& p, int w, int h)
{
    const auto flat = [&] { FillHalfOpen(p, 0, 0, w, h, fgrgb); };
    // Band i covers rows MulDiv(i, h, 100) up to MulDiv(i + 1, h, 100); with h = 200 that is rows
    // 2i and 2i + 1. A panel under 100 pixels high has fewer rows than bands, so some bands are
    // empty and skipped. Columns work the same way with w.
    const auto rows = [&](auto colourOf) {
        for (int i = 0; i < 100; ++i)
            FillHalfOpen(p, 0, MulDiv(i, h, 100), w, MulDiv(i + 1, h, 100), colourOf(i));
    };
    const auto columns = [&](auto colourOf) {
        for (int i = 0; i < 100; ++i)
            FillHalfOpen(p, MulDiv(i, w, 100), 0, MulDiv(i + 1, w, 100), h, colourOf(i));
    };
    const auto linear = [&](int i) { return ga[i]; };
    // Mirrors the palette about the middle: band 0 takes ga[1], band 49 ga[99], band 50 ga[98] and
    // band 99 ga[0]. The edges thus show the palette's start and the middle its end, with each
    // half using every other entry.
    const auto inward = [&](int i) { return i < 50 ? ga[2 * i + 1] : ga[198 - 2 * i]; };
    switch (FDir) {
    case bdFlat:
        flat();
        break;
    case bdStretchImage:
    case bdTileImage: {
        // A null image has no size, and any other image has positive width and height, so the tile
        // counts below divide by a non-zero pw and ph.
        if (fpicture.isNull()) {
            flat();
            break;
        }
        // With Ctl3D the picture keeps clear of the outer bevel, the border and the inner bevel.
        // Bevel width 1 and border 0 give a = 2, so on a 100-wide panel the picture is stretched
        // over x 2 to 96.
        const int a = fCtl3D ? 2 * bevelWidth_ + borderWidth_ : 0;
        if (FDir == bdStretchImage) {
            const QRect target(a, a, w - 2 * a - 1, h - 2 * a - 1);
            if (target.width() > 0 && target.height() > 0)
                p.drawImage(target, fpicture);
        } else {
            const int pw = fpicture.width(), ph = fpicture.height();
            p.save();
            p.setClipRect(QRect(0, 0, w, h));
            // Tiles start at (a, a), and the count (w - 2a) / pw + 1 reaches past the inner edge.
            // Example: w = 100, a = 0, pw = 30 gives 4 tiles covering 0 to 119. The clip stops the
            // tiles at the panel, and the bevels are painted over them afterwards.
            for (int c = 1; c <= (w - 2 * a) / pw + 1; ++c) {
                for (int r = 1; r <= (h - 2 * a) / ph + 1; ++r)
                    p.drawImage(QPoint(a + pw * (c - 1), a + ph * (r - 1)), fpicture);
            }
            p.restore();
        }
        break;
    }
    case bdUp:
        // Up, Down, Left and Right paint their bands in order. Up, Left and the two In layouts
        // build the palette from the start colour to the end colour; the others build it the other
        // way round.
        ga = BuildPalette(fgrgb, bgrgb);
        rows(linear);
        break;
    case bdDown:
        ga = BuildPalette(bgrgb, fgrgb);
        rows(linear);
        break;
    case bdLeft:
        ga = BuildPalette(fgrgb, bgrgb);
        columns(linear);
        break;
    case bdRight:
        ga = BuildPalette(bgrgb, fgrgb);
        columns(linear);
        break;
    case bdHorzIn:
        ga = BuildPalette(fgrgb, bgrgb);
        rows(inward);
        break;
    case bdHorzOut:
        ga = BuildPalette(bgrgb, fgrgb);
        rows(inward);
        break;
    case bdVertIn:
        ga = BuildPalette(fgrgb, bgrgb);
        columns(inward);
        break;
    case bdVertOut:
        ga = BuildPalette(bgrgb, fgrgb);
        columns(inward);
        break;
    }
}

void TGradPan::paintCaption(QPainter& p, int w, int h)
{
    if (caption_.isEmpty())
        return;
    const QFontMetrics fm(p.font());
    const int th = fm.height();  // the height of "^_"
    const int bw = borderWidth_, bv = bevelWidth_;
    int x = 0, y = 0;
    // anchor says where the text run sits relative to (x, y) along its own direction: Start begins
    // there, Centre is centred on it, and End ends there.
    enum { Start, Centre, End } anchor = Start;
    const auto byAlignment = [&](int left, int right, int centre) {
        return alignment_ == taLeftJustify ? left : alignment_ == taRightJustify ? right : centre;
    };
    const auto byVert = [&](int top, int centre, int bottom) {
        return fvertalign == vlTop ? top : fvertalign == vlCenter ? centre : bottom;
    };
    // (x, y) is the text cell's corner before rotation. Turned text runs vertically, so the
    // vertical alignment chooses the anchor and the horizontal alignment places the cell. TrUp's
    // cell lies th pixels to the right of x, hence the - th - 1 at the right edge; TrDown's cell
    // lies to the left of x, hence the th + at the left edge.
    switch (ftr) {
    case trNone:
        x = byAlignment(bw + bv + 2, w - bw - bv - 2, w / 2);
        y = byVert(bw + bv + 2, h / 2 - th / 2, h - bw - bv - th - 1);
        anchor = alignment_ == taLeftJustify ? Start : alignment_ == taRightJustify ? End : Centre;
        break;
    case TrUp:
        x = byAlignment(bw + bv + 2, w - bw - bv - th - 1, w / 2 - th / 2);
        y = byVert(bw + bv + 2, h / 2 - th / 2, h - bw - bv - 1);
        anchor = fvertalign == vlTop ? End : fvertalign == vlCenter ? Centre : Start;
        break;
    case TrDown:
        x = byAlignment(th + bw + bv + 1, w - bw - bv - 2, th / 2 + w / 2);
        y = byVert(bw + bv + 1, h / 2 - th / 2, h - bw - bv - 2);
        anchor = fvertalign == vlTop ? Start : fvertalign == vlCenter ? Centre : End;
        break;
    }
    const int tw = fm.horizontalAdvance(caption_);
    // Example: trNone, centred, on a 200-wide panel with a 60-pixel caption puts x at 100 and
    // along at -30, so the text spans x 70 to 130.
    const int along = anchor == Start ? 0 : anchor == Centre ? -(tw / 2) : -tw;
    // The offset is applied before the rotation, so each effect's shading falls in the same screen
    // direction whatever the rotation.
    const auto copyAt = [&](int dx, int dy, const QColor& c) {
        p.save();
        p.translate(x + dx, y + dy);
        if (ftr == TrUp)
            p.rotate(-90);
        else if (ftr == TrDown)
            p.rotate(90);
        p.setPen(c);
        p.drawText(QPoint(along, fm.ascent()), caption_);  // the cell's top edge at the point
        p.restore();
    };
    const QColor f = palette().color(QPalette::WindowText);
    const QColor s = ToQColor(forgb, palette());
    const QColor k = Qt::black;
    // Copies are drawn in order, and the face copy is drawn last so it sits on top. With no
    // effect, the caption is drawn once in the shadow colour, not in the window text colour.
    switch (fte) {
    case tenone:
        copyAt(0, 0, s);
        break;
    case teShadow:
        copyAt(1, 1, s);
        copyAt(0, 0, f);
        break;
    case teRaised:
        copyAt(-1, 0, s);
        copyAt(0, -1, s);
        copyAt(1, 0, k);
        copyAt(0, 1, k);
        copyAt(0, 0, f);
        break;
    case teLowered:
        copyAt(1, 0, s);
        copyAt(0, 1, s);
        copyAt(-1, 0, k);
        copyAt(0, -1, k);
        copyAt(0, 0, f);
        break;
    case teEmbossed:
        copyAt(-1, 0, s);
        copyAt(1, 0, s);
        copyAt(0, -1, s);
        copyAt(0, 1, s);
        copyAt(0, 0, f);
        break;
    }
}

void TGradPan::paintBevels(QPainter& p, int w, int h)
{
    const QColor white(255, 255, 255), grey(128, 128, 128);
    // Rings of a bevel: top rows and left columns first, then bottom rows and right
    // columns, which leave the top-right corner to the first colour.
    const auto rings = [&](int inset, TBevelCut cut) {
        // Raised cuts are white, then grey; lowered and space cuts are grey, then white.
        const QColor first = cut == bvRaisedCut ? white : grey;
        const QColor second = cut == bvRaisedCut ? grey : white;
        for (int i = 0; i < bevelWidth_; ++i) {
            const int l = inset + i, t = inset + i, r = w - 1 - inset - i, b = h - 1 - inset - i;
            // Stops once the rings meet in the middle of a small panel.
            if (r < l || b < t)
                break;
            p.fillRect(QRect(l, t, r - l + 1, 1), first);
            p.fillRect(QRect(l, t, 1, b - t + 1), first);
        }
        for (int i = 0; i < bevelWidth_; ++i) {
            const int l = inset + i, t = inset + i, r = w - 1 - inset - i, b = h - 1 - inset - i;
            if (r < l || b < t)
                break;
            p.fillRect(QRect(l, b, r - l + 1, 1), second);
            // The right column starts one pixel below the top, so the top-right pixel keeps the
            // first colour, while the bottom row overwrites the bottom-left pixel. A raised ring
            // with w = 10, h = 8 at inset 0 has white at (9, 0) and grey at (0, 7).
            if (b > t)
                p.fillRect(QRect(r, t + 1, 1, b - t), second);
        }
    };
    if (bevelOuter_ != bvNoneCut)
        rings(0, bevelOuter_);
    // The inner bevel starts past the outer bevel and the border; without an outer bevel, one
    // pixel is still left at the edge.
    const int o = bevelOuter_ != bvNoneCut ? bevelWidth_ + borderWidth_ : 1 + borderWidth_;
    if (bevelInner_ != bvNoneCut)
        rings(o, bevelInner_);
    // The border gap is painted in the panel colour over whatever the background put there.
    // Example: bevel width 2, border 1, outer bevel on gives c = 1; b = 1 then outlines the ring
    // at inset 2, between outer rings 0 and 1 and the inner rings starting at o = 3.
    if (fCtl3D && bevelInner_ != bvNoneCut) {
        const int c = bevelOuter_ != bvNoneCut ? bevelWidth_ - 1 : 0;
        p.setPen(ToQColor(color_, palette()));
        p.setBrush(Qt::NoBrush);
        for (int b = 1; b <= borderWidth_; ++b) {
            const QRect r(QPoint(c + b, c + b), QPoint(w - b - c - 1, h - b - c - 1));
            if (r.isValid())
                p.drawRect(r.adjusted(0, 0, -1, -1).normalized());
        }
    }
}

void TGradPan::moveEvent(QMoveEvent* event)
{
    // Emitted before the base handler runs, on every move, the drags below included.
    emit OnPanelMove();
    QWidget::moveEvent(event);
}

void TGradPan::mousePressEvent(QMouseEvent* event)
{
    // An ignored press goes on to the parent, so a panel that is not moveable acts as a plain
    // container.
    if (!fmoveable) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    dragZone_ = ZoneAt(pos.x(), pos.y(), width(), height(), fmarge);
    // Global coordinates are used because the panel moves under the pointer, so local ones would
    // shift during the drag.
    dragStart_ = event->globalPosition().toPoint();
    startGeometry_ = geometry();
    dragging_ = true;
}

void TGradPan::mouseMoveEvent(QMouseEvent* event)
{
    if (!fmoveable) {
        event->ignore();
        return;
    }
    if (!dragging_) {
        const QPoint pos = event->position().toPoint();
        // Indexed by the PanelZone value, so this order must follow the enum's order.
        static const Qt::CursorShape shapes[] = {
            Qt::SizeAllCursor, Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
            Qt::SizeBDiagCursor, Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::SizeVerCursor,
            Qt::SizeVerCursor};
        setCursor(shapes[int(ZoneAt(pos.x(), pos.y(), width(), height(), fmarge))]);
        return;
    }
    // Each move starts again from the geometry at the press plus the total pointer travel, so
    // steps do not compound. Example: dragging the Left zone 20 pixels right turns a 100-wide
    // panel at x 10 into one 80 wide at x 30.
    const QPoint d = event->globalPosition().toPoint() - dragStart_;
    QRect g = startGeometry_;
    switch (dragZone_) {
    case PanelZone::Move:
        g.translate(d);
        break;
    case PanelZone::TopLeft:
        g.setTopLeft(g.topLeft() + d);
        break;
    case PanelZone::BottomLeft:
        g.setBottomLeft(g.bottomLeft() + d);
        break;
    case PanelZone::Left:
        g.setLeft(g.left() + d.x());
        break;
    case PanelZone::TopRight:
        g.setTopRight(g.topRight() + d);
        break;
    case PanelZone::BottomRight:
        g.setBottomRight(g.bottomRight() + d);
        break;
    case PanelZone::Right:
        g.setRight(g.right() + d.x());
        break;
    case PanelZone::Top:
        g.setTop(g.top() + d.y());
        break;
    case PanelZone::Bottom:
        g.setBottom(g.bottom() + d.y());
        break;
    }
    // A step that would zero or invert the size is skipped, and the panel keeps its last geometry.
    if (g.width() > 0 && g.height() > 0)
        setGeometry(g);
}

void TGradPan::mouseReleaseEvent(QMouseEvent* event)
{
    if (!fmoveable) {
        event->ignore();
        return;
    }
    dragging_ = false;
}

}  // namespace daylo
