#include "entry/localstore.h"

#include "entry/reportsource.h"

#include "entry/entryhistory.h"

#include "store/schema.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace daylo {

namespace {

// The tables the window reads besides the report rows; picker lists of the report rows are
// kept as they were listed (cacheList), since their queries scan every report row.
const char16_t* const kCachedTables[] = {u"user_list", u"project", u"customer", u"text_conf", u"holiday"};

const QString kPathKey = QStringLiteral("database_path");
const QString kFilledKey = QStringLiteral("filled");

QString marks(qsizetype count)
{
    QStringList m;
    for (qsizetype i = 0; i < count; ++i)
        m << QStringLiteral("?");
    return m.join(u',');
}

QStringList columnsOf(Database& db, const QString& table)
{
    const QueryResult names =
        db.query(QStringLiteral("select name from pragma_table_info(?) order by cid;"), {table});
    QStringList out;
    for (int r = 0; r < names.size(); ++r)
        out << names.value(r, 0);
    return out;
}

QString sendingMessage()
{
    return QCoreApplication::translate("LocalStore",
                                       "この日報は今、共有のデータベースへ送信中です。しばらく待ってから、もう一度操作してください。");
}

}  // namespace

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

template <class Work>
void LocalStore::cacheWrite(Work work)
{
    db_.exec(QStringLiteral("PRAGMA synchronous = NORMAL;"));
    try {
        db_.inWriteTransaction(work);
    } catch (...) {
        db_.exec(QStringLiteral("PRAGMA synchronous = FULL;"));
        throw;
    }
    db_.exec(QStringLiteral("PRAGMA synchronous = FULL;"));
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
        if (!columnsOf(db_, QStringLiteral("outbox")).contains(QStringLiteral("maybe_id")))
            db_.exec(QStringLiteral("ALTER TABLE outbox ADD COLUMN maybe_id INTEGER"));
        // A queued deletion keeps the row as shown, every column with the report table's affinity.
        if (columnsOf(db_, QStringLiteral("queued_deletion")).isEmpty())
            db_.exec(QStringLiteral("CREATE TABLE queued_deletion AS SELECT 0 AS number, * FROM workdialy WHERE 0"));
    });
}

QString LocalStore::databasePath()
{
    const QueryResult r = db_.query(QStringLiteral("select value from store_meta where key=?;"), {kPathKey});
    return r.isEmpty() ? QString() : r.value(0, 0);
}

void LocalStore::belongTo(const QString& databasePath)
{
    if (this->databasePath() == databasePath)
        return;
    cacheWrite([&] {
        for (const char16_t* table : kCachedTables)
            db_.exec(QStringLiteral("delete from ") + QString::fromUtf16(table) + u';');
        db_.exec(QStringLiteral("delete from workdialy where dialy_id>0;"));
        db_.exec(QStringLiteral("delete from picker_cache;"));
        db_.exec(QStringLiteral("insert or replace into store_meta(key, value) values(?, ?);"),
                 {kPathKey, databasePath});
        db_.exec(QStringLiteral("insert or replace into store_meta(key, value) values(?, '0');"), {kFilledKey});
    });
}

LocalStore::TableCopies LocalStore::readTables(Database& shared)
{
    // One read transaction on the share: one round of locks.
    return shared.inReadTransaction([&] {
        TableCopies out;
        for (const char16_t* name : kCachedTables) {
            TableCopy copy{QString::fromUtf16(name), columnsOf(shared, QString::fromUtf16(name)), {}};
            copy.rows = shared.query(QStringLiteral("select * from ") + quotedIdentifier(copy.table) + u';', {},
                                     int(copy.columns.size()));
            out.append(std::move(copy));
        }
        return out;
    });
}

