#include "pages/calendar.h"
#include "testutil.h"

using namespace daylo;

namespace {

// The month as text rows: each cell "day/kind", empty cells "-".
QStringList rowsOf(const CalendarMonth& m)
{
    QStringList out;
    for (int r = 1; r <= 6; ++r) {
        QStringList cells;
        for (int c = 1; c <= 7; ++c) {
            const QString day = m.days[c][r];
            cells << (day.isEmpty() ? QStringLiteral("-") : day + u'/' + QString::number(m.kinds[c][r]));
        }
        out << cells.join(u' ');
    }
    return out;
}

TEST(CalendarMonths, LayoutsOfTypicalMonths)
{
    struct Case {
        QDate date;
        QStringList rows;
    } cases[] = {
        // February 2015: a common year's February beginning on a Sunday: four full rows.
        {QDate(2015, 2, 10),
         {"1/2 2/1 3/1 4/1 5/1 6/1 7/1", "8/2 9/1 10/10 11/1 12/1 13/1 14/1",
          "15/2 16/1 17/1 18/1 19/1 20/1 21/1", "22/2 23/1 24/1 25/1 26/1 27/1 28/1",
          "1/0 2/0 3/0 4/0 5/0 6/0 7/0", "- - - - - - -"}},
        // May 2015 begins on a Friday and needs six rows; 31 May is a Sunday.
        {QDate(2015, 5, 31),
         {"26/-1 27/-1 28/-1 29/-1 30/-1 1/1 2/1", "3/2 4/1 5/1 6/1 7/1 8/1 9/1",
          "10/2 11/1 12/1 13/1 14/1 15/1 16/1", "17/2 18/1 19/1 20/1 21/1 22/1 23/1",
          "24/2 25/1 26/1 27/1 28/1 29/1 30/1", "31/2 1/0 2/0 3/0 4/0 5/0 6/0"}},
        // June 2015 follows with five rows; row 6 stays empty.
        {QDate(2015, 6, 1),
         {"31/-1 1/10 2/1 3/1 4/1 5/1 6/1", "7/2 8/1 9/1 10/1 11/1 12/1 13/1",
          "14/2 15/1 16/1 17/1 18/1 19/1 20/1", "21/2 22/1 23/1 24/1 25/1 26/1 27/1",
          "28/2 29/1 30/1 1/0 2/0 3/0 4/0", "- - - - - - -"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString().toStdString());
        EXPECT_EQ(rowsOf(fillCalendarMonth(c.date, {})), c.rows);
    }
}

TEST(CalendarMonths, AMonthEndingOnSaturdayIsFollowedByAFullGreyRow)
{
    const CalendarMonth m = fillCalendarMonth(QDate(2015, 10, 1), {});  // 31 October: Saturday
    EXPECT_EQ(rowsOf(m)[4], "25/2 26/1 27/1 28/1 29/1 30/1 31/1");
    EXPECT_EQ(rowsOf(m)[5], "1/0 2/0 3/0 4/0 5/0 6/0 7/0");
}

TEST(CalendarMonths, WeekNumbers)
{
    struct Case {
        QDate date;
        int first;
    } cases[] = {
        {QDate(2017, 1, 15), 1},   // 1 January 2017 is a Sunday
        {QDate(2018, 4, 1), 14},   // 1 April 2018 is a Sunday
        {QDate(2018, 2, 20), 5},
        {QDate(2015, 1, 1), 1},    // a Thursday
        {QDate(2015, 12, 31), 49},
    };
    for (const Case& c : cases) {
        const CalendarMonth m = fillCalendarMonth(c.date, {});
        EXPECT_EQ(m.weekLabels[1], QString::number(c.first)) << c.date.toString().toStdString();
        EXPECT_EQ(m.weekLabels[6], QString::number(c.first + 5));
        EXPECT_TRUE(m.weekLabels[0].isEmpty());
    }
}

TEST(CalendarMonths, HolidaysOfTheLoadedYearAndTheReportDateSelected)
{
    const QStringList holidays = {"2015/05/05/", "2016/05/05/"};
    CalendarMonth m = fillCalendarMonth(QDate(2015, 5, 7), holidays);
    EXPECT_EQ(m.kinds[3][2], ckHoliday);      // Tuesday 5 May
    EXPECT_EQ(m.kinds[5][2], ckReportDate);   // Thursday 7 May
    EXPECT_EQ(m.selected, QPoint(5, 2));
    m = fillCalendarMonth(QDate(2015, 5, 5), holidays);
    EXPECT_EQ(m.kinds[3][2], ckHoliday);      // the report date on a holiday stays 2
    EXPECT_EQ(m.selected, QPoint(3, 2));
    m = fillCalendarMonth(QDate(2017, 5, 1), {"2015/05/05/"});
    EXPECT_EQ(m.kinds[6][1], ckDay);          // 5 May 2017 is not in the list
}

TEST(CalendarMonths, ClicksOnCellsGiveTheirDates)
{
    const CalendarMonth m = fillCalendarMonth(QDate(2015, 6, 10), {});
    EXPECT_EQ(calendarCellDate(m, 1, 1), QDate(2015, 5, 31));   // grey day of May
    EXPECT_EQ(calendarCellDate(m, 4, 5), QDate(2015, 7, 1));    // grey day of July
    EXPECT_EQ(calendarCellDate(m, 4, 3), QDate(2015, 6, 17));
    EXPECT_FALSE(calendarCellDate(m, 4, 6).isValid());          // no day in row 6
    EXPECT_FALSE(calendarCellDate(m, 0, 3).isValid());          // the week number column
    const CalendarMonth dec = fillCalendarMonth(QDate(2015, 12, 10), {});
    EXPECT_EQ(calendarCellDate(dec, 7, 5), QDate(2016, 1, 2));  // into the next year
}

}  // namespace
