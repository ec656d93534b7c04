// The reads of the tablet's source: from the share while it serves (refreshing the cache),
// else from the tablet's cache; and the phrases, saved on the shared file only.

#include "tablet/tabletsource.h"
#include "tablet/tabletsource_share.h"

#include "entry/phrases.h"

#include <QCoreApplication>

namespace daylo {

using tabletsource::rawDay;

// Falls back to `local()` only when onShare gives nothing: the source already serves from the
// tablet, or this try found the share out of reach or not answering. Any other error onShare
// throws, such as a busy file, reaches the caller instead of a cached answer.
template <class Shared, class Local>
auto TabletSource::either(Shared shared, Local local) -> decltype(local())
{
    if (auto result = onShare(shared))
        return std::move(*result);
    return local();
}

// The query lambda is copied into the call because it runs on the share's thread. The
// DatabaseSource there wraps that thread's connection to the shared file, not the cache_ over the
// tablet's store.
template <class Read>
auto TabletSource::read(Read r)
{
    return line_->call([r](Database& db, ShareCall&) {
        DatabaseSource source(db);
        return r(source);
    });
}

QueryResult TabletSource::dayRows(const QString& user, const QString& date)
{
    return either(
        [&] {
            auto [day, raw] = line_->call([user, date](Database& db, ShareCall&) {
                QueryResult raw;
                // One read transaction holds both queries, so the stored rows sent to the cache
                // and the list shown describe the same state of the file.
                QueryResult day = db.inReadTransaction([&] {
                    raw = rawDay(db, user, date);
                    return queryDayList(db, user, date);
                });
                return std::make_pair(std::move(day), std::move(raw));
            });
            // Runs on the caller's side once the share's call has returned. A cache that cannot be
            // refreshed is swallowed by cacheQuietly, so the shared day is still returned.
            cacheDayQuietly(user, date, raw);
            return day;
        },
        [&] { return cache_.dayRows(user, date); });
}

StoredTimesCheck TabletSource::checkTimes(const QString& user, const QString& date, const QString& start,
                                          const QString& end)
{
    // Captures by copy ([=]) because `read` hands the lambda to the share's thread. The same holds
    // for the other one-line reads below.
    return either([&] { return read([=](DatabaseSource& s) { return s.checkTimes(user, date, start, end); }); },
                  [&] { return cache_.checkTimes(user, date, start, end); });
}

QStringList TabletSource::phrases()
{
    // The same key that savePhrases writes, so the list read offline is the last one read or saved
    // through this source.
    const QString key = QStringLiteral("phrases");
    return either(
        [&] {
            QStringList list = read([](DatabaseSource& s) { return s.phrases(); });
            cacheQuietly([&] { store_.cacheList(key, list); });
            return list;
        },
        [&] { return store_.cachedList(key); });
}

// Phrases go to the shared file only. With no share answering, the call throws AppError instead of
// queueing anything in the outbox.
void TabletSource::savePhrases(const QStringList& phrases)
{
    const std::optional<bool> saved = onShare([&] {
        return line_->call([phrases](Database& db, ShareCall& call) {
            daylo::savePhrases(db, phrases, [&] {
                if (!call.enterCommit())
                    throw ShareNotAnswering();  // given up before its commit: nothing saved
            });
            return true;
        });
    });
    // An empty optional means onShare switched the source to the tablet. A busy file instead
    // throws straight through from onShare.
    if (!saved) {
        throw AppError(QCoreApplication::translate("TabletSource",
                                                   "共有のデータベースに接続できないため、定型文を保存できません。"));
    }
    // The cache is written only after the share has saved, so the offline list never shows phrases
    // the file lacks.
    cacheQuietly([&] { store_.cacheList(QStringLiteral("phrases"), phrases); });
}

QStringList TabletSource::recentNotes(const QString& user)
{
    return either([&] { return read([=](DatabaseSource& s) { return s.recentNotes(user); }); },
                  [&] { return cache_.recentNotes(user); });
}

std::optional<WorkChoice> TabletSource::lastWork(const QString& user)
{
    return either([&] { return read([=](DatabaseSource& s) { return s.lastWork(user); }); },
                  [&] { return cache_.lastWork(user); });
}

QList<WorkChoice> TabletSource::recentWork(const QString& user)
{
    return either([&] { return read([=](DatabaseSource& s) { return s.recentWork(user); }); },
                  [&] { return cache_.recentWork(user); });
}

std::optional<int> TabletSource::latestEnd(const QString& user, const QString& date)
{
    return either([&] { return read([=](DatabaseSource& s) { return s.latestEnd(user, date); }); },
                  [&] { return cache_.latestEnd(user, date); });
}

std::optional<JobDetails> TabletSource::jobDetails(const QString& jobNumber)
{
    return either([&] { return read([=](DatabaseSource& s) { return s.jobDetails(jobNumber); }); },
                  [&] { return cache_.jobDetails(jobNumber); });
}

QueryResult TabletSource::users()
{
    return either([&] { return read([](DatabaseSource& s) { return s.users(); }); },
                  [&] { return cache_.users(); });
}

QList<PeriodRow> TabletSource::periodRows(const QString& user, const QString& firstDate, const QString& lastDate)
{
    // Offline the week shows the days the tablet holds: those looked at, and the unsent.
    return either(
        [&] { return read([=](DatabaseSource& s) { return s.periodRows(user, firstDate, lastDate); }); },
        [&] { return cache_.periodRows(user, firstDate, lastDate); });
}

JobListing TabletSource::jobList(bool inProgressOnly)
{
    return either([&] { return read([=](DatabaseSource& s) { return s.jobList(inProgressOnly); }); },
                  [&] { return cache_.jobList(inProgressOnly); });
}

QStringList TabletSource::workKinds(int source, const QString& user, const QString& orderId)
{
    // Joins the source, user and order id with the 0x1F separator so each set of arguments has its
    // own cache entry. For example, source 2, user "u1" and order "A" give kinds␟2␟u1␟A.
    const QString key = QStringLiteral("kinds\x1f%1\x1f%2\x1f%3").arg(source).arg(user, orderId);
    return either(
        [&] {
            QStringList list = read([=](DatabaseSource& s) { return s.workKinds(source, user, orderId); });
            cacheQuietly([&] { store_.cacheList(key, list); });
            return list;
        },
        [&] { return store_.cachedList(key); });
}

QStringList TabletSource::workContents(int source, const QString& user, const QString& orderId,
                                       const QString& kind)
{
    // Uses the same scheme with the kind as a fourth part. Its own "contents" prefix keeps it
    // apart from every kinds key.
    const QString key = QStringLiteral("contents\x1f%1\x1f%2\x1f%3\x1f%4").arg(source).arg(user, orderId, kind);
    return either(
        [&] {
            QStringList list =
                read([=](DatabaseSource& s) { return s.workContents(source, user, orderId, kind); });
            cacheQuietly([&] { store_.cacheList(key, list); });
            return list;
        },
        [&] { return store_.cachedList(key); });
}

}  // namespace daylo
