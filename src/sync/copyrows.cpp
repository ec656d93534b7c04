/*
 * Turns snapshot rows into lines of PostgreSQL's COPY text format for three staging tables. Fields
 * are separated by tabs, NULL is written as \N, and each line ends in a newline. Field order
 * follows kReportStageColumns and kRowStageColumns. For the report table, each value is checked
 * against its central column's type by typed(). A value that does not fit is written as \N and its
 * column name goes into the trailing unfit array. Every report and row line also carries the key
 * and the whole row as bytea from encodeStored, so the exact stored values survive.
 */
#include "sync/copyrows.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>

namespace daylo::sync {

namespace {

// Date values are parsed; Text values are checked for storable UTF-8; every other kind is matched
// against pattern().
enum class Kind { Integer, Numeric, Date, TimeOfDay, Duration, Text };

struct ReportColumn {
    const char* name;
    Kind kind;
};

// workdialy's columns as the office's file defines them, each with its central type.
const ReportColumn kReportColumns[] = {
    {"dialy_id", Kind::Integer},   {"user_id", Kind::Text},       {"work_date", Kind::Date},
    {"starttime", Kind::TimeOfDay}, {"endtime", Kind::TimeOfDay}, {"wdata1", Kind::Text},
    {"wdata2", Kind::Text},        {"wdata3", Kind::Text},        {"w_tanka", Kind::Numeric},
    {"rtime", Kind::Numeric},      {"atime", Kind::Duration},     {"ztime", Kind::Duration},
    {"ntime", Kind::Duration},     {"mtime", Kind::Duration},     {"ktime", Kind::Duration},
    {"daykind", Kind::Integer},    {"r_tanka", Kind::Numeric},    {"z_tanka", Kind::Numeric},
    {"n_tanka", Kind::Numeric},    {"m_tanka", Kind::Numeric},    {"notes", Kind::Text},
};

// Only reached for Integer, Numeric, TimeOfDay and Duration, so the default stands for Duration.
// Integers stop at 18 digits, which always fit a 64-bit value. A time of "9:05" matches and
// "24:00" does not. A duration such as "123:5" matches.
const QRegularExpression& pattern(Kind kind)
{
    static const QRegularExpression integer(QStringLiteral("^-?[0-9]{1,18}$"));
    static const QRegularExpression numeric(QStringLiteral("^-?[0-9]{1,30}(\\.[0-9]{1,30})?$"));
    static const QRegularExpression time(QStringLiteral("^([01]?[0-9]|2[0-3]):[0-5][0-9](:[0-5][0-9])?$"));
    static const QRegularExpression duration(QStringLiteral("^[0-9]{1,6}:[0-5]?[0-9](:[0-5]?[0-9])?$"));
    switch (kind) {
    case Kind::Integer:
        return integer;
    case Kind::Numeric:
        return numeric;
    case Kind::TimeOfDay:
        return time;
    default:
        return duration;
    }
}

// The value as the central column's type takes it, or nothing when it does not fit.
std::optional<QByteArray> typed(const StoredValue& v, Kind kind)
{
    // The empty value still writes \N, because appendField is also told the value is NULL; a NULL
    // is never counted as unfit.
    if (v.type == SQLITE_NULL)
        return QByteArray();
    // A value flagged brokenUtf16 fits no column, whatever its type.
    if (v.brokenUtf16)
        return std::nullopt;
    if (kind == Kind::Text && v.type == SQLITE_TEXT)
        return isStorableText(v.bytes) ? std::optional(v.bytes) : std::nullopt;
    if (kind == Kind::Text && v.type == SQLITE_INTEGER)
        return QByteArray::number(v.integer);
    // 17 significant digits are enough for the double to read back as the same value.
    if (kind == Kind::Text && v.type == SQLITE_FLOAT)
        return QByteArray::number(v.real, 'g', 17);
    if (kind == Kind::Text)
        return std::nullopt;
    if (v.type == SQLITE_INTEGER && (kind == Kind::Integer || kind == Kind::Numeric))
        return QByteArray::number(v.integer);
    if (v.type == SQLITE_FLOAT && kind == Kind::Numeric && std::isfinite(v.real))
        return QByteArray::number(v.real, 'g', 17);
    // Only a whole float below 1e18 in magnitude, which stays inside qint64, becomes an integer.
    // For example, 42.0 gives "42" while 42.5 is unfit.
    if (v.type == SQLITE_FLOAT && kind == Kind::Integer && v.real == std::trunc(v.real) && std::fabs(v.real) < 1e18)
        return QByteArray::number(qint64(v.real));
    // Blobs, and numbers meant for date, time or duration columns, do not fit.
    if (v.type != SQLITE_TEXT)
        return std::nullopt;
    // Each byte becomes one character, so non-ASCII bytes can never match the ASCII formats or
    // patterns.
    const QString text = QString::fromLatin1(v.bytes);
    if (kind == Kind::Date) {
        // Formats are tried in order; a one-digit month or day only matches the last one. Any
        // match is written in ISO form, yyyy-MM-dd.
        for (const char* format : {"yyyy/MM/dd", "yyyy-MM-dd", "yyyy/M/d"}) {
            const QDate date = QDate::fromString(text, QString::fromLatin1(format));
            if (date.isValid())
                return date.toString(Qt::ISODate).toLatin1();
        }
        return std::nullopt;
    }
    // The original bytes are kept, not reformatted.
    if (pattern(kind).match(text).hasMatch())
        return v.bytes;
    return std::nullopt;
}

// The null flag is needed because typed() gives an empty array for NULL, which would otherwise be
// written as an empty text.
void appendField(QByteArray& out, const std::optional<QByteArray>& value, bool null)
{
    if (null || !value)
        out += "\\N";
    else
        appendCopyText(out, *value);
}

// With no unfit columns the array is "{}". After the array's own escaping, appendCopyText doubles
// each backslash again for COPY.
void appendUnfit(QByteArray& out, const QStringList& unfit)
{
    // A text array of plain names: {a,b}; names are quoted for the array's own syntax.
    QByteArray array = "{";
    for (qsizetype i = 0; i < unfit.size(); ++i) {
        if (i)
            array += ',';
        QByteArray name = unfit[i].toUtf8();
        name.replace('\\', "\\\\").replace('"', "\\\"");
        array += '"' + name + '"';
    }
    array += '}';
    appendCopyText(out, array);
}

}  // namespace

// Must match appendReportLine's field order: the key, the 21 columns in kReportColumns order, the
// raw row, then unfit.
const char kReportStageColumns[] =
    "row_key, dialy_id, user_id, work_date, starttime, endtime, wdata1, wdata2, wdata3, w_tanka, rtime, "
    "atime, ztime, ntime, mtime, ktime, daykind, r_tanka, z_tanka, n_tanka, m_tanka, notes, raw, unfit";
const char kRowStageColumns[] = "table_name, row_key, data, raw, unfit";

// A NUL byte is refused because PostgreSQL text cannot hold it. The stateless decoder reports any
// invalid UTF-8 sequence through hasError().
bool isStorableText(const QByteArray& bytes)
{
    if (bytes.contains('\0'))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

// For example, a, tab, b becomes a\tb. Other bytes, including multibyte UTF-8, pass through
// unchanged. The 8 extra bytes reserved leave room for a few escapes.
void appendCopyText(QByteArray& out, const QByteArray& text)
{
    out.reserve(out.size() + text.size() + 8);
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

void appendCopyBytea(QByteArray& out, const QByteArray& bytes)
{
    // Two backslashes then x: COPY turns them into one, leaving the \x hex form that bytea reads.
    // For example, bytes 01 AB are written as \\x01ab.
    out += "\\\\x";
    out += bytes.toHex();
}

void appendReportLine(QByteArray& out, const TableShape& table, const StoredRow& key, const StoredRow& row)
{
    appendCopyBytea(out, encodeStored(key));
    QStringList unfit;
    for (const ReportColumn& column : kReportColumns) {
        out += '\t';
        // Columns are found by name in the file's table. A column the file lacks is written as \N
        // and is not counted as unfit.
        const qsizetype at = table.columns.indexOf(QLatin1StringView(column.name));
        if (at < 0) {
            out += "\\N";
            continue;
        }
        const auto value = typed(row[size_t(at)], column.kind);
        if (!value)
            unfit << QString::fromLatin1(column.name);
        appendField(out, value, row[size_t(at)].type == SQLITE_NULL);
    }
    out += '\t';
    appendCopyBytea(out, encodeStored(row));
    out += '\t';
    appendUnfit(out, unfit);
    out += '\n';
}

// Values go into a compact JSON object keyed by column name, in table.columns order. Blobs,
// non-finite floats and text that is not storable become JSON null and are named in unfit; SQL
// NULL is also JSON null but is not unfit.
void appendRowLine(QByteArray& out, const TableShape& table, const StoredRow& key, const StoredRow& row)
{
    QJsonObject data;
    QStringList unfit;
    for (qsizetype c = 0; c < table.columns.size(); ++c) {
        const StoredValue& v = row[size_t(c)];
        QJsonValue value;
        if (v.type == SQLITE_INTEGER)
            value = QJsonValue(v.integer);
        else if (v.type == SQLITE_FLOAT && std::isfinite(v.real))
            value = v.real;
        else if (v.type == SQLITE_TEXT && !v.brokenUtf16 && isStorableText(v.bytes))
            value = QString::fromUtf8(v.bytes);
        else if (v.type != SQLITE_NULL)
            unfit << table.columns[c];
        data.insert(table.columns[c], value);
    }
    appendCopyText(out, table.name.toUtf8());
    out += '\t';
    appendCopyBytea(out, encodeStored(key));
    out += '\t';
    // Compact JSON contains no line breaks, but it can hold backslashes, so it is still escaped.
    appendCopyText(out, QJsonDocument(data).toJson(QJsonDocument::Compact));
    out += '\t';
    appendCopyBytea(out, encodeStored(row));
    out += '\t';
    appendUnfit(out, unfit);
    out += '\n';
}

void appendGoneLine(QByteArray& out, const QString& table, const StoredRow& key)
{
    appendCopyText(out, table.toUtf8());
    out += '\t';
    appendCopyBytea(out, encodeStored(key));
    out += '\n';
}

}  // namespace daylo::sync
