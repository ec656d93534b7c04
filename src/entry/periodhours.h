#pragma once
// A worker's hours over a week or a month, without widgets: each day's total as the day's
// summary (本日合計) computes it, the period's total and the hours per job, largest first.

#include "entry/figures.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace daylo {

class Database;

// One stored report row as the period's totals read it.
struct PeriodRow {
    QString date;              // work_date, "yyyy/MM/dd"
    QString start, end, atime;
    QString job, jobName;      // wdata1, and the job's name (works_title1) when the job is listed
};

// The worker's report rows from `firstDate` to `lastDate` ("yyyy/MM/dd", both included),
// with their jobs' names, in one query.
QList<PeriodRow> queryPeriodRows(Database& db, const QString& user, const QString& firstDate,
                                 const QString& lastDate);

struct DateRange {
    QDate first, last;
    bool contains(const QDate& d) const { return d >= first && d <= last; }
};
// Monday to Sunday around `date`.
DateRange weekAround(const QDate& date);
// The first to the last day of `date`'s month.
DateRange monthAround(const QDate& date);

struct DayHours {
    QDate date;
    int minutes = 0;
    int entries = 0;                          // none: the day is empty
    DayKind kind = DayKind::Weekday;          // Sundays and holidays as the calendar marks them
};

struct JobHours {
    QString number, name;
    int minutes = 0;
};

struct PeriodHours {
    DateRange range;
    QList<DayHours> days;  // every day of the range, in order
    int totalMinutes = 0;
    QList<JobHours> jobs;  // largest first; equal hours by job number
    // The day of `date`; nullptr outside the range.
    const DayHours* day(const QDate& date) const;
};

// The rows of `range` (rows of other dates, or of a date text that is no date, are left out
// as the day list leaves them out), in the entry mode of the file.
PeriodHours summarizePeriod(const DateRange& range, const QList<PeriodRow>& rows, bool durationMode,
                            const QStringList& holidays);

// A job's share of the period, in whole percent (rounded half up); 0 for an empty period.
int sharePercent(int minutes, int totalMinutes);

// The week and the month around a date, read together.
struct HoursOverview {
    QDate date;
    PeriodHours week, month;
};
// The week and the month around `date` from the worker's rows of both (read in one query).
HoursOverview hoursAroundOf(const QDate& date, const QList<PeriodRow>& rows, bool durationMode,
                            const QStringList& holidays);
// The first and last day that hoursAroundOf reads.
DateRange weekAndMonthAround(const QDate& date);

}  // namespace daylo
