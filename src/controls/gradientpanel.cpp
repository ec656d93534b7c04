/*
 * Paints a panel face in three layers through paintFace, which both paintEvent and renderFace call
 * so the screen and the rendered image match: the background (flat colour, picture or a 100-band
 * gradient), then the caption and its effect copies, then the bevel rings on top. bands_ is
 * refilled from the look's two colours on every gradient paint, so it holds only the palette last
 * drawn. When movable, a press picks a zone with zoneAt and records the global start point and
 * geometry. Each later move reshapes that start geometry by the pointer's total offset until
 * release clears dragging_. Before a press, moves only set the zone's cursor.
 */
#include "controls/gradientpanel.h"

#include "controls/accessibility.h"
#include "controls/facepainting.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace daylo {

BandColors buildPalette(BgrColor first, BgrColor second)
{
    BandColors out{};
    const int f[3] = {redOf(first), greenOf(first), blueOf(first)};
    const int s[3] = {redOf(second), greenOf(second), blueOf(second)};
    double step[3];
    for (int c = 0; c < 3; ++c)
        step[c] = (s[c] - f[c]) / 100.0;
    // Worked example with red 0 to 200: the step is 2, entry 1 is 2 and entry 99 is 198. From 200
    // down to 0 the step is -2, so entry 1 is 198.
    for (int i = 0; i < 100; ++i) {
        int v[3];
        for (int c = 0; c < 3; ++c) {
            volatile long double product = static_cast<long double>(i) * step[c];
            volatile long double sum = f[c] + product;
            v[c] = static_cast<int>(std::trunc(sum));
        }
        out[i] = bgrValue(v[0], v[1], v[2]);
    }
    return out;
}

// The left column is tested first and corners before edges, so on a panel narrower than 2m the
// left zones win. The tests are strict, so x == m is already inside. Example: w=100, h=50, m=6
// gives BottomLeft at (3, 47) and Right at (97, 20).
PanelZone zoneAt(int x, int y, int w, int h, int m)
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

GradientPanel::GradientPanel(QWidget* parent) : QWidget(parent)
{
    registerControlsAccessibility();
    // paintFace fills the whole rectangle first, so Qt need not clear the background before
    // painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The initial picture: a white 50 x 50 square outlined in black.
    picture_ = QImage(50, 50, QImage::Format_RGB32);
    picture_.fill(Qt::white);
    QPainter p(&picture_);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 48, 48);
}

void GradientPanel::setPicture(const QImage& image)
{
    // A deep copy, so the caller's later edits to its image never show in the panel.
    picture_ = image.copy();
    // Only the two picture effects draw picture_, so no other effect needs a repaint.
    if (look_.backgroundEffect == BackgroundEffect::StretchImage || look_.backgroundEffect == BackgroundEffect::TileImage)
        update();
}

void GradientPanel::setLook(const PanelLook& look)
{
    // An equal look costs no repaint at all.
    if (look == look_)
        return;
    look_ = look;
    repaint();  // at once, as a property change of the panel always was
}

void GradientPanel::changeLook(const std::function<void(PanelLook&)>& change)
{
    // The change works on a copy, so it may alter several fields and setLook still compares and
    // repaints once, or not at all.
    PanelLook next = look_;
    change(next);
    setLook(next);
}

void GradientPanel::setMovable(bool m)
{
    movable_ = m;
    // Tracking delivers moves with no button held, which mouseMoveEvent needs to show the zone
    // cursor. Turning it off also drops that cursor.
    setMouseTracking(m);
    if (!m)
        unsetCursor();
}

QImage GradientPanel::renderFace()
{
    return paintedFace(size(), [this](QPainter& p) { paintFace(p, width(), height()); });
}

void GradientPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintFace(p, width(), height());
}

