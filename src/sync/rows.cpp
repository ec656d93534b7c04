/*
 * Reads SQLite rows into typed values that keep their exact bytes, and gives them a compact tagged
 * binary encoding with its inverse. Text in a UTF-16 database is converted to UTF-8 when it is
 * valid. Otherwise, its raw units are kept and flagged, so binding can put back exactly what was
 * stored. `syncedTables` chooses the tables to sync and the order of their primary key columns.
 * `keyOf` and `SnapshotReader::rowOf` then use that order to identify and fetch rows, by rowid
 * when a table has no key.
 */
#include "sync/rows.h"

#include <QtEndian>

#include <cstring>
#include <stdexcept>

namespace daylo::sync {

namespace {

// A high surrogate immediately followed by a low one is a pair and is skipped together. Any other
// surrogate is invalid: a lone low one, or a high one at the end or before a non-low unit. So D800
// DC00 passes, and DC00 alone fails.
bool validUtf16(const char16_t* text, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i) {
        if (QChar::isHighSurrogate(text[i]) && i + 1 < size && QChar::isLowSurrogate(text[i + 1]))
            ++i;
        else if (QChar::isSurrogate(text[i]))
            return false;
    }
    return true;
}

// Sizes are in bytes, so the UTF-16 unit count is half of it. Invalid UTF-16 keeps its raw bytes
// with `brokenUtf16` set, so the value is not changed by a lossy conversion.
void takeText(StoredValue& v, const void* utf8, int utf8Size, const void* utf16, int utf16Size)
{
    if (!utf16) {
        v.bytes = QByteArray(static_cast<const char*>(utf8), utf8Size);
        return;
    }
    const auto* units = static_cast<const char16_t*>(utf16);
    if (validUtf16(units, utf16Size / 2)) {
        v.bytes = QStringView(units, utf16Size / 2).toUtf8();
    } else {
        v.brokenUtf16 = true;
        v.bytes = QByteArray(static_cast<const char*>(utf16), utf16Size);
    }
}

}  // namespace

bool storesUtf16(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    bool utf16 = false;
    if (sqlite3_prepare_v2(db, "PRAGMA encoding", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        utf16 = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))).startsWith("UTF-16");
    sqlite3_finalize(statement);
    return utf16;
}

// Reads a column by its storage class. For a UTF-16 file, it reads the 16-bit form so that invalid
// sequences can be detected. The text is fetched before its byte count, as SQLite requires after a
// conversion. A NULL column sets only the type.
StoredValue StoredValue::of(sqlite3_stmt* statement, int column, bool utf16)
{
    StoredValue v;
    v.type = sqlite3_column_type(statement, column);
    if (v.type == SQLITE_INTEGER) {
        v.integer = sqlite3_column_int64(statement, column);
    } else if (v.type == SQLITE_FLOAT) {
        v.real = sqlite3_column_double(statement, column);
    } else if (v.type == SQLITE_TEXT && utf16) {
        const void* text = sqlite3_column_text16(statement, column);
        takeText(v, nullptr, 0, text, sqlite3_column_bytes16(statement, column));
    } else if (v.type == SQLITE_TEXT) {
        const void* text = sqlite3_column_text(statement, column);
        takeText(v, text, sqlite3_column_bytes(statement, column), nullptr, 0);
    } else if (v.type == SQLITE_BLOB) {
        v.bytes = QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                             sqlite3_column_bytes(statement, column));
    }
    return v;
}

// A null value pointer gives a default-constructed value, as the changeset side may lack one.
StoredValue StoredValue::of(sqlite3_value* value, bool utf16)
{
    StoredValue v;
    if (!value)
        return v;
    v.type = sqlite3_value_type(value);
    if (v.type == SQLITE_INTEGER) {
        v.integer = sqlite3_value_int64(value);
    } else if (v.type == SQLITE_FLOAT) {
        v.real = sqlite3_value_double(value);
    } else if (v.type == SQLITE_TEXT && utf16) {
        const void* text = sqlite3_value_text16(value);
        takeText(v, nullptr, 0, text, sqlite3_value_bytes16(value));
    } else if (v.type == SQLITE_TEXT) {
        const void* text = sqlite3_value_text(value);
        takeText(v, text, sqlite3_value_bytes(value), nullptr, 0);
    } else if (v.type == SQLITE_BLOB) {
        v.bytes = QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value));
    }
    return v;
}