void LocalStore::cacheTables(const TableCopies& copies)
{
    cacheWrite([&] {
        for (const TableCopy& copy : copies) {
            QStringList names;
            for (const QString& c : copy.columns)
                names << quotedIdentifier(c);
            db_.exec(QStringLiteral("delete from ") + quotedIdentifier(copy.table) + u';');
            const QString insert = QStringLiteral("insert into %1(%2) values(%3);")
                                       .arg(quotedIdentifier(copy.table), names.join(u','), marks(names.size()));
            for (int r = 0; r < copy.rows.size(); ++r) {
                QVariantList values;
                for (qsizetype c = 0; c < copy.columns.size(); ++c)
                    values << copy.rows.key(r, int(c));
                db_.exec(insert, values);
            }
        }
        db_.exec(QStringLiteral("insert or replace into store_meta(key, value) values(?, '1');"), {kFilledKey});
    });
}

void LocalStore::cacheDay(const QString& user, const QString& date, const QueryResult& rows)
{
    const QStringList columns = columnsOf(db_, QStringLiteral("workdialy"));
    QStringList names;
    for (const QString& c : columns)
        names << quotedIdentifier(c);
    const QString insert = QStringLiteral("insert or replace into workdialy(%1) select %2 where not exists "
                                          "(select 1 from queued_deletion where dialy_id IS ?);")
                               .arg(names.join(u','), marks(names.size()));
    cacheWrite([&] {
        db_.exec(QStringLiteral("delete from workdialy where user_id=? and work_date=? and dialy_id>0;"), {user, date});
        for (int r = 0; r < rows.size(); ++r) {
            QVariantList values;
            for (qsizetype c = 0; c < columns.size(); ++c)
                values << rows.key(r, int(c));
            values << rows.key(r, 0);
            db_.exec(insert, values);
        }
    });
}

void LocalStore::cacheList(const QString& key, const QStringList& list)
{
    cacheWrite([&] {
        db_.exec(QStringLiteral("insert or replace into picker_cache(key, list) values(?, ?);"),
                 {key, list.join(QChar(0x1F))});
    });
}

QStringList LocalStore::cachedList(const QString& key)
{
    const QueryResult r = db_.query(QStringLiteral("select list from picker_cache where key=?;"), {key});
    if (r.isEmpty() || r.value(0, 0).isEmpty())
        return {};
    return r.value(0, 0).split(QChar(0x1F));
}

QList<LocalStore::Action> LocalStore::actions()
{
    const QueryResult r = db_.query(QStringLiteral("select number, kind, database_path, row_key, taking_id, maybe_id "
                                                   "from outbox order by number;"));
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
        out.append(a);
    }
    return out;
}

int LocalStore::unsentCount()
{
    // Actions for another file (the tablet was pointed elsewhere) wait for that file.
    return db_.queryFirstRow(QStringLiteral("select count(*) from outbox where database_path=(select value "
                                            "from store_meta where key=?);"),
                             0, {kPathKey})
        .chopped(1)
        .toInt();
}

bool LocalStore::holdsAction(qint64 number)
{
    return !db_.queryFirstRow(QStringLiteral("select 1 from outbox where number=?;"), 0, {number}).isEmpty();
}

qint64 LocalStore::addAction(Kind kind, qint64 rowKey)
{
    db_.exec(QStringLiteral("insert into outbox(kind, database_path, row_key) values(?, ?, ?);"),
             {int(kind), databasePath(), rowKey});
    return db_.queryFirstRow(QStringLiteral("select last_insert_rowid();"), 0).chopped(1).toLongLong();
}

StoredEntry LocalStore::queueInsert(ReportRow row, bool atPseudoStart, std::optional<qint64> mayHaveTaken,
                                    bool stillCommitting)
{
    return db_.inWriteTransaction([&] {
        if (atPseudoStart)
            row.start = row.end = entryTimeText(QString::number(durationStartHour(db_, row.user, row.date)),
                                                QStringLiteral("00"));
        const qint64 number = addAction(Kind::Insert, 0);
        markMaybe(number, mayHaveTaken, stillCommitting);
        const qint64 cacheId = insertReportRowUnlocked(db_, row);
        db_.exec(QStringLiteral("update workdialy set dialy_id=? where dialy_id=?;"), {-number, cacheId});
        StoredEntry stored;
        stored.id = -number;
        stored.start = row.start;
        stored.day = queryDayList(db_, row.user, row.date);
        return stored;
    });
}

