#pragma once
// Where the entry session reads and stores report rows and the pickers' lists. Today the
// shared file stands behind it; a local store for when the share is unreachable can stand
// behind the same interface without the pages noticing.

#include "entry/entryhistory.h"
#include "entry/pickerqueries.h"
#include "entry/registration.h"
#include "store/database.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace daylo {

class ReportSource {
public:
    virtual ~ReportSource() = default;

    // The worker's report rows of a date, as the day list shows them.
    virtual QueryResult dayRows(const QString& user, const QString& date) = 0;
    // What the stored rows say about a new start/end entry.
    virtual StoredTimesCheck checkTimes(const QString& user, const QString& date, const QString& start,
                                        const QString& end) = 0;
    // The pseudo start hour of a new duration entry.
    virtual int durationStartHour(const QString& user, const QString& date) = 0;
    // Stores a row under the next free id; returns the id.
    virtual qint64 insert(const ReportRow& row) = 0;
    // Deletes exactly the shown row and returns it as stored; nothing when it changed.
    virtual std::optional<StoredRow> take(const ShownRow& row) = 0;
    // Stores a taken row again; returns the id used.
    virtual qint64 restore(const StoredRow& row) = 0;

    virtual std::optional<WorkChoice> lastWork(const QString& user) = 0;
    virtual QList<WorkChoice> recentWork(const QString& user) = 0;
    virtual std::optional<int> latestEnd(const QString& user, const QString& date) = 0;
    virtual std::optional<JobDetails> jobDetails(const QString& jobNumber) = 0;

    // The pickers' lists.
    virtual QueryResult users() = 0;
    virtual CustomerList customers() = 0;
    virtual JobList jobs(const CustomerList& customers, bool inProgressOnly) = 0;
    virtual QStringList workKinds(int source, const QString& user, const QString& orderId) = 0;
    virtual QStringList workContents(int source, const QString& user, const QString& orderId,
                                     const QString& kind) = 0;
};

// The office's shared file, through the program's one connection.
class SharedFileSource final : public ReportSource {
public:
    explicit SharedFileSource(Database& db) : db_(db) {}

    QueryResult dayRows(const QString& user, const QString& date) override;
    StoredTimesCheck checkTimes(const QString& user, const QString& date, const QString& start,
                                const QString& end) override;
    int durationStartHour(const QString& user, const QString& date) override;
    qint64 insert(const ReportRow& row) override;
    std::optional<StoredRow> take(const ShownRow& row) override;
    qint64 restore(const StoredRow& row) override;
    std::optional<WorkChoice> lastWork(const QString& user) override;
    QList<WorkChoice> recentWork(const QString& user) override;
    std::optional<int> latestEnd(const QString& user, const QString& date) override;
    std::optional<JobDetails> jobDetails(const QString& jobNumber) override;
    QueryResult users() override;
    CustomerList customers() override;
    JobList jobs(const CustomerList& customers, bool inProgressOnly) override;
    QStringList workKinds(int source, const QString& user, const QString& orderId) override;
    QStringList workContents(int source, const QString& user, const QString& orderId,
                             const QString& kind) override;

private:
    Database& db_;
};

}  // namespace daylo
