// The tablet's store as a cache of the shared file: its tables, days and pick lists.

#include "entry/localstore.h"
#include "entry/localstore_sql.h"

namespace daylo {

using namespace localstore;

// Reads each cached table's column names from the shared file in cid order, then all its rows with
// that many columns, so every copy follows the share's own schema and cacheTables can insert the
// rows by column name.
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
            // Each table is emptied before it is refilled, so rows deleted on the share also
            // vanish from the cache.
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
        // The filled mark is written last, inside the same write as the tables.
        db_.exec(QStringLiteral("insert or replace into store_meta(key, value) values(?, '1');"), {kFilledKey});
    });
}

// Each row of `rows` holds its rowid in the shared file as key 0, then the workdialy columns from
// key 1. The first column (key 1) is bound once more, at the end, to the test on queued_deletion's
// dialy_id.
void LocalStore::cacheDay(const QString& user, const QString& date, const QueryResult& rows)
{
    const QStringList columns = columnsOf(db_, QStringLiteral("workdialy"));
    QStringList names;
    for (const QString& c : columns)
        names << quotedIdentifier(c);
    // A row whose deletion is queued for this file stays out.
    const QString insert = QStringLiteral("insert or replace into workdialy(%1) select %2 where not exists "
                                          "(select 1 from queued_deletion q join outbox o on o.number=q.number "
                                          "where q.dialy_id IS ? and %3);")
                               .arg(names.join(u','), marks(names.size()), kHere);
    cacheWrite([&] {
        // The shared_rowid entries go before the rows they name, since their subquery finds them
        // through workdialy; in the other order they would be left behind.
        db_.exec(QStringLiteral("delete from shared_rowid where dialy_id in (select dialy_id from workdialy where "
                                "user_id=? and work_date=? and dialy_id>0);"),
                 {user, date});
        // Only positive ids are replaced, so unsent rows (negative ids) keep their place in the
        // day.
        db_.exec(QStringLiteral("delete from workdialy where user_id=? and work_date=? and dialy_id>0;"), {user, date});
        for (int r = 0; r < rows.size(); ++r) {
            QVariantList values;
            for (qsizetype c = 0; c < columns.size(); ++c)
                values << rows.key(r, int(c) + 1);
            values << rows.key(r, 1);
            // exec returns 0 when the queued deletion filtered the row out. A rowid is recorded
            // only when it differs from the id: rowid 20 with id 12 stores (12, 20), and rowid 17
            // with id 17 stores nothing.
            if (db_.exec(insert, values) == 1 && rows.key(r, 0) != rows.key(r, 1))
                db_.exec(QStringLiteral("insert or replace into shared_rowid(dialy_id, shared_rowid) values(?, ?);"),
                         {rows.key(r, 1), rows.key(r, 0)});
        }
    });
}

void LocalStore::cacheList(const QString& key, const QStringList& list)
{
    cacheWrite([&] {
        // The items are joined with the unit separator 0x1F, so {"A","B"} is stored as "A", 0x1F,
        // "B".
        db_.exec(QStringLiteral("insert or replace into picker_cache(key, list) values(?, ?);"),
                 {key, list.join(QChar(0x1F))});
    });
}

QStringList LocalStore::cachedList(const QString& key)
{
    const QueryResult r = db_.query(QStringLiteral("select list from picker_cache where key=?;"), {key});
    // An empty stored value reads back as no items, so a list holding only one empty string comes
    // back empty.
    if (r.isEmpty() || r.value(0, 0).isEmpty())
        return {};
    return r.value(0, 0).split(QChar(0x1F));
}

}  // namespace daylo
