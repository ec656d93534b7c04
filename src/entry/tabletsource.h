#pragma once
// The report source of a tablet: the shared file while it can be reached and nothing waits to
// be sent, else the tablet's local store (the cache of what was read, the outbox of what the
// worker did). Every successful read of the shared file refreshes the cache. Which one serves
// is decided by what the engine reports (see meansUnreachable), never guessed.

#include "entry/localstore.h"
#include "entry/reportsource.h"

#include <QObject>

namespace daylo {

class TabletSource final : public QObject, public ReportSource {
    Q_OBJECT

public:
    TabletSource(Database& shared, LocalStore& local, QObject* parent = nullptr);

    // Serving from the tablet (the share was unreachable, or actions wait to be sent).
    bool isLocal() const { return local_; }
    void serveLocally();
    // The sender emptied the outbox and reached the file: the shared file serves again.
    void serveShared();
    int unsentCount() { return store_.unsentCount(); }
    // Whether a day list line shows a row that is not in the shared file yet.
    static bool isUnsent(const ShownRow& row) { return row.dialyId.toLongLong() < 0; }
    // Copies the pickers' tables, settings and holidays into the cache (after a start-up).
    void refreshCache();

    QueryResult dayRows(const QString& user, const QString& date) override;
    StoredTimesCheck checkTimes(const QString& user, const QString& date, const QString& start,
                                const QString& end) override;
    StoredEntry insert(const ReportRow& row, bool atPseudoStart) override;
    Taken take(const ShownRow& row, const QString& user, const QString& date) override;
    Restored restore(const StoredRow& row, const QString& user, const QString& date) override;
    std::optional<WorkChoice> lastWork(const QString& user) override;
    QList<WorkChoice> recentWork(const QString& user) override;
    std::optional<int> latestEnd(const QString& user, const QString& date) override;
    std::optional<JobDetails> jobDetails(const QString& jobNumber) override;
    QueryResult users() override;
    JobListing jobList(bool inProgressOnly) override;
    QList<PeriodRow> periodRows(const QString& user, const QString& firstDate, const QString& lastDate) override;
    QStringList workKinds(int source, const QString& user, const QString& orderId) override;
    QStringList workContents(int source, const QString& user, const QString& orderId,
                             const QString& kind) override;

signals:
    // The source changed sides, or the outbox grew or shrank.
    void stateChanged();
    // The worker touched the outbox: a good moment to try sending.
    void outboxTouched();

private:
    // Runs `shared()` on the shared file unless serving locally; an unreachable file switches
    // to the tablet and runs `local()` instead. Other errors (a busy file) are thrown.
    template <class Shared, class Local>
    auto either(Shared shared, Local local) -> decltype(local());
    void cacheQuietly(const std::function<void()>& work);
    // Runs `write` in a write transaction of the shared file, then lists the worker's day in
    // the same transaction (into the result's `day`) and keeps its rows in the cache.
    template <class Write>
    auto writeShared(const QString& user, const QString& date, Write write) -> decltype(write());
    // After an action on the tablet: the bar counts again and the courier may try.
    void noteLocalAction();
    QueryResult rawDay(Database& db, const QString& user, const QString& date);

    Database& shared_;
    LocalStore& store_;
    SharedFileSource sharedSource_;
    SharedFileSource localSource_;  // the program's queries over the cache
    bool local_ = false;
};

}  // namespace daylo
