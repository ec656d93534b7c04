/*
 * Turns a worker's stored report rows into minute totals per day, per period and per job.
 * queryPeriodRows reads the rows for a date range in one query, and summarizePeriod files each row
 * under its day and under its job. hoursAroundOf runs that summary twice over the same rows, once
 * for the week and once for the month, and weekAndMonthAround gives the span covering both so that
 * one query can feed it. Each row's minutes come from summarizeDay, the routine that totals a day,
 * so job totals and day totals count a row the same way.
 */
#include "entry/periodhours.h"

#include "entry/daysummary.h"
#include "entry/reportdate.h"
#include "store/database.h"

#include <QHash>

#include <algorithm>

namespace daylo {

QList<PeriodRow> queryPeriodRows(Database& db, const QString& user, const QString& firstDate,
                                 const QString& lastDate)
{
    // The (user_id, work_date) index answers the range; the job's name by its primary key.
    const QueryResult result = db.query(
        QStringLiteral("select workdialy.work_date, workdialy.starttime, workdialy.endtime, workdialy.atime, "
                       "workdialy.wdata1, project.works_title1 from workdialy left join project on "
                       "workdialy.wdata1=project.project_number where workdialy.user_id=? and "
                       "workdialy.work_date>=? and workdialy.work_date<=? and workdialy.daykind<10;"),
        {user, firstDate, lastDate});
    QList<PeriodRow> rows;
    rows.reserve(result.size());
    for (int r = 0; r < result.size(); ++r) {
        // Columns are taken by their position in the select list: date, start, end, atime, job
        // number, job name; the left join leaves the name null when no project matches.
        rows.append({result.value(r, 0), result.value(r, 1), result.value(r, 2), result.value(r, 3),
                     result.value(r, 4), result.value(r, 5)});
    }
    return rows;
}

DateRange weekAround(const QDate& date)
{
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so a Wednesday goes back 2 days and a Sunday
    // goes back 6.
    const QDate monday = date.addDays(1 - date.dayOfWeek());
    return {monday, monday.addDays(6)};
}

DateRange monthAround(const QDate& date)
{
    const QDate first(date.year(), date.month(), 1);
    // The last day is the first plus the month's length less one; for a 28-day February that is
    // the 1st plus 27 days.
    return {first, first.addDays(first.daysInMonth() - 1)};
}

const DayHours* PeriodHours::day(const QDate& date) const
{
    if (!range.contains(date))
        return nullptr;
    // The index is the day's offset from the first day; days may be shorter than the range, as in
    // a default PeriodHours, so the size is checked too.
    const qint64 i = range.first.daysTo(date);
    return i < days.size() ? &days[i] : nullptr;
}

PeriodHours summarizePeriod(const DateRange& range, const QList<PeriodRow>& rows, bool durationMode,
                            const QStringList& holidays)
{
    PeriodHours period;
    period.range = range;
    const qint64 dayCount = range.first.daysTo(range.last) + 1;
    // A range whose last day comes before its first gives a count of zero or less, which is
    // clamped to an empty list, so no day is summarized.
    QList<QList<ListedTimes>> byDay(qMax<qint64>(0, dayCount));
    QHash<QString, qsizetype> jobIndex;
    for (const PeriodRow& row : rows) {
        // Only a date text the day list would match: the same text its report date gives.
        const QDate date = QDate::fromString(row.date, QStringLiteral("yyyy/MM/dd"));
        // A row is skipped when its date falls outside the range or its text differs from what
        // reportDateText gives for the parsed date.
        if (!range.contains(date) || reportDateText(date) != row.date)
            continue;
        const ListedTimes times{row.start, row.end, row.atime};
        byDay[range.first.daysTo(date)].append(times);
        // One entry's time, exactly as the day's total counts it.
        const int minutes = summarizeDay({times}, durationMode).totalMinutes;
        // Jobs keep the order in which they first appear; the hash maps a job number to its
        // position in period.jobs, so each number, an empty one included, gets a single entry.
        auto found = jobIndex.constFind(row.job);
        if (found == jobIndex.constEnd()) {
            found = jobIndex.insert(row.job, period.jobs.size());
            period.jobs.append({row.job, row.jobName, 0});
        }
        period.jobs[*found].minutes += minutes;
    }
    // Every day of the range gets an entry in order, even a day with no rows, so day() can index
    // by offset.
    for (qsizetype i = 0; i < byDay.size(); ++i) {
        const DaySummary summary = summarizeDay(byDay[i], durationMode);
        const QDate date = range.first.addDays(i);
        period.days.append({date, summary.totalMinutes, summary.count, dayKindOf(date, holidays)});
        period.totalMinutes += summary.totalMinutes;
    }
    // Equal minutes are ordered by job number, so two jobs of 90 minutes list "A1" before "B2".
    std::stable_sort(period.jobs.begin(), period.jobs.end(), [](const JobHours& a, const JobHours& b) {
        return a.minutes != b.minutes ? a.minutes > b.minutes : a.number < b.number;
    });
    return period;
}

int sharePercent(int minutes, int totalMinutes)
{
    if (totalMinutes <= 0)
        return 0;
    // Adding totalMinutes before the division rounds half up: 1 minute of 8 is (200+8)/16 = 13 for
    // 12.5%, and 1 of 3 is 203/6 = 33; the 64-bit product keeps minutes*200 from overflowing.
    return int((qint64(minutes) * 200 + totalMinutes) / (2 * qint64(totalMinutes)));
}

DateRange weekAndMonthAround(const QDate& date)
{
    const DateRange week = weekAround(date), month = monthAround(date);
    // A month can start or end mid-week, so the week may reach outside the month; the union of the
    // two ranges is read.
    return {std::min(week.first, month.first), std::max(week.last, month.last)};
}

HoursOverview hoursAroundOf(const QDate& date, const QList<PeriodRow>& rows, bool durationMode,
                            const QStringList& holidays)
{
    return {date, summarizePeriod(weekAround(date), rows, durationMode, holidays),
            summarizePeriod(monthAround(date), rows, durationMode, holidays)};
}

}  // namespace daylo
