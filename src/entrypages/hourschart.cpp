/*
 * Draws a worker's hours over a week or a month as one bar per day, beside or under a summary of
 * the period's total and its hours per job, and reports a tapped day. setHours, setPeriod and each
 * resize run relayout. It clears the stored cells, weekday heads, grid lines and job rows, then
 * works out every rectangle and text again; paintEvent only draws what relayout stored. Each
 * DayCell keeps a pointer into hours_, and setHours relays out straight after assigning, so cells
 * do not outlive the data they point at. A press and a release on the same day's cell emit
 * dayTapped.
 */
#include "entrypages/hourschart.h"

#include "entry/reportdate.h"
#include "entrypages/daysummaryview.h"
#include "pages/look.h"

#include <QMouseEvent>
#include <QPainter>

namespace daylo {

namespace {
using touch::px;

const QColor kEmptyOutline(140, 140, 150);
const QColor kGridLine(215, 216, 222);
const QColor kReportDateTint(226, 241, 241);
const QColor kShareTint(0, 128, 128, 38);

// The column of a date in a week from Monday (0) to Sunday (6).
int columnOf(const QDate& date)
{
    // dayOfWeek gives 1 for Monday through 7 for Sunday, hence the minus one.
    return date.dayOfWeek() - 1;
}
}  // namespace

// Turns minutes into hours and two-digit minutes with no cap on the hours: 255 gives "4:15" and
// 605 gives "10:05".
QString barHoursText(int minutes)
{
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QChar(u'0'));
}

HoursChart::HoursChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("hoursChart"));
    // paintEvent first fills the whole widget white, so Qt can skip erasing the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    labelFont_ = appFont(19);
    boldFont_ = appFont(19, true);
    totalFont_ = appFont(24, true);
}

void HoursChart::setHours(const HoursOverview& hours, const QDate& today)
{
    hours_ = hours;
    today_ = today;
    relayout();
}

void HoursChart::setPeriod(Period period)
{
    // Choosing the period already shown returns without laying out again.
    if (period == period_)
        return;
    period_ = period;
    relayout();
}

QRect HoursChart::dayRect(const QDate& date) const
{
    // A linear search over the laid-out cells. A date outside the period shown gives an empty
    // QRect, and barRect is also empty for days without entries, since only those days get a bar.
    for (const DayCell& c : cells_) {
        if (c.date == date)
            return c.cell;
    }
    return {};
}

QRect HoursChart::barRect(const QDate& date) const
{
    for (const DayCell& c : cells_) {
        if (c.date == date)
            return c.bar;
    }
    return {};
}

QStringList HoursChart::jobTexts() const
{
    QStringList texts;
    // Each row's texts are joined after eliding, e.g. number, name, "4:15", "38%".
    for (const JobRow& row : jobRows_)
        texts << QStringList{row.number, row.name, row.hours, row.share}.join(u' ');
    return texts;
}

int HoursChart::scaleMinutes() const
{
    // The scale is at least 8 hours, rounded up to whole 2-hour steps: a longest day of 545
    // minutes gives (545 + 119) / 120 * 120 = 600.
    int longest = 8 * 60;
    for (const DayHours& d : shown().days)
        longest = qMax(longest, d.minutes);
    return (longest + 119) / 120 * 120;
}

void HoursChart::resizeEvent(QResizeEvent*)
{
    relayout();
}

void HoursChart::relayout()
{
    cells_.clear();
    weekdayHeads_.clear();
    gridLines_.clear();
    jobRows_.clear();
    const int m = px(2);
    QRect chart, summary;
    // Landscape: the summary beside the days; portrait: under them.
    if (width() >= height()) {
        const int summaryWidth = qBound(px(60), int(width() * 0.37), px(100));
        chart = QRect(m, m, qMax(0, width() - summaryWidth - 3 * m), qMax(0, height() - 2 * m));
        summary = QRect(chart.right() + 1 + 2 * m, m, summaryWidth, chart.height());
    } else {
        const int chartHeight = int(height() * 0.55);
        chart = QRect(m, m, qMax(0, width() - 2 * m), chartHeight - m);
        summary = QRect(m, chartHeight + m, chart.width(), qMax(0, height() - chartHeight - 2 * m));
    }
    if (period_ == Period::Week)
        layoutWeek(chart);
    else
        layoutMonth(chart);
    layoutSummary(summary);
    setAccessibleName(totalText_);
    update();
}

