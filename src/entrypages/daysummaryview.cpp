/*
 * Draws the day at a glance: a line of text and, when the strip is shown, a strip across the hours
 * from firstHour to lastHour with hour ticks and one bar for each span. Overlapping spans are red
 * and slightly see-through. setSummary stores the summary and the strip flag, rebuilds the text
 * and the accessible name, and asks for a repaint. paintEvent and barRect both work from the
 * stored summary through stripRect, so the bars that are drawn and the rectangles barRect reports
 * share one geometry. A language change reruns setSummary with the stored values, so the text
 * follows the language.
 */
#include "entrypages/daysummaryview.h"

#include "controls/accessibility.h"
#include "pages/look.h"

#include <QPainter>

namespace daylo {

const QColor DaySummaryView::kBarColour(0, 128, 128);      // the window's teal
const QColor DaySummaryView::kOverlapColour(214, 48, 49);  // a warning red
const QColor DaySummaryView::kStripColour(0xEE, 0xEF, 0xF3);
const QColor DaySummaryView::kHourTextColour(95, 95, 105);

namespace {
int textHeight()
{
    return touch::px(7);
}
int hourLabelHeight()
{
    return touch::px(4.5);
}
}  // namespace

// Without the strip, only the text line. With it, the strip band, the hour labels and a spare
// margin are added below the text. stripRect takes the text line, the labels and px(1.5) back off
// the widget's height, so the strip gets what is left of that middle band.
int DaySummaryView::heightFor(bool showStrip)
{
    return showStrip ? textHeight() + touch::px(9) + hourLabelHeight() + touch::px(2) : textHeight();
}

DaySummaryView::DaySummaryView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("daySummary"));
    markAsStaticText(this);
    setFont(appFont(24, true));
    // An empty summary with no strip, so text_ and the accessible name exist before the first
    // paint.
    setSummary({}, false);
    whenLanguageChanges(this, [this] { setSummary(summary_, showStrip_); });
}

void DaySummaryView::setSummary(const DaySummary& summary, bool showStrip)
{
    summary_ = summary;
    showStrip_ = showStrip;
    text_ = daySummaryText(summary);
    // The overlap warning is added only with the strip, that is, only for start/end entries, which
    // have times of day.
    if (showStrip && summary.anyOverlap())
        text_ += tr("　時間の重なりがあります");
    setAccessibleName(text_);
    update();
}

QRect DaySummaryView::stripRect() const
{
    const int margin = touch::px(2);
    // qMax keeps the width and height at zero or more when the widget is narrower than both
    // margins or lower than the text plus the hour labels.
    return QRect(margin, textHeight() + touch::px(0.5), qMax(0, width() - 2 * margin),
                 qMax(0, height() - textHeight() - touch::px(1.5) - hourLabelHeight()));
}

// Maps minutes onto the strip. For example, with firstHour 8 and lastHour 17, first is 480 and
// minutes is 540; on a strip 540 px wide starting at x 10, a span from 540 to 630 gives x1 70 and
// x2 160. With no strip or an index out of range, the result is an empty rect.
QRect DaySummaryView::barRect(int index) const
{
    if (!showStrip_ || index < 0 || index >= summary_.spans.size())
        return {};
    const QRect strip = stripRect();
    const int first = summary_.firstHour * 60;
    // At least 60 minutes, so the division below is never by zero, even when lastHour is not after
    // firstHour.
    const int minutes = qMax(60, summary_.lastHour * 60 - first);
    const DaySpan& s = summary_.spans[index];
    // The product is taken in qint64, so minutes times pixels cannot overflow int.
    const int x1 = strip.left() + int(qint64(s.start - first) * strip.width() / minutes);
    const int x2 = strip.left() + int(qint64(s.end - first) * strip.width() / minutes);
    // Bars sit 4 px inside the strip's top and bottom and are at least 2 px wide, so a span of
    // zero length still shows.
    return QRect(x1, strip.top() + 4, qMax(2, x2 - x1), qMax(0, strip.height() - 8));
}

void DaySummaryView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(kLabelText);
    const int margin = touch::px(2);
    p.drawText(QRect(margin, 0, width() - 2 * margin, textHeight()), Qt::AlignVCenter | Qt::AlignLeft, text_);
    if (!showStrip_)
        return;
    const QRect strip = stripRect();
    p.fillRect(strip, kStripColour);
    // Hour ticks with their numbers below the strip; every hour while they fit.
    const int hours = qMax(1, summary_.lastHour - summary_.firstHour);
    QFont small = appFont(16);
    p.setFont(small);
    // Every hour while its number fits, else every second or third.
    const int label = QFontMetrics(small).horizontalAdvance(QStringLiteral("24")) + touch::px(1.5);
    const int perHour = strip.width() / hours;
    // Labels go on every hour, every second hour or every third hour. For example, with labels 30
    // px wide on a 300 px strip over 15 hours, perHour is 20 and 2 × 20 ≥ 30, so step is 2. The
    // first hour always gets a number.
    const int step = perHour >= label ? 1 : (2 * perHour >= label ? 2 : 3);
    for (int h = 0; h <= hours; ++h) {
        const int x = strip.left() + h * strip.width() / hours;
        p.setPen(QColor(190, 190, 200));
        p.drawLine(x, strip.top(), x, strip.bottom());
        if (h % step == 0) {
            p.setPen(kHourTextColour);
            // The number is centred on its tick, just under the strip. The modulo makes hours past
            // midnight count again from 0.
            p.drawText(QRect(x - label, strip.bottom() + 2, 2 * label, hourLabelHeight()), Qt::AlignCenter,
                       QString::number((summary_.firstHour + h) % 24));
        }
    }
    for (int i = 0; i < summary_.spans.size(); ++i) {
        // value(i) gives false when the overlap list is shorter than the list of spans.
        const bool overlapping = summary_.overlapping.value(i);
        QColor fill = overlapping ? kOverlapColour : kBarColour;
        if (overlapping)
            fill.setAlpha(200);  // both bars of an overlap stay visible
        p.fillRect(barRect(i), fill);
    }
}

}  // namespace daylo
