#include "entry/tabletsource.h"

#include "store/reachability.h"

namespace daylo {

TabletSource::TabletSource(Database& shared, LocalStore& local, QObject* parent)
    : QObject(parent), shared_(shared), store_(local), sharedSource_(shared), localSource_(local.db())
{
}

void TabletSource::serveLocally()
{
    if (local_)
        return;
    local_ = true;
    // A dropped share can leave the connection dead: a fresh one is opened when it serves again.
    shared_.close();
    emit stateChanged();
}

void TabletSource::serveShared()
{
    local_ = false;
    emit stateChanged();
}

template <class Shared, class Local>
auto TabletSource::either(Shared shared, Local local) -> decltype(local())
{
    if (!local_) {
        try {
            return shared();
        } catch (const DbError& e) {
            // Without a store (it could not be opened) the shared file serves alone.
            if (!meansUnreachable(e, shared_.databasePath()) || !store_.isOpen())
                throw;
            serveLocally();
        }
    }
    return local();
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

template <class Write>
auto TabletSource::writeShared(const QString& user, const QString& date, Write write) -> decltype(write())
{
    QueryResult raw;
    auto result = shared_.inWriteTransaction([&] {
        auto r = write();
        r.day = queryDayList(shared_, user, date);
        raw = rawDay(shared_, user, date);
        return r;
    });
    cacheQuietly([&] { store_.cacheDay(user, date, raw); });
    return result;
}

void TabletSource::noteLocalAction()
{
    if (!local_)
        return;
    emit stateChanged();
    emit outboxTouched();
}

QueryResult TabletSource::rawDay(Database& db, const QString& user, const QString& date)
{
    return db.query(QStringLiteral("select * from workdialy where user_id=? and work_date=? and daykind<10;"),
                    {user, date}, 1000);
}

void TabletSource::refreshCache()
{
    if (local_)
        return;
    cacheQuietly([&] {
        store_.belongTo(shared_.databasePath());
        store_.cacheTables(shared_);
    });
}

QueryResult TabletSource::dayRows(const QString& user, const QString& date)
{
    return either(
        [&] {
            if (!store_.isOpen())
                return sharedSource_.dayRows(user, date);
            QueryResult raw;
            QueryResult day = shared_.inReadTransaction([&] {
                raw = rawDay(shared_, user, date);
                return queryDayList(shared_, user, date);
            });
            cacheQuietly([&] { store_.cacheDay(user, date, raw); });
            return day;
        },
        [&] { return localSource_.dayRows(user, date); });
}

StoredTimesCheck TabletSource::checkTimes(const QString& user, const QString& date, const QString& start,
                                          const QString& end)
{
    return either([&] { return sharedSource_.checkTimes(user, date, start, end); },
                  [&] { return localSource_.checkTimes(user, date, start, end); });
}

StoredEntry TabletSource::insert(const ReportRow& row, bool atPseudoStart)
{
    // The row and id of a write that may have reached the file: a commit that fails as the
    // share drops may have gone through all the same (an unlock that failed after the
    // journal was gone).
    std::optional<std::pair<ReportRow, qint64>> committing;
    StoredEntry stored = either(
        [&] {
            StoredEntry entry = writeShared(row.user, row.date, [&] {
                ReportRow r = row;
                if (atPseudoStart)
                    r.start = r.end = entryTimeText(
                        QString::number(durationStartHour(shared_, r.user, r.date)), QStringLiteral("00"));
                StoredEntry e;
                e.id = insertReportRowUnlocked(shared_, r);
                e.start = r.start;
                committing.emplace(r, e.id);
                return e;
            });
            committing.reset();
            return entry;
        },
        [&] {
            // Kept as it was committing, marked with its id: the sender sends it only when
            // the file does not hold it.
            if (committing)
                return store_.queueInsert(committing->first, false, committing->second);
            return store_.queueInsert(row, atPseudoStart);
        });
    noteLocalAction();
    return stored;
}

ReportSource::Taken TabletSource::take(const ShownRow& row, const QString& user, const QString& date)
{
    Taken taken = either(
        [&] {
            return writeShared(user, date, [&] {
                Taken t;
                t.row = takeReportRowUnlocked(shared_, row);
                return t;
            });
        },
        [&] {
            Taken t;
            t.row = store_.take(row);
            t.day = queryDayList(store_.db(), user, date);
            return t;
        });
    noteLocalAction();
    return taken;
}

ReportSource::Restored TabletSource::restore(const StoredRow& taken, const QString& user, const QString& date)
{
    // A deletion still queued on the tablet is taken back there, wherever the file is now;
    // one the courier made meanwhile is undone as any deletion.
    if (taken.queuedDeletion != 0) {
        if (const std::optional<qint64> id = store_.cancelDeletion(taken)) {
            Restored r;
            r.id = *id;
            r.day = queryDayList(store_.db(), user, date);
            emit stateChanged();
            return r;
        }
    }
    StoredRow row = taken;
    row.queuedDeletion = 0;
    // A withdrawn unsent row never had a shared id: the shared file gives it the next one.
    if (row.values.value(row.columns.indexOf(QStringLiteral("dialy_id"))).toLongLong() < 0)
        row.sharingId = -1;
    std::optional<qint64> committing;  // as in insert(): the id of a write that may have reached the file
    Restored restored = either(
        [&] {
            Restored r = writeShared(user, date, [&] {
                Restored inner;
                inner.id = restoreReportRowUnlocked(shared_, row);
                committing = inner.id;
                return inner;
            });
            committing.reset();
            return r;
        },
        [&] {
            Restored r;
            r.id = store_.queueRow(row, committing);
            r.day = queryDayList(store_.db(), user, date);
            return r;
        });
    noteLocalAction();
    return restored;
}

std::optional<WorkChoice> TabletSource::lastWork(const QString& user)
{
    return either([&] { return sharedSource_.lastWork(user); }, [&] { return localSource_.lastWork(user); });
}

QList<WorkChoice> TabletSource::recentWork(const QString& user)
{
    return either([&] { return sharedSource_.recentWork(user); }, [&] { return localSource_.recentWork(user); });
}

std::optional<int> TabletSource::latestEnd(const QString& user, const QString& date)
{
    return either([&] { return sharedSource_.latestEnd(user, date); },
                  [&] { return localSource_.latestEnd(user, date); });
}

std::optional<JobDetails> TabletSource::jobDetails(const QString& jobNumber)
{
    return either([&] { return sharedSource_.jobDetails(jobNumber); },
                  [&] { return localSource_.jobDetails(jobNumber); });
}

QueryResult TabletSource::users()
{
    return either([&] { return sharedSource_.users(); }, [&] { return localSource_.users(); });
}

QList<PeriodRow> TabletSource::periodRows(const QString& user, const QString& firstDate, const QString& lastDate)
{
    // Offline the week shows the days the tablet holds: those looked at, and the unsent.
    return either([&] { return sharedSource_.periodRows(user, firstDate, lastDate); },
                  [&] { return localSource_.periodRows(user, firstDate, lastDate); });
}

JobListing TabletSource::jobList(bool inProgressOnly)
{
    return either([&] { return sharedSource_.jobList(inProgressOnly); },
                  [&] { return localSource_.jobList(inProgressOnly); });
}

QStringList TabletSource::workKinds(int source, const QString& user, const QString& orderId)
{
    const QString key = QStringLiteral("kinds\x1f%1\x1f%2\x1f%3").arg(source).arg(user, orderId);
    return either(
        [&] {
            QStringList list = sharedSource_.workKinds(source, user, orderId);
            cacheQuietly([&] { store_.cacheList(key, list); });
            return list;
        },
        [&] { return store_.cachedList(key); });
}

QStringList TabletSource::workContents(int source, const QString& user, const QString& orderId,
                                       const QString& kind)
{
    const QString key = QStringLiteral("contents\x1f%1\x1f%2\x1f%3\x1f%4").arg(source).arg(user, orderId, kind);
    return either(
        [&] {
            QStringList list = sharedSource_.workContents(source, user, orderId, kind);
            cacheQuietly([&] { store_.cacheList(key, list); });
            return list;
        },
        [&] { return store_.cachedList(key); });
}

}  // namespace daylo