void GradientPanel::paintFace(QPainter& p, int w, int h)
{
    // The pen width 0 is a cosmetic one-pixel pen.
    p.setFont(font());
    p.setPen(QPen(Qt::black, 0));
    // The plain panel face beneath; every effect but the pictures covers it whole.
    p.fillRect(QRect(0, 0, w, h), toQColor(color_, palette()));
    paintBackground(p, w, h);
    paintCaption(p, w, h);
    paintBevels(p, w, h);
}

void GradientPanel::paintBackground(QPainter& p, int w, int h)
{
    // Each band is one of 100 slices whose bounds come from mulDiv. On a side shorter than 100
    // pixels, some slices therefore share bounds and paint nothing.
    const auto flat = [&] { fillHalfOpen(p, 0, 0, w, h, toQColor(look_.startColor)); };
    const auto rows = [&](auto colourOf) {
        for (int i = 0; i < 100; ++i)
            fillHalfOpen(p, 0, mulDiv(i, h, 100), w, mulDiv(i + 1, h, 100), toQColor(colourOf(i)));
    };
    const auto columns = [&](auto colourOf) {
        for (int i = 0; i < 100; ++i)
            fillHalfOpen(p, mulDiv(i, w, 100), 0, mulDiv(i + 1, w, 100), h, toQColor(colourOf(i)));
    };
    const auto linear = [&](int i) { return bands_[i]; };
    // Maps the outer halves onto the odd entries 1 to 99 and the inner halves onto the even
    // entries 98 down to 0. Example: i=0 uses bands_[1], i=49 uses bands_[99], i=50 uses
    // bands_[98] and i=99 uses bands_[0], so both edges sit near the palette's first colour and
    // the middle near its second.
    const auto inward = [&](int i) { return i < 50 ? bands_[2 * i + 1] : bands_[198 - 2 * i]; };
    switch (look_.backgroundEffect) {
    case BackgroundEffect::Flat:
        flat();
        break;
    case BackgroundEffect::StretchImage:
    case BackgroundEffect::TileImage: {
        // With no picture the panel falls back to the flat start colour.
        if (picture_.isNull()) {
            flat();
            break;
        }
        // A 3-D panel keeps the picture inside two bevels and the border.
        const int a = look_.is3D ? 2 * bevelWidth_ + borderWidth_ : 0;
        if (look_.backgroundEffect == BackgroundEffect::StretchImage) {
            // Example: w=100 and a=3 give a target 93 pixels wide starting at x=3.
            const QRect target(a, a, w - 2 * a - 1, h - 2 * a - 1);
            if (target.width() > 0 && target.height() > 0)
                p.drawImage(target, picture_);
        } else {
            const int pw = picture_.width(), ph = picture_.height();
            p.save();
            p.setClipRect(QRect(0, 0, w, h));
            // Example: w=100, a=0 and pw=50 give three columns at x=0, 50 and 100. The clip set
            // above cuts off whatever falls past the panel.
            for (int c = 1; c <= (w - 2 * a) / pw + 1; ++c) {
                for (int r = 1; r <= (h - 2 * a) / ph + 1; ++r)
                    p.drawImage(QPoint(a + pw * (c - 1), a + ph * (r - 1)), picture_);
            }
            p.restore();
        }
        break;
    }
    case BackgroundEffect::Up:
        bands_ = buildPalette(look_.startColor, look_.endColor);
        rows(linear);
        break;
    case BackgroundEffect::Down:
        bands_ = buildPalette(look_.endColor, look_.startColor);
        rows(linear);
        break;
    case BackgroundEffect::Left:
        bands_ = buildPalette(look_.startColor, look_.endColor);
        columns(linear);
        break;
    case BackgroundEffect::Right:
        bands_ = buildPalette(look_.endColor, look_.startColor);
        columns(linear);
        break;
    case BackgroundEffect::HorizontalIn:
        bands_ = buildPalette(look_.startColor, look_.endColor);
        rows(inward);
        break;
    case BackgroundEffect::HorizontalOut:
        bands_ = buildPalette(look_.endColor, look_.startColor);
        rows(inward);
        break;
    case BackgroundEffect::VerticalIn:
        bands_ = buildPalette(look_.startColor, look_.endColor);
        columns(inward);
        break;
    case BackgroundEffect::VerticalOut:
        bands_ = buildPalette(look_.endColor, look_.startColor);
        columns(inward);
        break;
    }
}

