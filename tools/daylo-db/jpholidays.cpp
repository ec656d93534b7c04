/*
 * Works out Japan's national holidays for a year from fixed dates, nth-Monday rules and an equinox
 * approximation. It then adds the in-between holidays and the substitute holidays and returns the
 * whole list sorted by date. Years outside 2000 to 2099 give an empty list.
 */
#include "jpholidays.h"

#include <algorithm>

namespace daylo {
namespace {

// The n-th Monday of a month.
QDate nthMonday(int year, int month, int n)
{
    // Steps forward from the 1st to the first Monday, then adds whole weeks; for example, n = 2
    // gives the first Monday plus 7 days.
    QDate d(year, month, 1);
    while (d.dayOfWeek() != Qt::Monday)
        d = d.addDays(1);
    return d.addDays(7 * (n - 1));
}

int equinoxDay(int year, double base)
{
    // The day is base plus 0.242194 for each year since 1980, minus one day for every four years
    // (integer y / 4), truncated to a whole day. For year 2000: y = 20, 20.8431 + 4.84388 − 5 =
    // 20.687, which gives day 20.
    const int y = year - 1980;
    return static_cast<int>(base + 0.242194 * y - y / 4);
}

}  // namespace

QList<NationalHoliday> japaneseNationalHolidays(int year)
{
    if (year < 2000 || year > 2099)
        return {};
    QList<NationalHoliday> days = {
        {QDate(year, 1, 1), QStringLiteral("元日")},
        {nthMonday(year, 1, 2), QStringLiteral("成人の日")},
        {QDate(year, 2, 11), QStringLiteral("建国記念の日")},
        {QDate(year, 2, 23), QStringLiteral("天皇誕生日")},
        {QDate(year, 3, equinoxDay(year, 20.8431)), QStringLiteral("春分の日")},
        {QDate(year, 4, 29), QStringLiteral("昭和の日")},
        {QDate(year, 5, 3), QStringLiteral("憲法記念日")},
        {QDate(year, 5, 4), QStringLiteral("みどりの日")},
        {QDate(year, 5, 5), QStringLiteral("こどもの日")},
        {nthMonday(year, 7, 3), QStringLiteral("海の日")},
        {QDate(year, 8, 11), QStringLiteral("山の日")},
        {nthMonday(year, 9, 3), QStringLiteral("敬老の日")},
        {QDate(year, 9, equinoxDay(year, 23.2488)), QStringLiteral("秋分の日")},
        {nthMonday(year, 10, 2), QStringLiteral("スポーツの日")},
        {QDate(year, 11, 3), QStringLiteral("文化の日")},
        {QDate(year, 11, 23), QStringLiteral("勤労感謝の日")},
    };
    const auto isHoliday = [&](const QDate& d) {
        return std::any_of(days.begin(), days.end(),
                           [&](const NationalHoliday& h) { return h.date == d; });
    };
    // A weekday between two holidays is a holiday too.
    QList<NationalHoliday> extra;
    // Only the day right after each holiday is tested: it becomes a holiday when it is not one
    // already, is not a Sunday, and the day after it is a holiday. The new days are added only
    // after the loop, so isHoliday sees just the fixed list here.
    for (const NationalHoliday& h : days) {
        const QDate between = h.date.addDays(1);
        if (!isHoliday(between) && isHoliday(between.addDays(1)) &&
            between.dayOfWeek() != Qt::Sunday) {
            extra.append({between, QStringLiteral("国民の休日")});
        }
    }
    days += extra;
    // A holiday on a Sunday moves to the next day that is no holiday.
    extra.clear();
    for (const NationalHoliday& h : days) {
        // Also checks the in-between days added above. The next day skips over holidays; for
        // example, a Sunday on the 3rd of May moves past the 4th and 5th to the 6th.
        if (h.date.dayOfWeek() != Qt::Sunday)
            continue;
        QDate next = h.date.addDays(1);
        while (isHoliday(next))
            next = next.addDays(1);
        extra.append({next, QStringLiteral("振替休日")});
    }
    days += extra;
    std::sort(days.begin(), days.end(),
              [](const NationalHoliday& a, const NationalHoliday& b) { return a.date < b.date; });
    return days;
}

}  // namespace daylo
