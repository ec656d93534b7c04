#include "entrypages/daysummaryview.h"

#include "controls/accessibility.h"
#include "pages/look.h"

#include <QPainter>

namespace daylo {

const QColor DaySummaryView::kBarColour(0, 128, 128);      // the window's teal
const QColor DaySummaryView::kOverlapColour(214, 48, 49);  // a warning red

namespace {
constexpr int kTextHeight = 40;
constexpr int kHourLabels = 22;
}  // namespace

DaySummaryView::DaySummaryView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("daySummary"));
    markAsStaticText(this);
    setFont(appFont(24, true));
    setSummary({}, false);
}

void DaySummaryView::setSummary(const DaySummary& summary, bool showStrip)
{
    summary_ = summary;
    showStrip_ = showStrip;
    text_ = daySummaryText(summary);
    if (showStrip && summary.anyOverlap())
        text_ += QStringLiteral("　時間の重なりがあります");
    setAccessibleName(text_);
    update();
}

QRect DaySummaryView::stripRect() const
{
    return QRect(12, kTextHeight + 4, qMax(0, width() - 24), qMax(0, height() - kTextHeight - 8 - kHourLabels));
}

QRect DaySummaryView::barRect(int index) const
{
    if (!showStrip_ || index < 0 || index >= summary_.spans.size())
        return {};
    const QRect strip = stripRect();
    const int first = summary_.firstHour * 60;
    const int minutes = qMax(60, summary_.lastHour * 60 - first);
    const DaySpan& s = summary_.spans[index];
    const int x1 = strip.left() + int(qint64(s.start - first) * strip.width() / minutes);
    const int x2 = strip.left() + int(qint64(s.end - first) * strip.width() / minutes);
    return QRect(x1, strip.top() + 4, qMax(2, x2 - x1), qMax(0, strip.height() - 8));
}

void DaySummaryView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(83, 85, 108));
    p.drawText(QRect(12, 0, width() - 24, kTextHeight), Qt::AlignVCenter | Qt::AlignLeft, text_);
    if (!showStrip_)
        return;
    const QRect strip = stripRect();
    p.fillRect(strip, QColor(0xEE, 0xEF, 0xF3));
    // Hour ticks with their numbers below the strip; every hour while they fit.
    const int hours = qMax(1, summary_.lastHour - summary_.firstHour);
    QFont small = appFont(16);
    p.setFont(small);
    const int step = strip.width() / hours >= 36 ? 1 : (strip.width() / hours >= 18 ? 2 : 3);
    for (int h = 0; h <= hours; ++h) {
        const int x = strip.left() + h * strip.width() / hours;
        p.setPen(QColor(190, 190, 200));
        p.drawLine(x, strip.top(), x, strip.bottom());
        if (h % step == 0) {
            p.setPen(QColor(110, 110, 120));
            p.drawText(QRect(x - 20, strip.bottom() + 2, 40, kHourLabels), Qt::AlignCenter,
                       QString::number((summary_.firstHour + h) % 24));
        }
    }
    for (int i = 0; i < summary_.spans.size(); ++i) {
        const bool overlapping = summary_.overlapping.value(i);
        QColor fill = overlapping ? kOverlapColour : kBarColour;
        if (overlapping)
            fill.setAlpha(200);  // both bars of an overlap stay visible
        p.fillRect(barRect(i), fill);
    }
}

}  // namespace daylo