qint64 LocalStore::queueRow(const StoredRow& row, std::optional<qint64> mayHaveTaken, bool stillCommitting)
{
    const qsizetype idColumn = row.columns.indexOf(QStringLiteral("dialy_id"));
    if (idColumn < 0 || row.columns.size() != row.values.size())
        throw AppError(QCoreApplication::translate("LocalStore", "削除した日報を元に戻せません。"));
    return db_.inWriteTransaction([&] {
        const qint64 number = addAction(Kind::Insert, 0);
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
    return db_.inWriteTransaction([&]() -> std::optional<StoredRow> {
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
        const qint64 number = addAction(Kind::Deletion, id);
        if (stillCommitting)
            markTaking(number, id);
        QVariantList values{number};
        values += row->values;
        db_.exec(QStringLiteral("insert into queued_deletion values(%1);").arg(marks(values.size())), values);
        row->queuedDeletion = number;
        return row;
    });
}

std::optional<qint64> LocalStore::cancelDeletion(const StoredRow& row)
{
    return db_.inWriteTransaction([&]() -> std::optional<qint64> {
        requireNotSending(row.queuedDeletion);
        if (db_.exec(QStringLiteral("delete from outbox where number=?;"), {row.queuedDeletion}) != 1)
            return std::nullopt;
        db_.exec(QStringLiteral("delete from queued_deletion where number=?;"), {row.queuedDeletion});
        insertReportValues(db_, row.columns, row.values);
        return row.values.value(row.columns.indexOf(QStringLiteral("dialy_id"))).toLongLong();
    });
}

StoredRow LocalStore::unsentRow(qint64 number)
{
    StoredRow row;
    row.columns = columnsOf(db_, QStringLiteral("workdialy"));
    row.values = db_.queryStoredRow(QStringLiteral("select * from workdialy where dialy_id=?;"), {-number});
    return row;
}

StoredRow LocalStore::queuedRow(qint64 number)
{
    StoredRow row;
    row.columns = columnsOf(db_, QStringLiteral("workdialy"));
    row.values = db_.queryStoredRow(QStringLiteral("select * from queued_deletion where number=?;"), {number});
    if (!row.values.isEmpty())
        row.values.removeFirst();
    row.queuedDeletion = number;
    return row;
}

bool LocalStore::markTaking(qint64 number, qint64 id)
{
    return db_.exec(QStringLiteral("update outbox set taking_id=? where number=?;"), {id, number}) == 1;
}

void LocalStore::dropMarksOn(qint64 id, qint64 exceptNumber)
{
    db_.exec(QStringLiteral("update outbox set taking_id=null where taking_id=? and kind=? and number<>?;"),
             {id, int(Kind::Insert), exceptNumber});
    db_.exec(QStringLiteral("update outbox set maybe_id=null where maybe_id=? and number<>?;"), {id, exceptNumber});
}

void LocalStore::clearTaking(qint64 number)
{
    db_.exec(QStringLiteral("update outbox set taking_id=null where number=?;"), {number});
}

void LocalStore::finish(qint64 number)
{
    db_.inWriteTransaction([&] {
        // An entry's row takes its shared id (none when it was never marked, or another
        // row of the cache holds that id already: then the file's next read brings it).
        db_.exec(QStringLiteral("update or ignore workdialy set dialy_id=(select taking_id from outbox where "
                                "number=? and kind=?) where dialy_id=? and exists (select 1 from outbox where "
                                "number=? and kind=? and taking_id is not null);"),
                 {number, int(Kind::Insert), -number, number, int(Kind::Insert)});
        db_.exec(QStringLiteral("delete from outbox where number=?;"), {number});
        db_.exec(QStringLiteral("delete from queued_deletion where number=?;"), {number});
        db_.exec(QStringLiteral("delete from workdialy where dialy_id=?;"), {-number});
    });
}

}  // namespace daylo
