// The columns' widths: fitted to the grid's width in their proportions, the widths a worker
// dragged kept per screen size.

#include "pages/textgrid.h"

#include <QScreen>

namespace daylo {

namespace {
QSize screenSizeOverride;
}  // namespace

QList<int> TextGrid::proportions() const
{
    if (fitColumns_ && designedWidths_.size() == colCount_)
        return designedWidths_;
    QList<int> widths;
    for (int c = 0; c < colCount_; ++c)
        widths << columnWidth(c);
    return widths;
}

void TextGrid::setDraggedWidths(const DraggedWidths& dragged)
{
    dragged_ = dragged;
    fitColumns();
}

QString TextGrid::screenKey() const
{
    QSize size = screenSizeOverride;
    if (size.isEmpty() && screen())
        size = screen()->size();
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

void TextGrid::setScreenSizeOverride(const QSize& size)
{
    screenSizeOverride = size;
}

void TextGrid::setFitColumnsToWidth(bool fit)
{
    fitColumns_ = fit;
    fittedOnScreen_ = false;
    designedWidths_.clear();
    if (!fit)
        return;
    for (int c = 0; c < colCount_; ++c)
        designedWidths_ << columnWidth(c);
    fitColumns();
}

void TextGrid::fitColumns()
{
    if (!fitColumns_ || designedWidths_.size() != colCount_)
        return;
    // A grid not on the screen has no real width yet (a page never shown keeps a default
    // size): fitting to it would collapse the columns. It fits when shown.
    if (!isVisible())
        return;
    const QMap<int, int> dragged = dragged_.value(screenKey());
    int designed = 0, kept = 0;
    for (int c = 0; c < colCount_; ++c) {
        if (designedWidths_[c] <= 0)
            continue;
        if (dragged.contains(c))
            kept += dragged[c];
        else
            designed += qMax(0, designedWidths_[c]);
    }
    const int room = viewport()->width();
    if (room <= 0)
        return;
    // The dragged columns keep their widths; the others share the rest, each still readable.
    const int rest = qMax(0, room - kept);
    // A column whose share falls below its minimum takes the minimum; the others share what
    // is left (which may push another below its own).
    QMap<int, int> held;
    int heldWidth = 0;
    for (bool more = true; more;) {
        more = false;
        for (auto it = minimumWidths_.cbegin(); it != minimumWidths_.cend(); ++it) {
            const int c = it.key();
            if (c >= colCount_ || designedWidths_[c] <= 0 || dragged.contains(c) || held.contains(c) || designed <= 0)
                continue;
            if (qint64(designedWidths_[c]) * (rest - heldWidth) / designed < it.value()) {
                held.insert(c, it.value());
                heldWidth += it.value();
                designed -= designedWidths_[c];
                more = true;
            }
        }
    }
    const int shared = qMax(0, rest - heldWidth);
    fitting_ = true;
    int used = 0, last = -1;
    for (int c = 0; c < colCount_; ++c) {
        if (designedWidths_[c] <= 0)
            continue;  // hidden columns stay hidden
        if (dragged.contains(c)) {
            setColumnWidth(c, dragged[c]);
            continue;
        }
        const int w = held.contains(c) ? held[c]
                      : designed > 0   ? qMax(kMinimumColumnWidth, int(qint64(designedWidths_[c]) * shared / designed))
                                       : kMinimumColumnWidth;
        setColumnWidth(c, w);
        used += w;
        last = c;
    }
    if (last >= 0 && rest > used)
        setColumnWidth(last, columnWidth(last) + rest - used);  // no pixel left over
    fitting_ = false;
    fittedOnScreen_ = true;
}

}  // namespace daylo