void GradientPanel::paintCaption(QPainter& p, int w, int h)
{
    if (caption_.isEmpty())
        return;
    // th is one line's height, used to offset rotated captions by their thickness.
    const QFontMetrics fm(p.font());
    const int th = fm.height();  // the height of "^_"
    const int bw = borderWidth_, bv = bevelWidth_;
    int x = 0, y = 0;
    enum { Start, Centre, End } anchor = Start;
    const auto byAlignment = [&](int left, int right, int centre) {
        return alignment_ == CaptionAlignment::Left ? left : alignment_ == CaptionAlignment::Right ? right : centre;
    };
    const auto byVert = [&](int top, int centre, int bottom) {
        return look_.verticalAlignment == VerticalAlignment::Top ? top : look_.verticalAlignment == VerticalAlignment::Center ? centre : bottom;
    };
    switch (look_.textRotation) {
    case TextRotation::None:
        x = byAlignment(bw + bv + 2, w - bw - bv - 2, w / 2);
        y = byVert(bw + bv + 2, h / 2 - th / 2, h - bw - bv - th - 1);
        anchor = alignment_ == CaptionAlignment::Left ? Start : alignment_ == CaptionAlignment::Right ? End : Centre;
        break;
    case TextRotation::Up:
        x = byAlignment(bw + bv + 2, w - bw - bv - th - 1, w / 2 - th / 2);
        y = byVert(bw + bv + 2, h / 2 - th / 2, h - bw - bv - 1);
        // Text rotated up reads from bottom to top, so its start lies at the bottom. A top-aligned
        // caption therefore anchors its end.
        anchor = look_.verticalAlignment == VerticalAlignment::Top ? End : look_.verticalAlignment == VerticalAlignment::Center ? Centre : Start;
        break;
    case TextRotation::Down:
        x = byAlignment(th + bw + bv + 1, w - bw - bv - 2, th / 2 + w / 2);
        y = byVert(bw + bv + 1, h / 2 - th / 2, h - bw - bv - 2);
        anchor = look_.verticalAlignment == VerticalAlignment::Top ? Start : look_.verticalAlignment == VerticalAlignment::Center ? Centre : End;
        break;
    }
    const int tw = fm.horizontalAdvance(caption_);
    // Shifts the text along its own baseline so that the anchor point is its start, middle or end.
    // Example: no rotation, centred, w=200 and tw=60 give x=100 and along=-30, so the caption
    // spans 70 to 130.
    const int along = anchor == Start ? 0 : anchor == Centre ? -(tw / 2) : -tw;
    const auto copyAt = [&](int dx, int dy, const QColor& c) {
        p.save();
        p.translate(x + dx, y + dy);
        if (look_.textRotation == TextRotation::Up)
            p.rotate(-90);
        else if (look_.textRotation == TextRotation::Down)
            p.rotate(90);
        p.setPen(c);
        // Adding the ascent puts the top of the text cell at the translated point, not the
        // baseline.
        p.drawText(QPoint(along, fm.ascent()), caption_);  // the cell's top edge at the point
        p.restore();
    };
    const QColor f = palette().color(QPalette::WindowText);
    const QColor s = toQColor(look_.shadowColor, palette());
    const QColor k = Qt::black;
    switch (look_.textEffect) {
    case TextEffect::None:
        copyAt(0, 0, s);
        break;
    case TextEffect::Shadow:
        copyAt(1, 1, s);
        copyAt(0, 0, f);
        break;
    case TextEffect::Raised:
        // The offset copies go first so the face copy drawn last stays on top of them.
        copyAt(-1, 0, s);
        copyAt(0, -1, s);
        copyAt(1, 0, k);
        copyAt(0, 1, k);
        copyAt(0, 0, f);
        break;
    case TextEffect::Lowered:
        copyAt(1, 0, s);
        copyAt(0, 1, s);
        copyAt(-1, 0, k);
        copyAt(0, -1, k);
        copyAt(0, 0, f);
        break;
    case TextEffect::Embossed:
        copyAt(-1, 0, s);
        copyAt(1, 0, s);
        copyAt(0, -1, s);
        copyAt(0, 1, s);
        copyAt(0, 0, f);
        break;
    }
}