// `SQLITE_TRANSIENT` makes SQLite copy the bytes, so the statement does not depend on this value's
// lifetime. Broken UTF-16 is bound as 16-bit text, which puts back its original units.
void StoredValue::bind(sqlite3_stmt* statement, int index) const
{
    switch (type) {
    case SQLITE_INTEGER:
        sqlite3_bind_int64(statement, index, integer);
        break;
    case SQLITE_FLOAT:
        sqlite3_bind_double(statement, index, real);
        break;
    case SQLITE_TEXT:
        if (brokenUtf16)
            sqlite3_bind_text16(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_text(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    case SQLITE_BLOB:
        sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    default:
        sqlite3_bind_null(statement, index);
    }
}

// Each value becomes a tag byte followed by a payload. For `i` (integer) and `r` (double bits),
// the payload is 8 bytes big-endian. For `t`, `w` and `b`, it is a 4-byte big-endian length and
// then the bytes, and `n` has no payload. For example, the integer 5 becomes `i` followed by 00 00
// 00 00 00 00 00 05, 9 bytes in all.
QByteArray encodeStored(const StoredRow& row)
{
    QByteArray out;
    for (const StoredValue& v : row) {
        char number[8];
        switch (v.type) {
        case SQLITE_INTEGER:
            out += 'i';
            qToBigEndian(v.integer, number);
            out.append(number, 8);
            break;
        case SQLITE_FLOAT: {
            out += 'r';
            quint64 bits;
            std::memcpy(&bits, &v.real, 8);
            qToBigEndian(bits, number);
            out.append(number, 8);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            out += v.type == SQLITE_BLOB ? 'b' : v.brokenUtf16 ? 'w' : 't';
            qToBigEndian(quint32(v.bytes.size()), number);
            out.append(number, 4);
            out += v.bytes;
            break;
        default:
            out += 'n';
        }
    }
    return out;
}

// The inverse of `encodeStored`; empty input gives an empty row. `i` and `r` share one read that
// fills both fields from the same bits, and only the field matching the type is meaningful.
// Truncated input or an unknown tag throws.
StoredRow decodeStored(const QByteArray& encoded)
{
    StoredRow row;
    qsizetype at = 0;
    const auto need = [&](qsizetype n) {
        if (encoded.size() - at < n)
            throw std::runtime_error("a stored row is cut short");
    };
    while (at < encoded.size()) {
        StoredValue v;
        const char tag = encoded[at++];
        if (tag == 'i' || tag == 'r') {
            need(8);
            const quint64 bits = qFromBigEndian<quint64>(encoded.constData() + at);
            at += 8;
            v.type = tag == 'i' ? SQLITE_INTEGER : SQLITE_FLOAT;
            v.integer = qint64(bits);
            std::memcpy(&v.real, &bits, 8);
        } else if (tag == 't' || tag == 'b' || tag == 'w') {
            need(4);
            const quint32 size = qFromBigEndian<quint32>(encoded.constData() + at);
            at += 4;
            // A length claiming more bytes than remain throws before `mid` is reached.
            need(size);
            v.type = tag == 'b' ? SQLITE_BLOB : SQLITE_TEXT;
            v.brokenUtf16 = tag == 'w';
            v.bytes = encoded.mid(at, size);
            at += size;
        } else if (tag != 'n') {
            throw std::runtime_error("a stored row has an unknown tag");
        }
        row.push_back(v);
    }
    return row;
}

// Doubles embedded quotes, so `a"b` becomes `"a""b"`.
QString quotedName(const QString& name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

namespace {

bool isSynced(const QString& name)
{
    static const QStringList named = {QStringLiteral("workdialy"), QStringLiteral("user_list"),
                                      QStringLiteral("project"), QStringLiteral("text_conf")};
    if (named.contains(name))
        return true;
    // The program's own tables (a foreman's approvals, crews, ...), but for the file's identity
    // and the tablets' receipts.
    return name.startsWith(u"daylo_") && name != u"daylo_file" && name != u"daylo_sent";
}

}  // namespace

// Lists the tables of `schema` in name order, skipping tables whose SQL contains WITHOUT ROWID.
// `table_info`'s fifth column is a column's 1-based position in the primary key, and sorting by it
// puts `key` in key order, not column order. With columns a, b and PRIMARY KEY (b, a), `key`
// becomes [1, 0]. A table with no key gets an empty `key`.
std::vector<TableShape> syncedTables(sqlite3* db, const char* schema)
{
    std::vector<TableShape> tables;
    sqlite3_stmt* list = nullptr;
    const QByteArray listSql = QByteArray("SELECT name FROM ") + schema +
                               ".sqlite_master WHERE type='table' AND sql NOT LIKE '%WITHOUT ROWID%' ORDER BY name";
    if (sqlite3_prepare_v2(db, listSql.constData(), -1, &list, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    while (sqlite3_step(list) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
        if (isSynced(name))
            tables.push_back({name, {}, {}});
    }
    sqlite3_finalize(list);
    for (TableShape& table : tables) {
        sqlite3_stmt* info = nullptr;
        const QByteArray sql = QStringLiteral("PRAGMA %1.table_info(%2)")
                                   .arg(QString::fromLatin1(schema), quotedName(table.name))
                                   .toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &info, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        std::vector<std::pair<int, int>> keyOrder;
        while (sqlite3_step(info) == SQLITE_ROW) {
            table.columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
            if (const int pk = sqlite3_column_int(info, 5))
                keyOrder.emplace_back(pk, int(table.columns.size()) - 1);
        }
        sqlite3_finalize(info);
        std::sort(keyOrder.begin(), keyOrder.end());
        for (const auto& k : keyOrder)
            table.key.push_back(k.second);
    }
    return tables;
}

// For a rowid table, the rowid is read from the column just past the table's columns, so
// `statement` must select it there. Otherwise, the key is the row's key column values, in key
// order.
StoredRow keyOf(const TableShape& table, const StoredRow& row, sqlite3_stmt* statement, bool utf16)
{
    StoredRow key;
    if (table.byRowid()) {
        key.push_back(StoredValue::of(statement, int(table.columns.size()), utf16));
        return key;
    }
    for (int c : table.key)
        key.push_back(row[size_t(c)]);
    return key;
}

sqlite3_stmt* SnapshotReader::prepare(const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db_));
    return statement;
}

// `IS` instead of `=` lets a NULL key value match NULL. Values are bound in the same order the
// conditions were built. Only the first matching row is read, and a missing row gives `nullopt`.
std::optional<StoredRow> SnapshotReader::rowOf(const TableShape& table, const StoredRow& key)
{
    QStringList where;
    if (table.byRowid()) {
        where << QStringLiteral("rowid IS ?");
    } else {
        for (int c : table.key)
            where << quotedName(table.columns[c]) + QStringLiteral(" IS ?");
    }
    sqlite3_stmt* statement = prepare(QStringLiteral("SELECT * FROM main.%1 WHERE %2")
                                          .arg(quotedName(table.name), where.join(QStringLiteral(" AND "))));
    for (size_t i = 0; i < key.size(); ++i)
        key[i].bind(statement, int(i) + 1);
    std::optional<StoredRow> row;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        row.emplace();
        for (int c = 0; c < int(table.columns.size()); ++c)
            row->push_back(StoredValue::of(statement, c, utf16_));
    }
    sqlite3_finalize(statement);
    return row;
}

}  // namespace daylo::sync