void HoursChart::layoutWeek(const QRect& area)
{
    const PeriodHours& week = hours_.week;
    // With no days, or an area narrower than seven columns, no cells are made and only the summary
    // is drawn.
    if (week.days.isEmpty() || area.width() < 7)
        return;
    const int line = QFontMetrics(labelFont_).height();
    const int columnWidth = area.width() / 7, pad = px(1);
    // The bar slot leaves one text line above for the hours and two below for the date and
    // weekday.
    const int slotTop = area.top() + pad + line + px(1);
    const int slotBottom = area.bottom() - pad - 2 * line - px(1);
    const int slotHeight = qMax(1, slotBottom - slotTop);
    const int scale = scaleMinutes();
    // Grid lines fall every 2 hours up to the scale, worked in qint64. With slotHeight 200 and
    // scale 600, 2 hours sit 40 px above slotBottom and 10 hours at the top.
    for (int h = 2; h * 60 <= scale; h += 2)
        gridLines_.append(slotBottom - int(qint64(slotHeight) * h * 60 / scale));
    for (const DayHours& d : week.days) {
        DayCell c;
        c.date = d.date;
        c.day = &d;
        // The column comes from the weekday, not the list index, so a week with missing days
        // leaves those columns empty.
        const int x = area.left() + columnOf(d.date) * columnWidth;
        c.cell = QRect(x + px(0.5), area.top(), columnWidth - px(1), area.height());
        // A bar is at most px(16) wide, and narrower where the cell must keep px(2) on each side.
        const int barWidth = qMin(c.cell.width() - 2 * px(2), px(16));
        c.slot = QRect(c.cell.center().x() - barWidth / 2, slotTop, barWidth, slotHeight);
        c.dateText = tr("%1/%2", "month/day").arg(d.date.month()).arg(d.date.day()) + u'\n' +
                     weekdayCharacter(d.date);
        c.dateArea = QRect(c.cell.left(), slotBottom + px(1), c.cell.width(), 2 * line);
        if (d.entries > 0) {
            // The height is in proportion to the scale and capped at the slot. It is at least 1
            // px, so a day with entries but 0 minutes still shows a bar.
            const int h = qMin(slotHeight, int(qint64(slotHeight) * d.minutes / scale));
            c.bar = QRect(c.slot.left(), slotBottom - h, barWidth, qMax(h, 1));
            c.hoursText = barHoursText(d.minutes);
            c.hoursArea = QRect(c.cell.left(), c.bar.top() - line - px(0.5), c.cell.width(), line);
        } else {
            // A day without entries has no bar, and its "－" sits just above the slot's bottom.
            c.hoursText = tr("－");
            c.hoursArea = QRect(c.cell.left(), slotBottom - line - px(1), c.cell.width(), line);
        }
        cells_.append(c);
    }
}

void HoursChart::layoutMonth(const QRect& area)
{
    const PeriodHours& month = hours_.month;
    if (month.days.isEmpty() || area.width() < 7)
        return;
    const int line = QFontMetrics(labelFont_).height();
    const int headHeight = line + px(1);
    // offset is the first day's weekday column, and rows rounds up: a month starting on Wednesday
    // (offset 2) with 31 days gives (2 + 31 + 6) / 7 = 5 rows.
    const int offset = columnOf(month.range.first);
    const int rows = (offset + int(month.days.size()) + 6) / 7;
    const int columnWidth = area.width() / 7;
    const int rowHeight = qMax(1, (area.height() - headHeight) / rows);
    const QDate monday = weekAround(month.range.first).first;
    for (int c = 0; c < 7; ++c) {
        weekdayHeads_.append({QRect(area.left() + c * columnWidth, area.top(), columnWidth, headHeight),
                              weekdayCharacter(monday.addDays(c))});
    }
    const int scale = scaleMinutes(), pad = px(1);
    for (int i = 0; i < month.days.size(); ++i) {
        const DayHours& d = month.days[i];
        DayCell c;
        c.date = d.date;
        c.day = &d;
        const int at = offset + i;
        // A day's place is offset + i, taken as column at % 7 and row at / 7: with offset 2, i = 5
        // goes to column 0 of row 1.
        c.cell = QRect(area.left() + at % 7 * columnWidth, area.top() + headHeight + at / 7 * rowHeight,
                       columnWidth, rowHeight)
                     .adjusted(1, 1, -1, -1);
        const QRect inner = c.cell.adjusted(pad, pad, -pad, -pad);
        c.dateText = QString::number(d.date.day());
        c.dateArea = QRect(inner.left(), inner.top(), inner.width(), line);
        // The date and the hours share one line, and drawCell sets the date left and the hours
        // right in a month.
        c.hoursArea = c.dateArea;
        const int slotTop = inner.top() + line + px(0.5);
        // In a month the slot is a thin strip under the date, between 2 px and px(5) high, and the
        // bar grows across its width.
        c.slot = QRect(inner.left(), slotTop, inner.width(), qBound(2, inner.bottom() - slotTop, px(5)));
        if (d.entries > 0) {
            const int w = qMin(c.slot.width(), int(qint64(c.slot.width()) * d.minutes / scale));
            c.bar = QRect(c.slot.left(), c.slot.top(), qMax(w, 1), c.slot.height());
            c.hoursText = barHoursText(d.minutes);
        } else {
            c.hoursText = tr("－");
        }
        cells_.append(c);
    }
}

