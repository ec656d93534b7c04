#include "calendar.h"

#include "common.h"

namespace daylo {

int FirstWeekNumber(const QDate& first)
{
    const QDate newYear(first.year(), 1, 1);
    int sundays = 0;
    // The first Sunday after 1 January, then every seventh day.
    QDate d = newYear.addDays(1);
    while (d.dayOfWeek() != Qt::Sunday)
        d = d.addDays(1);
    for (; d <= first; d = d.addDays(7))
        ++sundays;
    return 1 + sundays;
}

namespace {
// Column 1..7 with Sunday first.
int ColumnOf(const QDate& d)
{
    return d.dayOfWeek() % 7 + 1;
}
}  // namespace

CalendarMonth FillCalendarMonth(const QDate& date, const QStringList& holidayList)
{
    CalendarMonth m;
    m.date = date;
    const QDate first(date.year(), date.month(), 1);
    const int week = FirstWeekNumber(first);
    for (int r = 1; r <= 6; ++r)
        m.WeekLabels[r] = QString::number(week + r - 1);

    int row = 1;
    for (int n = 1; n <= first.daysInMonth(); ++n) {
        const QDate e(date.year(), date.month(), n);
        const int c = ColumnOf(e);
        m.CalendarDays[c][row] = QString::number(n);
        int kind = ckDay;
        if (e == date) {
            kind = ckReportDate;
            m.selected = QPoint(c, row);
        }
        if (c == 1 || holidayList.contains(e.toString(QStringLiteral("yyyy/MM/dd/"))))
            kind = ckHoliday;
        m.CalendarKinds[c][row] = kind;
        if (c == 7)
            ++row;
    }
    if (row <= 6) {
        const QDate next = first.addMonths(1);
        int n = 1;
        for (int c = ColumnOf(next); c <= 7; ++c) {
            m.CalendarDays[c][row] = QString::number(n++);
            m.CalendarKinds[c][row] = ckOther;
        }
    }
    if (ColumnOf(first) != 1) {
        int last = first.addDays(-1).day();
        for (int c = ColumnOf(first) - 1; c >= 1; --c) {
            m.CalendarDays[c][1] = QString::number(last--);
            m.CalendarKinds[c][1] = ckPreviousMonth;
        }
    }
    return m;
}

QDate CalendarCellDate(const CalendarMonth& month, int column, int row)
{
    if (column < 1 || column > 7 || row < 1 || row > 6)
        return {};
    const QString day = month.CalendarDays[column][row];
    if (day.isEmpty())
        return {};
    QDate base(month.date.year(), month.date.month(), 1);
    const int kind = month.CalendarKinds[column][row];
    if (kind == ckPreviousMonth)
        base = base.addMonths(-1);
    else if (kind == ckOther)
        base = base.addMonths(1);
    return QDate(base.year(), base.month(), ToIntDef(day, 1));
}

QString WeekdayName(int column)
{
    static const char16_t* const names[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
    return column >= 1 && column <= 7 ? QString::fromUtf16(names[column - 1]) : QString();
}

}  // namespace daylo
