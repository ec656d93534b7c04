#pragma once
// The report source of a tablet: the shared file while it answers and nothing waits to be
// sent, else the tablet's local store (the cache of what was read, the outbox of what the
// worker did). Every read of the shared file goes through the share's line (its own thread)
// and refreshes the cache. Which side serves is decided by what the share does (an engine
// error that means it is out of reach, or no answer within the limit), never guessed.

#include "entry/localstore.h"
#include "entry/reportsource.h"
#include "tablet/shareline.h"

#include <QObject>

namespace daylo {

class TabletSource final : public QObject, public ReportSource {
    Q_OBJECT

public:
    TabletSource(ShareLine& line, LocalStore& local, QObject* parent = nullptr);
    // A new line in place of one held by a stalled share (for another file).
    void setLine(ShareLine& line) { line_ = &line; }

    enum class Serving { Share, OutOfReach, NotAnswering, Outbox };
    // Serving from the tablet (the share failed, or actions wait to be sent).
    bool isLocal() const { return serving_ != Serving::Share; }
    Serving serving() const { return serving_; }
    void serveLocally(Serving why = Serving::Outbox);
    // The sender emptied the outbox and reached the file: the shared file serves again.
    void serveShared();
    void setDatabasePath(const QString& path);
    const QString& databasePath() const { return databasePath_; }
    int unsentCount() { return store_.unsentCount(); }
    // Copies the pickers' tables, settings and holidays into the cache (after a start-up),
    // for the file at the path as its identity says (made there when it has none).
    void refreshCache();
    // While the tablet's store holds unsent entries it cannot open, registrations and
    // deletions are refused (they would reach the file before those entries).
    void holdWrites(bool held) { writesHeld_ = held; }
    // Why the file's identity could not be made (a file the program cannot write to).
    const QString& identityProblem() const { return identityProblem_; }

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
    // How the last try on the share failed.
    struct Failure {
        Serving why = Serving::Share;
        std::shared_ptr<ShareCall> committing;  // a call that may still commit (no answer while committing)
    };
    // Runs `shared()` unless serving locally; a share out of reach or not answering switches
    // to the tablet and gives nothing (`failure` says why). Other errors (a busy file) are thrown.
    template <class Shared>
    auto onShare(Shared shared, Failure* failure = nullptr) -> std::optional<decltype(shared())>;
    template <class Shared, class Local>
    auto either(Shared shared, Local local) -> decltype(local());
    // The one way every write of report rows goes: refused while writes are held, then
    // `onTablet()` (a write that belongs on the tablet whatever the share does, when it gives
    // one), else `shared()` on the share, else `local(failure)` on the tablet.
    template <class OnTablet, class Shared, class Local>
    auto write(OnTablet onTablet, Shared shared, Local local) -> decltype(local(Failure()));
    template <class Shared, class Local>
    auto write(Shared shared, Local local) -> decltype(local(Failure()));
    // Runs a read of the program's queries on the share's thread.
    template <class Read>
    auto read(Read r);
    void cacheQuietly(const std::function<void()>& work);
    void cacheDayQuietly(const QString& user, const QString& date, const QueryResult& raw);
    // After an action on the tablet: the bar counts again and the courier may try.
    void noteLocalAction();
    // A write kept on the tablet while its commit on the share was under way ended there.
    void settle(qint64 number, bool committed);

    ShareLine* line_;
    LocalStore& store_;
    DatabaseSource cache_;  // the program's queries over the tablet's cache
    QString databasePath_;
    Serving serving_ = Serving::Share;
    QString identityProblem_;
    bool writesHeld_ = false;
};

}  // namespace daylo