void HoursChart::layoutSummary(const QRect& area)
{
    const PeriodHours& period = shown();
    const int total = period.totalMinutes;
    // Minutes are zero-padded: 255 gives "4時間15分".
    const QString duration = tr("%1時間%2分").arg(total / 60).arg(total % 60, 2, 10, QChar(u'0'));
    totalText_ = (period_ == Period::Week ? tr("週の合計 %1") : tr("月の合計 %1")).arg(duration);
    const int line = QFontMetrics(labelFont_).height();
    totalArea_ = QRect(area.left(), area.top(), area.width(), QFontMetrics(totalFont_).height() + px(1));
    int y = totalArea_.bottom() + 1 + px(1);
    headingText_ = period.jobs.isEmpty() ? tr("日報はありません。") : tr("仕事ごとの時間");
    headingArea_ = QRect(area.left(), y, area.width(), line);
    y += line + px(1);
    layoutJobRows(QRect(area.left(), y, area.width(), qMax(0, area.bottom() + 1 - y)));
}

void HoursChart::layoutJobRows(const QRect& area)
{
    const QFontMetrics metrics(labelFont_), bold(boldFont_);
    const int rowHeight = metrics.height() + px(1.5);
    // room is how many whole rows fit, and rows past it are never made.
    const int room = area.height() / rowHeight;
    const int total = shown().totalMinutes;
    QList<JobHours> jobs = shown().jobs;
    // When jobs overflow, room - 1 are kept and the rest fold into one "ほか" line. With 7 jobs and
    // room 5, four are kept and the last line counts 3 jobs and adds up their minutes.
    if (jobs.size() > room && room > 0) {
        // The rest as one line, so the lines still add up to the total.
        JobHours rest{tr("ほか %n件", nullptr, int(jobs.size() - room + 1)), QString(), 0};
        for (qsizetype i = room - 1; i < jobs.size(); ++i)
            rest.minutes += jobs[i].minutes;
        jobs.resize(room - 1);
        jobs.append(rest);
    }
    const int shareWidth = metrics.horizontalAdvance(QStringLiteral("100%")) + px(1);
    const int hoursWidth = metrics.horizontalAdvance(QStringLiteral("000:00")) + px(1.5);
    int numberWidth = 0;
    for (const JobHours& job : jobs)
        numberWidth = qMax(numberWidth, bold.horizontalAdvance(job.number));
    // The number column is the widest bold number plus px(1.5), but at most a third of the width.
    numberWidth = qMin(numberWidth + px(1.5), area.width() / 3);
    const int inset = px(0.8);
    for (qsizetype i = 0; i < jobs.size() && i < room; ++i) {
        JobRow row;
        const int y = area.top() + int(i) * rowHeight;
        row.area = QRect(area.left(), y, area.width(), rowHeight - px(0.5));
        const int share = sharePercent(jobs[i].minutes, total);
        // The share bar underlays the row in proportion to the job's share of the total.
        row.shareBar = QRect(row.area.left(), y, row.area.width() * share / 100, row.area.height());
        row.numberArea = QRect(row.area.left() + inset, y, numberWidth, row.area.height());
        // Placed from the right: the share, the hours to its left, and the name filling the space
        // between the number and the hours.
        row.shareArea = QRect(row.area.right() - inset - shareWidth, y, shareWidth, row.area.height());
        row.hoursArea = QRect(row.shareArea.left() - hoursWidth, y, hoursWidth, row.area.height());
        row.nameArea = QRect(row.numberArea.right() + 1, y, qMax(0, row.hoursArea.left() - row.numberArea.right() - 1),
                             row.area.height());
        row.number = bold.elidedText(jobs[i].number, Qt::ElideRight, numberWidth - px(1));
        row.name = metrics.elidedText(jobs[i].name, Qt::ElideRight, row.nameArea.width() - px(1));
        row.hours = barHoursText(jobs[i].minutes);
        row.share = tr("%1%").arg(share);
        jobRows_.append(row);
    }
}

