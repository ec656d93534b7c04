#include "entry/reportsource.h"

namespace daylo {

QueryResult SharedFileSource::dayRows(const QString& user, const QString& date)
{
    return queryDayList(db_, user, date);
}

StoredTimesCheck SharedFileSource::checkTimes(const QString& user, const QString& date, const QString& start,
                                              const QString& end)
{
    return checkStoredTimes(db_, user, date, start, end);
}

int SharedFileSource::durationStartHour(const QString& user, const QString& date)
{
    return daylo::durationStartHour(db_, user, date);
}

qint64 SharedFileSource::insert(const ReportRow& row)
{
    return insertReportRow(db_, row);
}

std::optional<StoredRow> SharedFileSource::take(const ShownRow& row)
{
    return takeReportRow(db_, row);
}

qint64 SharedFileSource::restore(const StoredRow& row)
{
    return restoreReportRow(db_, row);
}

std::optional<WorkChoice> SharedFileSource::lastWork(const QString& user)
{
    return lastWorkOf(db_, user);
}

QList<WorkChoice> SharedFileSource::recentWork(const QString& user)
{
    return recentWorkOf(db_, user);
}

std::optional<int> SharedFileSource::latestEnd(const QString& user, const QString& date)
{
    return latestEndOn(db_, user, date);
}

std::optional<JobDetails> SharedFileSource::jobDetails(const QString& jobNumber)
{
    return jobDetailsOf(db_, jobNumber);
}

QueryResult SharedFileSource::users()
{
    return db_.query(QStringLiteral("select * from user_list order by user_id;"));
}

CustomerList SharedFileSource::customers()
{
    return queryCustomers(db_);
}

JobList SharedFileSource::jobs(const CustomerList& customers, bool inProgressOnly)
{
    return queryJobs(db_, customers, inProgressOnly);
}

QStringList SharedFileSource::workKinds(int source, const QString& user, const QString& orderId)
{
    return queryWorkKinds(db_, source, user, orderId);
}

QStringList SharedFileSource::workContents(int source, const QString& user, const QString& orderId,
                                           const QString& kind)
{
    return queryWorkContents(db_, source, user, orderId, kind);
}

}  // namespace daylo