void GradientPanel::paintBevels(QPainter& p, int w, int h)
{
    const QColor white(255, 255, 255), grey(128, 128, 128);
    const auto rings = [&](int inset, PanelBevel cut) {
        // Only Raised puts white first; Lowered and Space both put grey first.
        const QColor first = cut == PanelBevel::Raised ? white : grey;
        const QColor second = cut == PanelBevel::Raised ? grey : white;
        fillBevelRings(p, w, h, inset, bevelWidth_, first, second,
                       BevelCorners::SecondTakesBottomLeft);
    };
    if (bevelOuter_ != PanelBevel::None)
        rings(0, bevelOuter_);
    // The inner ring starts inside the outer ring and the border. With no outer ring it starts one
    // pixel plus the border in.
    const int o = bevelOuter_ != PanelBevel::None ? bevelWidth_ + borderWidth_ : 1 + borderWidth_;
    if (bevelInner_ != PanelBevel::None)
        rings(o, bevelInner_);
    // Fills the border between the two rings with the panel colour, one 1-pixel rectangle per step
    // of borderWidth_.
    if (look_.is3D && bevelInner_ != PanelBevel::None) {
        const int c = bevelOuter_ != PanelBevel::None ? bevelWidth_ - 1 : 0;
        p.setPen(toQColor(color_, palette()));
        p.setBrush(Qt::NoBrush);
        for (int b = 1; b <= borderWidth_; ++b) {
            const QRect r(QPoint(c + b, c + b), QPoint(w - b - c - 1, h - b - c - 1));
            if (r.isValid())
                p.drawRect(r.adjusted(0, 0, -1, -1).normalized());
        }
    }
}

void GradientPanel::moveEvent(QMoveEvent* event)
{
    // Fires for every move, including those that setGeometry makes while dragging.
    emit moved();
    QWidget::moveEvent(event);
}

void GradientPanel::mousePressEvent(QMouseEvent* event)
{
    if (!movable_) {
        // Ignored so the press reaches the parent widget as usual.
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    dragZone_ = zoneAt(pos.x(), pos.y(), width(), height(), resizeMargin_);
    // The start is kept in global coordinates because the panel itself moves during the drag,
    // which would shift any local position under the pointer.
    dragStart_ = event->globalPosition().toPoint();
    startGeometry_ = geometry();
    dragging_ = true;
}

void GradientPanel::mouseMoveEvent(QMouseEvent* event)
{
    if (!movable_) {
        event->ignore();
        return;
    }
    if (!dragging_) {
        const QPoint pos = event->position().toPoint();
        // Indexed by PanelZone's order, so this table must follow any change to that enum.
        static const Qt::CursorShape shapes[] = {
            Qt::SizeAllCursor, Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
            Qt::SizeBDiagCursor, Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::SizeVerCursor,
            Qt::SizeVerCursor};
        setCursor(shapes[int(zoneAt(pos.x(), pos.y(), width(), height(), resizeMargin_))]);
        return;
    }
    // The offset is measured from the press and applied to the start geometry, not added step by
    // step. Example: dragging the Right zone 20 pixels moves the right edge 20 from where it
    // started.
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
    // A drag that collapses or inverts the rectangle is not applied, so the panel keeps its last
    // valid geometry.
    if (g.width() > 0 && g.height() > 0)
        setGeometry(g);
}

void GradientPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (!movable_) {
        event->ignore();
        return;
    }
    // From here on, moves only update the cursor again.
    dragging_ = false;
}

}  // namespace daylo
