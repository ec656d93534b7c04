#pragma once
// Where the entry session reads and stores report rows and the pickers' lists. Today the
// shared file stands behind it; a local store for when the share is unreachable can stand
// behind the same interface without the pages noticing.

#include "entry/entryhistory.h"
#include "entry/periodhours.h"
#include "entry/pickerqueries.h"
#include "entry/registration.h"
#include "store/database.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace daylo {

// The job list and the customers it names.
struct JobListing {
    CustomerList customers;
    JobList jobs;
};

class ReportSource {
public:
    virtual ~ReportSource() = default;

    // The worker's report rows of a date, as the day list shows them.
    virtual QueryResult dayRows(const QString& user, const QString& date) = 0;
    // What the stored rows say about a new start/end entry.
    virtual StoredTimesCheck checkTimes(const QString& user, const QString& date, const QString& start,
                                        const QString& end) = 0;
    // Each write also lists a worker's day (as dayRows() does) before it commits: under the
    // lock it holds already, the list costs no round trips of its own.
    // Stores a row under the next free id (a duration entry at its pseudo start hour, found
    // under the lock) and lists the row's day.
    virtual StoredEntry insert(const ReportRow& row, bool atPseudoStart) = 0;
    struct Taken {
        std::optional<StoredRow> row;  // nothing when the shown row changed or is gone
        QueryResult day;
    };
    // Deletes exactly the shown row and returns it as stored, with the day of `user` and `date`.
    virtual Taken take(const ShownRow& row, const QString& user, const QString& date) = 0;
    struct Restored {
        qint64 id = 0;
        QueryResult day;
    };
    // Stores a taken row again; returns the id used, with the day of `user` and `date`.
    virtual Restored restore(const StoredRow& row, const QString& user, const QString& date) = 0;
    struct Replaced {
        std::optional<StoredRow> old;  // nothing when the shown row changed or is gone: nothing stored
        qint64 id = 0;                 // the new row's
        qint64 rowid = 0;              // the new row's place in the table, 0 when not known
        QueryResult day;
    };
    // Deletes exactly the shown row (as take) and stores `row` in its place, in one write;
    // lists the day of `row`.
    virtual Replaced replace(const ShownRow& old, const ReportRow& row) = 0;

    // The notes' phrases (read from the tablet's cache when the share is out of reach), and
    // their save (on the shared file only).
    virtual QStringList phrases() = 0;
    virtual void savePhrases(const QStringList& phrases) = 0;
    // The worker's last five different notes.
    virtual QStringList recentNotes(const QString& user) = 0;
    virtual std::optional<WorkChoice> lastWork(const QString& user) = 0;
    virtual QList<WorkChoice> recentWork(const QString& user) = 0;
    virtual std::optional<int> latestEnd(const QString& user, const QString& date) = 0;
    virtual std::optional<JobDetails> jobDetails(const QString& jobNumber) = 0;
    // The worker's report rows from one date to another (both included), in one query.
    virtual QList<PeriodRow> periodRows(const QString& user, const QString& firstDate, const QString& lastDate) = 0;

    // The pickers' lists.
    virtual QueryResult users() = 0;
    // The customers and the jobs of the job list, read together (one round of locks).
    virtual JobListing jobList(bool inProgressOnly) = 0;
    virtual QStringList workKinds(int source, const QString& user, const QString& orderId) = 0;
    virtual QStringList workContents(int source, const QString& user, const QString& orderId,
                                     const QString& kind) = 0;
};

// A report row kept on the tablet until it is sent has a negative id (minus its action's
// number in the outbox); the shared file's ids are never negative.
inline bool isUnsentId(qint64 dialyId)
{
    return dialyId < 0;
}

// Reads the worker's rows of the week and the month around `date` in one query through `source`.
HoursOverview readHoursAround(ReportSource& source, const QString& user, const QDate& date, bool durationMode,
                              const QStringList& holidays);

// The rowid of the row inserted last on the connection.
qint64 lastRowid(Database& db);

// The program's queries over one database: the office's shared file, or the tablet's cache
// of it (the same tables).
class DatabaseSource final : public ReportSource {
public:
    explicit DatabaseSource(Database& db) : db_(db) {}

    QueryResult dayRows(const QString& user, const QString& date) override;
    StoredTimesCheck checkTimes(const QString& user, const QString& date, const QString& start,
                                const QString& end) override;
    StoredEntry insert(const ReportRow& row, bool atPseudoStart) override;
    Taken take(const ShownRow& row, const QString& user, const QString& date) override;
    Restored restore(const StoredRow& row, const QString& user, const QString& date) override;
    Replaced replace(const ShownRow& old, const ReportRow& row) override;
    QStringList phrases() override;
    void savePhrases(const QStringList& phrases) override;
    QStringList recentNotes(const QString& user) override;
    std::optional<WorkChoice> lastWork(const QString& user) override;
    QList<WorkChoice> recentWork(const QString& user) override;
    std::optional<int> latestEnd(const QString& user, const QString& date) override;
    std::optional<JobDetails> jobDetails(const QString& jobNumber) override;
    QList<PeriodRow> periodRows(const QString& user, const QString& firstDate, const QString& lastDate) override;
    QueryResult users() override;
    JobListing jobList(bool inProgressOnly) override;
    QStringList workKinds(int source, const QString& user, const QString& orderId) override;
    QStringList workContents(int source, const QString& user, const QString& orderId,
                             const QString& kind) override;

private:
    Database& db_;
};

}  // namespace daylo
