#pragma once
// The month calendar as data: week numbers, the day in each cell, and each cell's kind.

#include <QDate>
#include <QPoint>
#include <QStringList>

#include <array>

namespace daylo {

enum CalendarKind : int {
    ckPreviousMonth = -1,  // grey, row 1 only
    ckOther = 0,           // the following month, or no day: grey
    ckDay = 1,             // a day of the shown month
    ckHoliday = 2,         // a Sunday or holiday of the shown month
    ckReportDate = 10,     // the report date on a weekday
};

struct CalendarMonth {
    QDate date;                               // the report date the month was built for
    std::array<QString, 7> weekLabels;        // [row 0..6], row 0 empty
    std::array<std::array<QString, 7>, 8> days{};  // [column 1..7][row 1..6]
    std::array<std::array<int, 7>, 8> kinds{};     // the same cells' kinds
    QPoint selected;                          // (column, row) of the report date
};

// Builds the month of `date`, Sunday first; holidays are "yyyy/MM/dd/" texts.
CalendarMonth fillCalendarMonth(const QDate& date, const QStringList& holidayList);

// The week number of a date's first row: 1 + the Sundays after 1 January up to and
// including the first of its month.
int firstWeekNumber(const QDate& firstOfMonth);

// The date a click on a cell stands for, or an invalid date for a cell without a day.
QDate calendarCellDate(const CalendarMonth& month, int column, int row);

// "日" .. "土" for the columns 1..7.
QString weekdayName(int column);

}  // namespace daylo
