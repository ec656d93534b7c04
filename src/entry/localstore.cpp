#include "entry/localstore.h"
#include "entry/localstore_sql.h"

#include "entry/reportsource.h"

#include "entry/entryhistory.h"

#include "entry/filemarks.h"
#include "core/clock.h"
#include "store/schema.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace daylo {

using namespace localstore;

LocalStore::LocalStore(const QString& file)
{
    open(file);
}

void LocalStore::open(const QString& file)
{
    // A pipe or a device would hang the engine's first read: it is no store.
    const QFileInfo info(file);
    if (info.exists() && !info.isFile())
        throw DbError(SQLITE_NOTADB, QStringLiteral("not a regular file: ") + file);
    // An empty file is an empty database: the office's sample rows must not enter the cache.
    if (!info.exists()) {
        QFile empty(file);
        if (!empty.open(QIODevice::WriteOnly))
            throw AppError(QCoreApplication::translate("LocalStore", "端末の保存ファイルを作れません。") + u'\n' + file);
    }
    try {
        db_.open(file);
        createTables();
    } catch (...) {
        db_.openLater(QString());  // not open: isOpen() says so, and nothing uses it
        throw;
    }
}

QString LocalStore::pathIn(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/tablet_store.db3");
}

bool LocalStore::holdsCacheOf(const QString& file, const QString& databasePath)
{
    if (!QFileInfo(file).isFile())
        return false;
    try {
        Database db(FileHome::TabletDisk);
        db.openExisting(file);
        // The header and the store's own table only: a full check of a large store would hold
        // the start-up; damage found later is an error of that read, as with any file.
        const QString path =
            db.queryFirstRow(QStringLiteral("select value from store_meta where key=?;"), 0, {kPathKey});
        const QString filled =
            db.queryFirstRow(QStringLiteral("select value from store_meta where key=?;"), 0, {kFilledKey});
        return path == databasePath + u';' && filled == u"1;";
    } catch (const std::exception&) {
        return false;  // damaged or foreign: the file dialog decides
    }
}

void LocalStore::createTables()
{
    db_.inWriteTransaction([this] {
        for (const TableDefinition& table : schemaTables()) {
            if (columnsOf(db_, QString::fromUtf16(table.name)).isEmpty())
                db_.exec(QString::fromUtf16(table.createSql));
        }
        db_.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS store_meta(key TEXT PRIMARY KEY, value)"));
        db_.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS picker_cache(key TEXT PRIMARY KEY, list TEXT)"));
        db_.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS outbox(number INTEGER PRIMARY KEY AUTOINCREMENT, "
                                "kind INTEGER NOT NULL, database_path TEXT NOT NULL, row_key INTEGER, "
                                "taking_id INTEGER)"));
        const QStringList outbox = columnsOf(db_, QStringLiteral("outbox"));
        if (!outbox.contains(QStringLiteral("maybe_id")))
            db_.exec(QStringLiteral("ALTER TABLE outbox ADD COLUMN maybe_id INTEGER"));
        // The identity of the file an action belongs to ('' when it was not known), the key
        // its entry is recorded under in that file, and whether its start is a pseudo start
        // the sender finds again under the file's lock.
        if (!outbox.contains(QStringLiteral("database_id")))
            db_.exec(QStringLiteral("ALTER TABLE outbox ADD COLUMN database_id TEXT NOT NULL DEFAULT ''"));
        if (!outbox.contains(QStringLiteral("entry_key")))
            db_.exec(QStringLiteral("ALTER TABLE outbox ADD COLUMN entry_key TEXT"));
        if (!outbox.contains(QStringLiteral("pseudo_start")))
            db_.exec(QStringLiteral("ALTER TABLE outbox ADD COLUMN pseudo_start INTEGER NOT NULL DEFAULT 0"));
        // Where a cached row sits in the shared file, for a table whose rowid is not its id.
        db_.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS shared_rowid(dialy_id INTEGER PRIMARY KEY, "
                                "shared_rowid INTEGER)"));
        // Unsent rows of another file than the cache's wait here, out of every list.
        if (columnsOf(db_, QStringLiteral("parked_rows")).isEmpty())
            db_.exec(QStringLiteral("CREATE TABLE parked_rows AS SELECT * FROM workdialy WHERE 0"));
        // A queued deletion keeps the row as shown, every column with the report table's affinity.
        if (columnsOf(db_, QStringLiteral("queued_deletion")).isEmpty())
            db_.exec(QStringLiteral("CREATE TABLE queued_deletion AS SELECT 0 AS number, * FROM workdialy WHERE 0"));
    });
}

