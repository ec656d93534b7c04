#include "tablet/tabletsource.h"
#include "tablet/tabletsource_share.h"

#include "core/clock.h"
#include "core/textfields.h"
#include "entry/filemarks.h"
#include "entry/phrases.h"
#include "store/reachability.h"

#include <QCoreApplication>

#include <mutex>

namespace daylo {

using tabletsource::rawDay;

namespace {
// Runs `write(db)` in a write transaction of the shared file, then lists the worker's day in
// the same transaction (into the result's `day`); also returns the day's stored rows for the
// cache. A call the caller gave up on before its commit rolls back.
template <class Write>
auto writeDay(Database& db, ShareCall& call, const QString& user, const QString& date, Write write)
{
    QueryResult raw;
    auto result = db.inWriteTransaction([&] {
        auto r = write();
        r.day = queryDayList(db, user, date);
        raw = rawDay(db, user, date);
        if (!call.enterCommit())
            throw ShareNotAnswering();  // kept on the tablet instead
        return r;
    });
    return std::make_pair(std::move(result), std::move(raw));
}

// What a write was about to commit: the row (or undone row) and the id it took. Written on
// the share's thread, read by the caller that gave up on it.
template <class Row>
class Committing {
public:
    void set(const Row& row, qint64 id)
    {
        std::lock_guard lock(mutex_);
        value_.emplace(row, id);
    }
    std::optional<std::pair<Row, qint64>> get()
    {
        std::lock_guard lock(mutex_);
        return value_;
    }

private:
    std::mutex mutex_;
    std::optional<std::pair<Row, qint64>> value_;
};

}  // namespace

TabletSource::TabletSource(ShareLine& line, LocalStore& local, QObject* parent)
    : QObject(parent), line_(&line), store_(local), cache_(local.db())
{
}

void TabletSource::setDatabasePath(const QString& path)
{
    databasePath_ = path;
    line_->setDatabasePath(path);
}

void TabletSource::serveLocally(Serving why)
{
    if (isLocal() && (why == Serving::Outbox || why == serving_))
        return;
    const bool wasShared = !isLocal();
    serving_ = why;
    // A dropped share can leave the connection dead: a fresh one is opened when it serves
    // again (on the line's thread, after whatever holds it).
    if (wasShared)
        line_->post([](Database& db) { db.close(); });
    emit stateChanged();
}

void TabletSource::serveShared()
{
    serving_ = Serving::Share;
    emit stateChanged();
}

void TabletSource::cacheQuietly(const std::function<void()>& work)
{
    if (!store_.isOpen())
        return;  // no store on this tablet (yet): the shared file serves alone
    try {
        work();
    } catch (const std::exception&) {
        // A cache that could not be refreshed keeps what it had: the shared file served.
    }
}

void TabletSource::cacheDayQuietly(const QString& user, const QString& date, const QueryResult& raw)
{
    cacheQuietly([&] { store_.cacheDay(user, date, raw); });
}

void TabletSource::noteLocalAction()
{
    if (!isLocal())
        return;
    emit stateChanged();
    emit outboxTouched();
}

void TabletSource::settle(qint64 number, bool committed)
{
    // Committed: the file holds it, and the action is done. Otherwise its mark stays and the
    // sender looks in the file before it sends (a failed commit may have gone through).
    if (committed) {
        cacheQuietly([&] { store_.finish(number); });
        emit stateChanged();
    }
    emit outboxTouched();
}

void TabletSource::refreshCache()
{
    if (isLocal() || !store_.isOpen())
        return;
    struct Read {
        QString identity;
        QString identityProblem;
        LocalStore::TableCopies copies;
    };
    std::optional<Read> read;
    try {
        read = onShare([&] {
            return line_->call([](Database& db, ShareCall&) {
                Read r;
                // The file's identity, made on first use: what the tablet keeps from now on
                // goes to this file alone.
                r.copies = LocalStore::readTables(db);
                try {
                    r.identity = ensureFileIdentity(db);
                } catch (const DbError& e) {
                    // Busy: the identity known for the path holds until the next look.
                    if (!meansBusy(e))
                        r.identityProblem = QString::fromUtf8(e.what());
                }
                return r;
            });
        });
    } catch (const std::exception&) {
        return;  // a busy file: the cache keeps what it had until the next time
    }
    if (!read)
        return;
    identityProblem_ = read->identityProblem;
    cacheQuietly([&] {
        store_.belongTo(databasePath_, read->identity);
        store_.cacheTables(read->copies);
    });
    emit stateChanged();
}

template <class OnTablet, class Shared, class Local>
auto TabletSource::write(OnTablet onTablet, Shared shared, Local local) -> decltype(local(Failure()))
{
    // Entries written now would reach the file before those the unusable store holds.
    if (writesHeld_)
        throw AppError(QCoreApplication::translate(
            "TabletSource", "この端末の保存ファイルに未送信の日報が残っていて、開けません。日報の順番が変わらないよう、"
                            "管理者が直すまで登録と削除はできません。"));
    if (auto done = onTablet())
        return std::move(*done);
    Failure failure;
    auto result = onShare(shared, &failure);
    if (!result)
        result = local(failure);
    noteLocalAction();
    return std::move(*result);
}

template <class Shared, class Local>
auto TabletSource::write(Shared shared, Local local) -> decltype(local(Failure()))
{
    return write([] { return std::optional<decltype(local(Failure()))>(); }, shared, local);
}

StoredEntry TabletSource::insert(const ReportRow& row, bool atPseudoStart)
{
    auto committing = std::make_shared<Committing<ReportRow>>();
    // Recorded with the row: if the commit's end is not known here, the sender finds it.
    const QDate today = currentClock().today();
    const QString key = newEntryKey(today);
    return write(
        [&] {
            auto [entry, raw] = line_->call([row, atPseudoStart, committing, key, today](Database& db, ShareCall& call) {
                return writeDay(db, call, row.user, row.date, [&] {
                    ReportRow r = row;
                    if (atPseudoStart)
                        r.start = r.end = pseudoStartOf(db, r.user, r.date);
                    StoredEntry e;
                    e.id = insertReportRowUnlocked(db, r);
                    recordEntryKey(db, key, e.id, today);
                    e.start = r.start;
                    committing->set(r, e.id);
                    return e;
                });
            });
            cacheDayQuietly(row.user, row.date, raw);
            return entry;
        },
        [&](const Failure& failure) {
            const auto c = committing->get();
            if (failure.committing && c) {
                // The share stopped answering while it committed: kept under the id it was
                // committing with, and settled when the commit's end is known.
                StoredEntry stored = store_.queueInsert(c->first, false, c->second, true, key);
                const qint64 number = -stored.id;
                failure.committing->whenEnded([this, number](bool committed) { settle(number, committed); });
                return stored;
            }
            if (failure.why == Serving::OutOfReach && c) {
                // A commit that fails as the share drops may have gone through all the same (an
                // unlock that failed after the journal was gone): the sender looks first.
                return store_.queueInsert(c->first, false, c->second, false, key);
            }
            return store_.queueInsert(row, atPseudoStart, std::nullopt, false, key);
        });
}

ReportSource::Taken TabletSource::take(const ShownRow& row, const QString& user, const QString& date)
{
    return write(
        [&] {
            auto [t, raw] = line_->call([row, user, date](Database& db, ShareCall& call) {
                return writeDay(db, call, user, date, [&] {
                    Taken t;
                    t.row = takeReportRowUnlocked(db, row);
                    return t;
                });
            });
            cacheDayQuietly(user, date, raw);
            return t;
        },
        [&](const Failure& failure) {
            Taken t;
            t.row = store_.take(row, failure.committing != nullptr);
            if (failure.committing && t.row) {
                const qint64 number = t.row->queuedDeletion;
                failure.committing->whenEnded([this, number](bool committed) { settle(number, committed); });
            }
            t.day = queryDayList(store_.db(), user, date);
            return t;
        });
}

ReportSource::Restored TabletSource::restore(const StoredRow& taken, const QString& user, const QString& date)
{
    StoredRow row = taken;
    row.queuedDeletion = 0;
    // A withdrawn unsent row never had a shared id: the shared file gives it the next one.
    if (isUnsentId(row.values.value(row.columns.indexOf(QStringLiteral("dialy_id"))).toLongLong()))
        row.sharingId = -1;
    auto committing = std::make_shared<Committing<StoredRow>>();
    const QDate today = currentClock().today();
    const QString key = newEntryKey(today);
    return write(
        [&]() -> std::optional<Restored> {
            // A deletion still queued on the tablet is taken back there, wherever the file is
            // now; one the courier made meanwhile is undone as any deletion.
            if (taken.queuedDeletion == 0)
                return std::nullopt;
            const std::optional<qint64> id = store_.cancelDeletion(taken);
            if (!id)
                return std::nullopt;
            Restored r;
            r.id = *id;
            r.day = queryDayList(store_.db(), user, date);
            emit stateChanged();
            return r;
        },
        [&] {
            auto [r, raw] = line_->call([row, user, date, committing, key, today](Database& db, ShareCall& call) {
                return writeDay(db, call, user, date, [&] {
                    Restored inner;
                    inner.id = restoreReportRowUnlocked(db, row);
                    recordEntryKey(db, key, inner.id, today);
                    committing->set(row, inner.id);
                    return inner;
                });
            });
            cacheDayQuietly(user, date, raw);
            return r;
        },
        [&](const Failure& failure) {
            const auto c = committing->get();
            Restored r;
            if (failure.committing && c) {
                r.id = store_.queueRow(row, c->second, true, key);
                const qint64 number = -r.id;
                failure.committing->whenEnded([this, number](bool committed) { settle(number, committed); });
            } else {
                const bool mayHave = failure.why == Serving::OutOfReach && c;
                r.id = store_.queueRow(row, mayHave ? std::optional(c->second) : std::nullopt, false, key);
            }
            r.day = queryDayList(store_.db(), user, date);
            return r;
        });
}

ReportSource::Replaced TabletSource::replace(const ShownRow& old, const ReportRow& row)
{
    auto committing = std::make_shared<Committing<ReportRow>>();
    // The new row's key, recorded with it: a commit that went through though it was reported
    // failed is known sent, and the row stored once.
    const QDate today = currentClock().today();
    const QString key = newEntryKey(today);
    return write(
        [&] {
            auto [r, raw] = line_->call([old, row, committing, key, today](Database& db, ShareCall& call) {
                return writeDay(db, call, row.user, row.date, [&] {
                    Replaced inner;
                    inner.old = takeReportRowUnlocked(db, old);
                    if (inner.old) {
                        inner.id = insertReportRowUnlocked(db, row);
                        inner.rowid = lastRowid(db);
                        recordEntryKey(db, key, inner.id, today);
                        committing->set(row, inner.id);
                    }
                    return inner;
                });
            });
            cacheDayQuietly(row.user, row.date, raw);
            return r;
        },
        [&](const Failure& failure) {
            // On the tablet, as a deletion and an entry do: the deletion queued first, then the
            // new row, so the sender sends them in that order.
            const auto c = committing->get();
            const bool stillCommitting = failure.committing != nullptr;
            Replaced r;
            // A share that took nothing (the row had changed) stores nothing on the tablet either.
            if (!stillCommitting || c) {
                const std::optional<qint64> maybe =
                    c && (stillCommitting || failure.why == Serving::OutOfReach) ? std::optional(c->second) : std::nullopt;
                LocalStore::Replacement local = store_.replace(old, row, maybe, stillCommitting, key);
                r.old = std::move(local.old);
                r.id = local.inserted.id;
            }
            if (r.old && stillCommitting) {
                const qint64 deletion = r.old->queuedDeletion, insert = -r.id;
                failure.committing->whenEnded([this, deletion, insert](bool committed) {
                    settle(deletion, committed);
                    settle(insert, committed);
                });
            }
            r.day = queryDayList(store_.db(), row.user, row.date);
            return r;
        });
}

}  // namespace daylo
