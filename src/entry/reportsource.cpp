/*
 * Implements ReportSource over one Database by passing each call to the matching query function.
 * Take, restore and replace each run their change and a queryDayList read in one write
 * transaction. The day list they return is read inside the lock, after the change and before the
 * commit. jobList reads customers and then the jobs matched against them inside one read
 * transaction.
 */
#include "entry/reportsource.h"

#include "entry/phrases.h"
#include "entry/reportdate.h"

namespace daylo {

QueryResult DatabaseSource::dayRows(const QString& user, const QString& date)
{
    return queryDayList(db_, user, date);
}

StoredTimesCheck DatabaseSource::checkTimes(const QString& user, const QString& date, const QString& start,
                                              const QString& end)
{
    return checkStoredTimes(db_, user, date, start, end);
}

StoredEntry DatabaseSource::insert(const ReportRow& row, bool atPseudoStart)
{
    return storeReportRow(db_, row, atPseudoStart);
}

ReportSource::Taken DatabaseSource::take(const ShownRow& row, const QString& user, const QString& date)
{
    return db_.inWriteTransaction([&] {
        Taken taken;
        taken.row = takeReportRowUnlocked(db_, row);
        // The day is listed even when nothing was taken, so the caller gets the current rows in
        // either case.
        taken.day = queryDayList(db_, user, date);
        return taken;
    });
}

ReportSource::Restored DatabaseSource::restore(const StoredRow& row, const QString& user, const QString& date)
{
    return db_.inWriteTransaction([&] {
        Restored restored;
        restored.id = restoreReportRowUnlocked(db_, row);
        restored.day = queryDayList(db_, user, date);
        return restored;
    });
}

HoursOverview readHoursAround(ReportSource& source, const QString& user, const QDate& date, bool durationMode,
                              const QStringList& holidays)
{
    // One query spans from the earliest to the latest date of the week and month together.
    // hoursAroundOf then works out both totals from the same rows. The dates are passed as
    // reportDateText, the form in which entries store work_date.
    const DateRange both = weekAndMonthAround(date);
    const QList<PeriodRow> rows = source.periodRows(user, reportDateText(both.first), reportDateText(both.last));
    return hoursAroundOf(date, rows, durationMode, holidays);
}

qint64 lastRowid(Database& db)
{
    // last_insert_rowid is kept per SQLite connection and is 0 when the connection has inserted
    // nothing yet. Call it on the same connection, right after the insert.
    return db.query(QStringLiteral("select last_insert_rowid();")).value(0, 0).toLongLong();
}

ReportSource::Replaced DatabaseSource::replace(const ShownRow& old, const ReportRow& row)
{
    return db_.inWriteTransaction([&] {
        Replaced replaced;
        replaced.old = takeReportRowUnlocked(db_, old);
        // A new row is stored only when the shown row was taken. Otherwise id and rowid stay 0 and
        // the table is unchanged.
        if (replaced.old) {
            replaced.id = insertReportRowUnlocked(db_, row);
            // This is read straight after the insert, inside the same transaction, so no other
            // insert on this connection comes between them.
            replaced.rowid = lastRowid(db_);
        }
        // This lists the new row's worker and date. When a correction changes the date, the old
        // date's day is not listed here.
        replaced.day = queryDayList(db_, row.user, row.date);
        return replaced;
    });
}

QStringList DatabaseSource::phrases()
{
    return readPhrases(db_);
}

void DatabaseSource::savePhrases(const QStringList& phrases)
{
    daylo::savePhrases(db_, phrases);
}

QStringList DatabaseSource::recentNotes(const QString& user)
{
    return recentNotesOf(db_, user);
}

std::optional<WorkChoice> DatabaseSource::lastWork(const QString& user)
{
    return lastWorkOf(db_, user);
}

QList<WorkChoice> DatabaseSource::recentWork(const QString& user)
{
    return recentWorkOf(db_, user);
}

std::optional<int> DatabaseSource::latestEnd(const QString& user, const QString& date)
{
    return latestEndOn(db_, user, date);
}

std::optional<JobDetails> DatabaseSource::jobDetails(const QString& jobNumber)
{
    return jobDetailsOf(db_, jobNumber);
}

QList<PeriodRow> DatabaseSource::periodRows(const QString& user, const QString& firstDate,
                                             const QString& lastDate)
{
    return queryPeriodRows(db_, user, firstDate, lastDate);
}

QueryResult DatabaseSource::users()
{
    return db_.query(QStringLiteral("select * from user_list order by user_id;"));
}

JobListing DatabaseSource::jobList(bool inProgressOnly)
{
    return db_.inReadTransaction([&] {
        // The jobs are read against the customers just read, both inside the same read
        // transaction.
        CustomerList customers = queryCustomers(db_);
        JobList jobs = queryJobs(db_, customers, inProgressOnly);
        return JobListing{std::move(customers), std::move(jobs)};
    });
}

QStringList DatabaseSource::workKinds(int source, const QString& user, const QString& orderId)
{
    return queryWorkKinds(db_, source, user, orderId);
}

QStringList DatabaseSource::workContents(int source, const QString& user, const QString& orderId,
                                           const QString& kind)
{
    return queryWorkContents(db_, source, user, orderId, kind);
}

}  // namespace daylo