QString LocalStore::meta(const QString& key)
{
    const QueryResult r = db_.query(QStringLiteral("select value from store_meta where key=?;"), {key});
    return r.isEmpty() ? QString() : r.value(0, 0);
}

QString LocalStore::databasePath()
{
    return meta(kPathKey);
}

QString LocalStore::databaseId()
{
    return meta(kIdKey);
}

void LocalStore::belongTo(const QString& databasePath, const QString& databaseId)
{
    // Not known now: the identity last seen at that path.
    const QString id = databaseId.isEmpty() ? meta(kIdKey + u':' + databasePath) : databaseId;
    if (this->databasePath() == databasePath && this->databaseId() == id)
        return;
    // Parked and unparked in one transaction at FULL: the rows are unsent entries.
    db_.inWriteTransaction([&] {
        for (const char16_t* table : kCachedTables)
            db_.exec(QStringLiteral("delete from ") + QString::fromUtf16(table) + u';');
        db_.exec(QStringLiteral("delete from workdialy where dialy_id>0;"));
        db_.exec(QStringLiteral("delete from shared_rowid;"));
        db_.exec(QStringLiteral("delete from picker_cache;"));
        db_.exec(QStringLiteral("insert or replace into store_meta(key, value) values(?, ?);"),
                 {kPathKey, databasePath});
        db_.exec(QStringLiteral("insert or replace into store_meta(key, value) values(?, ?);"), {kIdKey, id});
        if (!id.isEmpty())
            db_.exec(QStringLiteral("insert or replace into store_meta(key, value) values(?, ?);"),
                     {kIdKey + u':' + databasePath, id});
        db_.exec(QStringLiteral("insert or replace into store_meta(key, value) values(?, '0');"), {kFilledKey});
        // The unsent rows of other files leave the lists; this file's come back.
        const QString here = QStringLiteral("(select number from outbox o where ") + kHere + u')';
        db_.exec(QStringLiteral("insert into parked_rows select * from workdialy where dialy_id<0 and -dialy_id "
                                "not in ") + here + u';');
        db_.exec(QStringLiteral("delete from workdialy where dialy_id<0 and -dialy_id not in ") + here + u';');
        db_.exec(QStringLiteral("insert into workdialy select * from parked_rows where -dialy_id in ") +
                 here + u';');
        db_.exec(QStringLiteral("delete from parked_rows where -dialy_id in ") + here + u';');
    });
    checkpoint();
}

void LocalStore::checkpoint()
{
    // The outbox's commits into the store file itself: a lost or deleted -wal file then
    // costs none of them.
    try {
        db_.queryFirstRow(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE);"), 0);
    } catch (const std::exception&) {
        // A busy store: the next write of the outbox copies them.
    }
}

QList<LocalStore::Action> LocalStore::actions()
{
    return readActions(QString(), {});
}

std::optional<LocalStore::Action> LocalStore::action(qint64 number)
{
    const QList<Action> found = readActions(QStringLiteral("where number=?"), {number});
    return found.isEmpty() ? std::nullopt : std::optional(found.front());
}

QList<LocalStore::Action> LocalStore::readActions(const QString& where, const QVariantList& values)
{
    const QueryResult r = db_.query(QStringLiteral("select number, kind, database_path, row_key, taking_id, maybe_id, "
                                                   "database_id, entry_key, pseudo_start from outbox %1 order by number;")
                                        .arg(where),
                                    values);
    QList<Action> out;
    for (int i = 0; i < r.size(); ++i) {
        Action a;
        a.number = r.value(i, 0).toLongLong();
        a.kind = Kind(r.value(i, 1).toInt());
        a.databasePath = r.value(i, 2);
        a.rowKey = r.value(i, 3).toLongLong();
        if (!r.value(i, 4).isEmpty())
            a.takingId = r.value(i, 4).toLongLong();
        if (!r.value(i, 5).isEmpty())
            a.maybeId = r.value(i, 5).toLongLong();
        a.databaseId = r.value(i, 6);
        a.entryKey = r.value(i, 7);
        a.pseudoStart = r.value(i, 8) == u"1";
        out.append(a);
    }
    return out;
}

