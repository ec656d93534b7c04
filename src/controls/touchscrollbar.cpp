/*
 * Draws a scroll bar whose thickness is touch::px(kTarget) and whose track and thumb use its own
 * colours. sizeHint keeps the style's length and replaces only the thickness. paintEvent fills the
 * track, lets the style draw only the arrows, and then draws a rounded thumb inside the style's
 * slider rectangle.
 */
#include "controls/touchscrollbar.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace daylo {

QSize TouchScrollBar::sizeHint() const
{
    QSize size = QScrollBar::sizeHint();
    const int thickness = touch::px(touch::kTarget);
    if (orientation() == Qt::Vertical)
        size.setWidth(thickness);
    else
        size.setHeight(thickness);
    return size;
}

void TouchScrollBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    painter.fillRect(rect(), kTrackColour);
    // The style's arrows; the track and the thumb in our own colours.
    option.subControls = QStyle::SC_ScrollBarAddLine | QStyle::SC_ScrollBarSubLine;
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
    if (minimum() == maximum())
        return;  // nothing to scroll: no thumb
    // The option is filled in again because subControls was narrowed for the arrows.
    initStyleOption(&option);
    const QRect thumb = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    // The inset is a sixth of the thumb's thickness, and at least 1: a 57 px thumb is drawn 9 px
    // in on each side with 9 px corners.
    const int inset = qMax(1, (orientation() == Qt::Vertical ? thumb.width() : thumb.height()) / 6);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kThumbColour);
    painter.drawRoundedRect(QRectF(thumb.adjusted(inset, inset, -inset, -inset)), inset, inset);
}

}  // namespace daylo
