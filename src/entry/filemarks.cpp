/*
 * Keeps two tables of the program in the shared file. daylo_file holds the file's identity, made
 * once as a UUID under a no-wait write lock. daylo_sent maps each entry key to the id its row was
 * stored under. Each reader checks that its table exists first and returns empty or nullopt
 * without creating anything, so looking never writes.
 */
#include "entry/filemarks.h"

#include "store/database.h"

#include <QScopeGuard>
#include <QUuid>

namespace daylo {

namespace {

const QString kIdentityKey = QStringLiteral("file_id");

bool hasTable(Database& db, const QString& table)
{
    return !db.queryFirstRow(QStringLiteral("select 1 from sqlite_master where type='table' and name=?;"), 0, {table})
                .isEmpty();
}

QString firstValue(Database& db, const QString& sql, const QString& param)
{
    const QString row = db.queryFirstRow(sql, 0, {param});
    // The first row comes back with one trailing separator, which chopped(1) drops; no row gives
    // an empty string.
    return row.isEmpty() ? QString() : row.chopped(1);
}

}  // namespace

QString fileIdentity(Database& shared)
{
    if (!hasTable(shared, QStringLiteral("daylo_file")))
        return {};
    return firstValue(shared, QStringLiteral("select value from daylo_file where key=?;"), kIdentityKey);
}

QString ensureFileIdentity(Database& shared)
{
    const QString known = fileIdentity(shared);
    if (!known.isEmpty())
        return known;
    // Never waiting for the office's lock: a busy file gets its identity another time.
    shared.setLockWait(false);
    // Restores lock waiting on every way out of this function, including a throw from the
    // transaction.
    const auto waitAgain = qScopeGuard([&] { shared.setLockWait(true); });
    return shared.inWriteTransaction([&] {
        shared.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS daylo_file(key TEXT PRIMARY KEY, value TEXT)"));
        // Another tablet may have made it between the look above and the lock.
        shared.exec(QStringLiteral("insert or ignore into daylo_file(key, value) values(?, ?);"),
                    {kIdentityKey, QUuid::createUuid().toString(QUuid::WithoutBraces)});
        // Reads back whatever value is stored, so when another tablet's insert came first, its
        // identity wins and the fresh UUID is dropped.
        return firstValue(shared, QStringLiteral("select value from daylo_file where key=?;"), kIdentityKey);
    });
}

QString newEntryKey(const QDate& today)
{
    // Eight digits of the day, a dash, then a UUID. Because yyyyMMdd orders like the days, the
    // string comparison in recordEntryKey can remove keys by age.
    return today.toString(QStringLiteral("yyyyMMdd")) + u'-' + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void recordEntryKey(Database& shared, const QString& key, qint64 id, const QDate& today)
{
    shared.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS daylo_sent(entry_key TEXT PRIMARY KEY, dialy_id INTEGER)"));
    // An entry unsent for more than a year is not looked for any more.
    shared.exec(QStringLiteral("delete from daylo_sent where entry_key<?;"),
                {today.addYears(-1).toString(QStringLiteral("yyyyMMdd"))});
    shared.exec(QStringLiteral("insert into daylo_sent(entry_key, dialy_id) values(?, ?);"), {key, id});
}

std::optional<qint64> storedIdOf(Database& shared, const QString& key)
{
    if (!hasTable(shared, QStringLiteral("daylo_sent")))
        return std::nullopt;
    const QString id = firstValue(shared, QStringLiteral("select dialy_id from daylo_sent where entry_key=?;"), key);
    if (id.isEmpty())
        return std::nullopt;
    return id.toLongLong();
}

}  // namespace daylo