int LocalStore::unsentCount()
{
    // Actions for another file (the tablet was pointed elsewhere) wait for that file.
    return db_.queryFirstRow(QStringLiteral("select count(*) from outbox o where ") + kHere + u';', 0)
        .chopped(1)
        .toInt();
}

LocalStore::Elsewhere LocalStore::waitingElsewhere()
{
    const QueryResult r = db_.query(QStringLiteral("select count(*), min(database_path) from outbox o where not ") +
                                    kHere + u';');
    Elsewhere e;
    if (!r.isEmpty()) {
        e.count = r.value(0, 0).toInt();
        e.databasePath = r.value(0, 1);
    }
    return e;
}

bool LocalStore::holdsAction(qint64 number)
{
    return !db_.queryFirstRow(QStringLiteral("select 1 from outbox where number=?;"), 0, {number}).isEmpty();
}

qint64 LocalStore::addAction(Kind kind, qint64 rowKey, const QString& entryKey, bool pseudoStart)
{
    db_.exec(QStringLiteral("insert into outbox(kind, database_path, database_id, row_key, entry_key, pseudo_start) "
                            "values(?, ?, ?, ?, ?, ?);"),
             {int(kind), databasePath(), databaseId(), rowKey,
              kind == Kind::Insert ? QVariant(entryKey.isEmpty() ? newEntryKey(currentClock().today()) : entryKey)
                                   : QVariant(),
              pseudoStart ? 1 : 0});
    return db_.queryFirstRow(QStringLiteral("select last_insert_rowid();"), 0).chopped(1).toLongLong();
}

StoredEntry LocalStore::queueInsert(ReportRow row, bool atPseudoStart, std::optional<qint64> mayHaveTaken,
                                    bool stillCommitting, const QString& entryKey)
{
    return outboxWrite([&] { return queueInsertUnlocked(std::move(row), atPseudoStart, mayHaveTaken, stillCommitting, entryKey); });
}

StoredEntry LocalStore::queueInsertUnlocked(ReportRow row, bool atPseudoStart, std::optional<qint64> mayHaveTaken,
                                            bool stillCommitting, const QString& entryKey)
{
    if (atPseudoStart)
        row.start = row.end = pseudoStartOf(db_, row.user, row.date);
    const qint64 number = addAction(Kind::Insert, 0, entryKey, atPseudoStart);
    markMaybe(number, mayHaveTaken, stillCommitting);
    const qint64 cacheId = insertReportRowUnlocked(db_, row);
    db_.exec(QStringLiteral("update workdialy set dialy_id=? where dialy_id=?;"), {-number, cacheId});
    StoredEntry stored;
    stored.id = -number;
    stored.start = row.start;
    stored.day = queryDayList(db_, row.user, row.date);
    return stored;
}

qint64 LocalStore::queueRow(const StoredRow& row, std::optional<qint64> mayHaveTaken, bool stillCommitting,
                            const QString& entryKey)
{
    const qsizetype idColumn = row.columns.indexOf(QStringLiteral("dialy_id"));
    if (idColumn < 0 || row.columns.size() != row.values.size())
        throw AppError(QCoreApplication::translate("LocalStore", "削除した日報を元に戻せません。"));
    return outboxWrite([&] {
        const qint64 number = addAction(Kind::Insert, 0, entryKey, false);
        markMaybe(number, mayHaveTaken, stillCommitting);
        QVariantList values = row.values;
        values[idColumn] = -number;
        insertReportValues(db_, row.columns, values);
        return -number;
    });
}

void LocalStore::requireNotSending(qint64 number)
{
    if (!db_.queryFirstRow(QStringLiteral("select 1 from outbox where number=? and taking_id is not null;"), 0,
                           {number})
             .isEmpty())
        throw AppError(sendingMessage());
}

void LocalStore::markMaybe(qint64 number, std::optional<qint64> mayHaveTaken, bool stillCommitting)
{
    if (!mayHaveTaken)
        return;
    db_.exec(stillCommitting ? QStringLiteral("update outbox set taking_id=? where number=?;")
                             : QStringLiteral("update outbox set maybe_id=? where number=?;"),
             {*mayHaveTaken, number});
}

std::optional<StoredRow> LocalStore::take(const ShownRow& shown, bool stillCommitting)
{
    return outboxWrite([&] { return takeUnlocked(shown, stillCommitting); });
}