const HoursChart::DayCell* HoursChart::cellAt(const QPoint& at) const
{
    for (const DayCell& c : cells_) {
        if (c.cell.contains(at))
            return &c;
    }
    return nullptr;
}

void HoursChart::mousePressEvent(QMouseEvent* event)
{
    // Pressing outside every cell stores an invalid date.
    const DayCell* c = cellAt(event->position().toPoint());
    pressed_ = c ? c->date : QDate();
}

void HoursChart::mouseReleaseEvent(QMouseEvent* event)
{
    // A tap: pressed and let go on the same day.
    const DayCell* c = cellAt(event->position().toPoint());
    const QDate pressed = pressed_;
    pressed_ = QDate();
    // pressed_ is reset on each release, so a tap needs a fresh press on the same day.
    if (c && c->date == pressed)
        emit dayTapped(c->date);
}

void HoursChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Grid lines are drawn only for a week, spanning from the first stored cell's left edge to the
    // last's right edge.
    if (!cells_.isEmpty() && period_ == Period::Week) {
        p.setPen(kGridLine);
        for (int y : gridLines_)
            p.drawLine(cells_.front().cell.left(), y, cells_.back().cell.right(), y);
    }
    p.setFont(boldFont_);
    // weekdayHeads_ is filled only by layoutMonth, so a week draws no heads here.
    for (int c = 0; c < weekdayHeads_.size(); ++c) {
        p.setPen(c == 6 ? kHolidayText : kLabelText);  // Sunday, as the calendar marks it
        p.drawText(weekdayHeads_[c].first, Qt::AlignCenter, weekdayHeads_[c].second);
    }
    for (const DayCell& c : cells_)
        drawCell(p, c);
    drawSummary(p);
}

void HoursChart::drawCell(QPainter& p, const DayCell& c) const
{
    const bool holiday = c.day && c.day->kind == DayKind::SundayOrHoliday;
    // The report's own date is tinted, and today gets the outline drawn last.
    if (c.date == hours_.date)
        p.fillRect(c.cell, kReportDateTint);
    if (c.day && c.day->entries > 0) {
        p.fillRect(c.slot, DaySummaryView::kStripColour);
        p.fillRect(c.bar, DaySummaryView::kBarColour);
    } else {
        // Nothing stored: an empty outline where the bar would be.
        p.setPen(QPen(kEmptyOutline, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(c.slot.adjusted(0, 0, -1, -1));
    }
    p.setFont(boldFont_);
    p.setPen(holiday ? kHolidayText : QColor(Qt::black));
    const bool week = period_ == Period::Week;
    p.drawText(c.dateArea, (week ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop, c.dateText);
    p.setFont(labelFont_);
    // Days without entries draw their "－" in kOtherMonthText.
    p.setPen(c.day && c.day->entries > 0 ? kLabelText : kOtherMonthText);
    p.drawText(c.hoursArea, (week ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter, c.hoursText);
    if (c.date == today_) {
        const int w = px(0.7);
        p.setPen(QPen(kDateBoxColour, w));
        p.setBrush(Qt::NoBrush);
        // The box is inset by half the pen width, so the whole line stays within the cell.
        p.drawRect(c.cell.adjusted(w / 2, w / 2, -(w + 1) / 2, -(w + 1) / 2));
    }
}

void HoursChart::drawSummary(QPainter& p) const
{
    p.setFont(totalFont_);
    p.setPen(kLabelText);
    p.drawText(totalArea_, Qt::AlignLeft | Qt::AlignVCenter, totalText_);
    p.setFont(labelFont_);
    p.drawText(headingArea_, Qt::AlignLeft | Qt::AlignVCenter, headingText_);
    for (int i = 0; i < jobRows_.size(); ++i) {
        const JobRow& row = jobRows_[i];
        // Even rows get the tint first, and the share bar is painted over it.
        if (i % 2 == 0)
            p.fillRect(row.area, toQColor(kEvenRowTint));
        p.fillRect(row.shareBar, kShareTint);
        p.setPen(Qt::black);
        p.setFont(boldFont_);
        p.drawText(row.numberArea, Qt::AlignLeft | Qt::AlignVCenter, row.number);
        p.setFont(labelFont_);
        p.drawText(row.nameArea, Qt::AlignLeft | Qt::AlignVCenter, row.name);
        p.drawText(row.hoursArea, Qt::AlignRight | Qt::AlignVCenter, row.hours);
        p.drawText(row.shareArea, Qt::AlignRight | Qt::AlignVCenter, row.share);
    }
}

}  // namespace daylo
