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
    // The row and id of a commit under way: a commit that fails as the share drops may have
    // gone through all the same (an unlock that failed after the journal was gone).
    std::optional<std::pair<ReportRow, qint64>> committing;
    StoredEntry stored = either(
        [&] {
            QueryResult raw;
            StoredEntry entry = shared_.inWriteTransaction([&] {
                ReportRow r = row;
                if (atPseudoStart)
                    r.start = r.end = entryTimeText(
                        QString::number(durationStartHour(shared_, r.user, r.date)), QStringLiteral("00"));
                StoredEntry e;
                e.id = insertReportRowUnlocked(shared_, r);
                e.start = r.start;
                e.day = queryDayList(shared_, r.user, r.date);
                raw = rawDay(shared_, r.user, r.date);
                committing.emplace(r, e.id);
                return e;
            });
            committing.reset();
            cacheQuietly([&] { store_.cacheDay(row.user, row.date, raw); });
            return entry;
        },
        [&] {
            // Kept as it was committing, marked with its id: the sender sends it only when
            // the file does not hold it.
            if (committing)
                return store_.queueInsert(committing->first, false, committing->second);
            return store_.queueInsert(row, atPseudoStart);
        });
    if (local_) {
        emit stateChanged();
        emit outboxTouched();
    }
    return stored;
}

ReportSource::Taken TabletSource::take(const ShownRow& row, const QString& user, const QString& date)
{
    Taken taken = either(
        [&] {
            QueryResult raw;
            Taken t = shared_.inWriteTransaction([&] {
                Taken inner;
                inner.row = takeReportRowUnlocked(shared_, row);
                inner.day = queryDayList(shared_, user, date);
                raw = rawDay(shared_, user, date);
                return inner;
            });
            cacheQuietly([&] { store_.cacheDay(user, date, raw); });
            return t;
        },
        [&] {
            Taken t;
            t.row = store_.take(row);
            t.day = queryDayList(store_.db(), user, date);
            return t;
        });
    if (local_) {
        emit stateChanged();
        emit outboxTouched();
    }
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
    std::optional<qint64> committing;  // as in insert(): the id of a commit under way
    Restored restored = either(
        [&] {
            QueryResult raw;
            Restored r = shared_.inWriteTransaction([&] {
                Restored inner;
                inner.id = restoreReportRowUnlocked(shared_, row);
                inner.day = queryDayList(shared_, user, date);
                raw = rawDay(shared_, user, date);
                committing = inner.id;
                return inner;
            });
            committing.reset();
            cacheQuietly([&] { store_.cacheDay(user, date, raw); });
            return r;
        },
        [&] {
            Restored r;
            r.id = store_.queueRow(row, committing);
            r.day = queryDayList(store_.db(), user, date);
            return r;
        });
    if (local_) {
        emit stateChanged();
        emit outboxTouched();
    }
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
