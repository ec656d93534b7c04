/*
 * Lays out a month as a Sunday-first grid of six rows in a CalendarMonth: week labels, the day
 * number in each cell and each cell's kind, and maps a clicked cell back to its date.
 * fillCalendarMonth writes the shown month row by row, then the following month's first days after
 * its last day, then the previous month's last days in row 1. calendarCellDate reads a cell's day
 * text and kind back to choose the month.
 */
#include "pages/calendar.h"

#include <QCoreApplication>

#include "core/textfields.h"

namespace daylo {

int firstWeekNumber(const QDate& first)
{
    // Counting starts on 2 January, so a month opening on or before the first Sunday after it is
    // week 1. If that Sunday is the 5th, the first of February comes after the Sundays 5, 12, 19
    // and 26 and gets week 5.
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
int columnOf(const QDate& d)
{
    // dayOfWeek gives Monday 1 to Sunday 7; % 7 makes Sunday 0, and + 1 gives Sunday 1 and
    // Saturday 7.
    return d.dayOfWeek() % 7 + 1;
}
}  // namespace

CalendarMonth fillCalendarMonth(const QDate& date, const QStringList& holidayList)
{
    CalendarMonth m;
    m.date = date;
    const QDate first(date.year(), date.month(), 1);
    const int week = firstWeekNumber(first);
    for (int r = 1; r <= 6; ++r)
        m.weekLabels[r] = QString::number(week + r - 1);

    int row = 1;
    // The row moves on after each Saturday, so a 31-day month whose 1st is a Saturday reaches row
    // 6.
    for (int n = 1; n <= first.daysInMonth(); ++n) {
        const QDate e(date.year(), date.month(), n);
        const int c = columnOf(e);
        m.days[c][row] = QString::number(n);
        int kind = ckDay;
        if (e == date) {
            kind = ckReportDate;
            m.selected = QPoint(c, row);
        }
        // Sunday or a listed holiday overrides ckReportDate, though `selected` still points at the
        // cell.
        if (c == 1 || holidayList.contains(e.toString(QStringLiteral("yyyy/MM/dd/"))))
            kind = ckHoliday;
        m.kinds[c][row] = kind;
        if (c == 7)
            ++row;
    }
    // When the month ended on a Saturday, `row` is already the next row and the following month
    // fills it from column 1; otherwise it carries on in the same row. After a Saturday in row 6,
    // `row` is 7 and nothing is added. Cells never written stay empty with kind ckOther.
    if (row <= 6) {
        const QDate next = first.addMonths(1);
        int n = 1;
        for (int c = columnOf(next); c <= 7; ++c) {
            m.days[c][row] = QString::number(n++);
            m.kinds[c][row] = ckOther;
        }
    }
    // Fills row 1 leftward from the column before the 1st, counting down from the previous month's
    // last day.
    if (columnOf(first) != 1) {
        int last = first.addDays(-1).day();
        for (int c = columnOf(first) - 1; c >= 1; --c) {
            m.days[c][1] = QString::number(last--);
            m.kinds[c][1] = ckPreviousMonth;
        }
    }
    return m;
}

QDate calendarCellDate(const CalendarMonth& month, int column, int row)
{
    if (column < 1 || column > 7 || row < 1 || row > 6)
        return {};
    const QString day = month.days[column][row];
    if (day.isEmpty())
        return {};
    QDate base(month.date.year(), month.date.month(), 1);
    const int kind = month.kinds[column][row];
    if (kind == ckPreviousMonth)
        base = base.addMonths(-1);
    else if (kind == ckOther)
        base = base.addMonths(1);
    // The kind chooses the month and the text the day; a day that cannot be read as a number
    // becomes 1.
    return QDate(base.year(), base.month(), toIntDef(day, 1));
}

QString weekdayName(int column)
{
    // The same names as the report date's weekday, in the worker's language.
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("ReportDate", "日"), QT_TRANSLATE_NOOP("ReportDate", "月"),
        QT_TRANSLATE_NOOP("ReportDate", "火"), QT_TRANSLATE_NOOP("ReportDate", "水"),
        QT_TRANSLATE_NOOP("ReportDate", "木"), QT_TRANSLATE_NOOP("ReportDate", "金"),
        QT_TRANSLATE_NOOP("ReportDate", "土")};
    // Columns outside 1 to 7 give an empty text.
    return column >= 1 && column <= 7 ? QCoreApplication::translate("ReportDate", names[column - 1]) : QString();
}

}  // namespace daylo
