// The session extension is declared only with these.
#define SQLITE_ENABLE_SESSION 1
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include <sqlite3.h>

#include "sync/diff.h"

#include <QScopeGuard>

#include <memory>
#include <stdexcept>

namespace daylo::sync {

namespace {

// Reports failure as a std::runtime_error carrying the connection's last message.
void check(sqlite3* db, int rc)
{
    if (rc != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// Keys of the rows to take from `main` and of those gone from it, by the session extension.
void diffKeyed(sqlite3* db, TableDiff& diff)
{
    // Decides how text values in the keys are read into StoredValue.
    const bool utf16 = storesUtf16(db);
    sqlite3_session* session = nullptr;
    // The session is created on main and attached to one table. sqlite3session_diff then records
    // the rows of the same table in the attached "last" database that differ, as if they had been
    // changed in main.
    check(db, sqlite3session_create(db, "main", &session));
    const auto deleteSession = qScopeGuard([&] { sqlite3session_delete(session); });
    const QByteArray name = diff.table.name.toUtf8();
    check(db, sqlite3session_attach(session, name.constData()));
    char* error = nullptr;
    // The error text is allocated by SQLite and may be null; in that case the connection's message
    // is used.
    if (sqlite3session_diff(session, "last", name.constData(), &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        throw std::runtime_error(message.toStdString());
    }
    int size = 0;
    void* changeset = nullptr;
    check(db, sqlite3session_changeset(session, &size, &changeset));
    // Frees the changeset on every path, including a throw while iterating.
    const auto freeChangeset = qScopeGuard([&] { sqlite3_free(changeset); });
    sqlite3_changeset_iter* it = nullptr;
    check(db, sqlite3changeset_start(&it, size, changeset));
    while (sqlite3changeset_next(it) == SQLITE_ROW) {
        const char* table = nullptr;
        int columns = 0, op = 0, indirect = 0;
        sqlite3changeset_op(it, &table, &columns, &op, &indirect);
        unsigned char* pk = nullptr;
        // The pk array flags the key columns; only those columns make up the key, in column order.
        sqlite3changeset_pk(it, &pk, &columns);
        StoredRow key;
        for (int c = 0; c < columns; ++c) {
            if (!pk[c])
                continue;
            sqlite3_value* v = nullptr;
            // An insert carries only new values. Deletes and updates carry the old ones, which
            // always include the key.
            if (op == SQLITE_INSERT)
                sqlite3changeset_new(it, c, &v);
            else
                sqlite3changeset_old(it, c, &v);
            key.push_back(StoredValue::of(v, utf16));
        }
        (op == SQLITE_DELETE ? diff.goneKeys : diff.changedKeys).push_back(std::move(key));
    }
    check(db, sqlite3changeset_finalize(it));
}

std::vector<StoredRow> rowids(sqlite3* db, const QString& sql)
{
    // Rowids are integers: the text encoding does not matter.
    sqlite3_stmt* statement = nullptr;
    // Rowids are read from the first column only.
    check(db, sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr));
    std::vector<StoredRow> keys;
    while (sqlite3_step(statement) == SQLITE_ROW)
        keys.push_back({StoredValue::of(statement, 0, false)});
    // Stepping stops at the first result that is not a row; finalize returns the error of a failed
    // step, so check reports it.
    const int rc = sqlite3_finalize(statement);
    check(db, rc);
    return keys;
}

// A table without a key, as some office files have: rows are compared by their rowid.
void diffByRowid(sqlite3* db, TableDiff& diff)
{
    const QString t = quotedName(diff.table.name);
    // A rowid appears here when its row is new in main or differs in any column. An unchanged row
    // cancels out in EXCEPT.
    diff.changedKeys = rowids(db, QStringLiteral("SELECT k FROM (SELECT rowid AS k, * FROM main.%1 "
                                                 "EXCEPT SELECT rowid, * FROM last.%1)")
                                      .arg(t));
    // Rowids in last that main no longer has.
    diff.goneKeys = rowids(db, QStringLiteral("SELECT rowid FROM last.%1 EXCEPT SELECT rowid FROM main.%1").arg(t));
}

}  // namespace

std::vector<TableDiff> diffSnapshots(const QString& newPath, const QString& lastPath)
{
    sqlite3* db = nullptr;
    // The guard below closes the handle on every path, including after a failed open.
    const int rc = sqlite3_open_v2(newPath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const auto close = qScopeGuard([&] { sqlite3_close_v2(db); });
    check(db, rc);
    sqlite3_stmt* attach = nullptr;
    check(db, sqlite3_prepare_v2(db, "ATTACH ? AS last", -1, &attach, nullptr));
    const QByteArray last = lastPath.toUtf8();
    // SQLITE_STATIC is enough because last outlives the step. A failed step is reported by
    // finalize's return code.
    sqlite3_bind_text(attach, 1, last.constData(), int(last.size()), SQLITE_STATIC);
    sqlite3_step(attach);
    check(db, sqlite3_finalize(attach));

    const std::vector<TableShape> now = syncedTables(db, "main");
    const std::vector<TableShape> before = syncedTables(db, "last");
    std::vector<TableDiff> diffs;
    for (const TableShape& table : now) {
        TableDiff diff{table, false, false, {}, {}};
        const auto old = std::find_if(before.begin(), before.end(),
                                      [&](const TableShape& t) { return t.name == table.name; });
        // A table that is new or has a changed shape is taken whole. Otherwise keyless tables are
        // compared by rowid and keyed tables through the session.
        if (old == before.end() || !(*old == table))
            diff.whole = true;
        else if (table.byRowid())
            diffByRowid(db, diff);
        else
            diffKeyed(db, diff);
        // Only tables with something to send are returned.
        if (diff.whole || !diff.changedKeys.empty() || !diff.goneKeys.empty())
            diffs.push_back(std::move(diff));
    }
    // A table gone from the file: all of its rows are gone.
    for (const TableShape& table : before) {
        if (std::none_of(now.begin(), now.end(), [&](const TableShape& t) { return t.name == table.name; }))
            diffs.push_back(TableDiff{table, true, true, {}, {}});
    }
    return diffs;
}

}  // namespace daylo::sync
