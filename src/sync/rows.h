#pragma once
// Rows of a snapshot as the engine stores them: each value in its storage class, the tables
// that go to the centre, and the exact bytes of a row ("as stored").

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace daylo::sync {

struct StoredValue {
    int type = 5;  // SQLITE_NULL
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes;  // UTF-8 text, or blob
    // Text a UTF-16 file holds that is no valid UTF-16 (a lone surrogate): `bytes` are its
    // UTF-16 code units as stored, in this machine's byte order.
    bool brokenUtf16 = false;
    // Values of a UTF-16 file are read as UTF-16, so that text it cannot hold as UTF-8 stays whole.
    static StoredValue of(sqlite3_stmt* statement, int column, bool utf16);
    static StoredValue of(sqlite3_value* value, bool utf16);
    void bind(sqlite3_stmt* statement, int index) const;
};
using StoredRow = std::vector<StoredValue>;

// The values, each with its storage class, in one byte string: per value one tag ('n' null,
// 'i' integer, 'r' real: 8 bytes big-endian; 't' UTF-8 text, 'w' text that is no valid UTF-16
// (its code units), 'b' blob: a 4-byte big-endian length and the bytes). Equal strings mean
// equal rows, type for type and byte for byte.
QByteArray encodeStored(const StoredRow& row);
StoredRow decodeStored(const QByteArray& encoded);

// A table of the file: its columns and its key (the primary key's columns, or none: then
// the row is known by its rowid).
struct TableShape {
    QString name;
    QStringList columns;
    std::vector<int> key;
    bool byRowid() const { return key.empty(); }
    bool operator==(const TableShape&) const = default;
};

// The tables that go to the centre, those the file has: the reports, users, jobs and
// settings, and the program's own tables but for its bookkeeping.
std::vector<TableShape> syncedTables(sqlite3* db, const char* schema = "main");

// Whether the database's text is stored as UTF-16.
bool storesUtf16(sqlite3* db);

// Reads one snapshot's rows.
class SnapshotReader {
public:
    explicit SnapshotReader(sqlite3* db) : db_(db), utf16_(storesUtf16(db)) {}
    // Every row of the table: fn(key values, row).
    template <class Fn>
    void forEachRow(const TableShape& table, Fn fn);
    // The row of a key, or nothing when the key is not there.
    std::optional<StoredRow> rowOf(const TableShape& table, const StoredRow& key);

private:
    sqlite3_stmt* prepare(const QString& sql);
    sqlite3* db_;
    bool utf16_;
};

QString quotedName(const QString& name);
StoredRow keyOf(const TableShape& table, const StoredRow& row, sqlite3_stmt* statement, bool utf16);

}  // namespace daylo::sync

#include <sqlite3.h>

namespace daylo::sync {

template <class Fn>
void SnapshotReader::forEachRow(const TableShape& table, Fn fn)
{
    sqlite3_stmt* statement =
        prepare(QStringLiteral("SELECT *, rowid FROM main.%1").arg(quotedName(table.name)));
    const int columns = int(table.columns.size());
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        StoredRow row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.push_back(StoredValue::of(statement, c, utf16_));
        fn(keyOf(table, row, statement, utf16_), row);
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db_));
}

}  // namespace daylo::sync