LocalStore::Replacement LocalStore::replace(const ShownRow& old, const ReportRow& row, std::optional<qint64> mayHaveTaken,
                                            bool stillCommitting, const QString& entryKey)
{
    // Both or neither: a correction never leaves its deletion queued without its new row.
    return outboxWrite([&] {
        Replacement r;
        r.old = takeUnlocked(old, stillCommitting);
        if (r.old)
            r.inserted = queueInsertUnlocked(row, false, mayHaveTaken, stillCommitting, entryKey);
        return r;
    });
}

std::optional<StoredRow> LocalStore::takeUnlocked(const ShownRow& shown, bool stillCommitting)
{
    const qint64 id = shown.dialyId.toLongLong();
    if (isUnsentId(id))
        requireNotSending(-id);
    std::optional<StoredRow> row = takeReportRowUnlocked(db_, shown);
    if (!row)
        return std::nullopt;
    row->sharingId = 0;
    if (isUnsentId(id)) {
        db_.exec(QStringLiteral("delete from outbox where number=?;"), {-id});
        return row;
    }
    // The deletion finds the row where the shared file keeps it (a table without a key
    // numbers its rows apart from their ids).
    const QString sharedRowid =
        db_.queryFirstRow(QStringLiteral("select shared_rowid from shared_rowid where dialy_id=?;"), 0, {id});
    const qint64 number = addAction(Kind::Deletion, sharedRowid.isEmpty() ? id : sharedRowid.chopped(1).toLongLong(), {}, false);
    if (stillCommitting)
        markTaking(number, id);
    QVariantList values{number};
    values += row->values;
    db_.exec(QStringLiteral("insert into queued_deletion values(%1);").arg(marks(values.size())), values);
    row->queuedDeletion = number;
    return row;
}

std::optional<qint64> LocalStore::cancelDeletion(const StoredRow& row)
{
    return outboxWrite([&]() -> std::optional<qint64> {
        requireNotSending(row.queuedDeletion);
        if (db_.exec(QStringLiteral("delete from outbox where number=?;"), {row.queuedDeletion}) != 1)
            return std::nullopt;
        db_.exec(QStringLiteral("delete from queued_deletion where number=?;"), {row.queuedDeletion});
        insertReportValues(db_, row.columns, row.values);
        return row.values.value(row.columns.indexOf(QStringLiteral("dialy_id"))).toLongLong();
    });
}

bool LocalStore::markTaking(qint64 number, qint64 id)
{
    const bool marked = db_.exec(QStringLiteral("update outbox set taking_id=? where number=?;"), {id, number}) == 1;
    checkpoint();
    return marked;
}

void LocalStore::dropMarksOn(qint64 id, qint64 exceptNumber)
{
    outboxWrite([&] {
        db_.exec(QStringLiteral("update outbox set taking_id=null where taking_id=? and kind=? and number<>?;"),
                 {id, int(Kind::Insert), exceptNumber});
        db_.exec(QStringLiteral("update outbox set maybe_id=null where maybe_id=? and number<>?;"),
                 {id, exceptNumber});
        return 0;
    });
}

void LocalStore::clearTaking(qint64 number)
{
    db_.exec(QStringLiteral("update outbox set taking_id=null where number=?;"), {number});
    checkpoint();
}

void LocalStore::finish(qint64 number, const QString& storedStart)
{
    outboxWrite([&] {
        // A pseudo start found again under the file's lock: the cache shows the stored one.
        if (!storedStart.isEmpty())
            db_.exec(QStringLiteral("update workdialy set starttime=?, endtime=? where dialy_id=?;"),
                     {storedStart, storedStart, -number});
        // An entry's row takes its shared id (none when it was never marked, or another
        // row of the cache holds that id already: then the file's next read brings it).
        db_.exec(QStringLiteral("update or ignore workdialy set dialy_id=(select taking_id from outbox where "
                                "number=? and kind=?) where dialy_id=? and exists (select 1 from outbox where "
                                "number=? and kind=? and taking_id is not null);"),
                 {number, int(Kind::Insert), -number, number, int(Kind::Insert)});
        db_.exec(QStringLiteral("delete from outbox where number=?;"), {number});
        db_.exec(QStringLiteral("delete from queued_deletion where number=?;"), {number});
        db_.exec(QStringLiteral("delete from workdialy where dialy_id=?;"), {-number});
        db_.exec(QStringLiteral("delete from parked_rows where dialy_id=?;"), {-number});
        return 0;
    });
}

}  // namespace daylo
