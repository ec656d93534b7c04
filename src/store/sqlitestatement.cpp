#include "store/sqlitestatement.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace daylo {
namespace {

QString userExplanation(int extendedCode)
{
    // The file moved or its share dropped while open: not a question of write rights.
    if (extendedCode == SQLITE_READONLY_DBMOVED)
        return QCoreApplication::translate("Database", "データベースファイルが元の場所に見つかりません（移動されたか、共有フォルダーへの接続が"
                              "切れています）。接続を確認してから、もう一度操作してください。");
    switch (extendedCode & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QCoreApplication::translate("Database", "データベースは他のプログラムが使用中です。しばらく待ってからもう一度操作してください。");
    case SQLITE_READONLY:
        return QCoreApplication::translate("Database", "データベースファイルに書き込めません（読み取り専用です）。ファイルの書き込み権限を確認してください。");
    case SQLITE_CANTOPEN:
        return QCoreApplication::translate("Database", "データベースファイルを開けません。ファイルの場所と権限を確認してください。");
    case SQLITE_NOTADB:
        return QCoreApplication::translate("Database", "指定されたファイルはデータベースではありません。データベースの接続先を確認してください。");
    case SQLITE_CORRUPT:
        return QCoreApplication::translate("Database", "データベースファイルが壊れています。管理者に連絡してください。");
    case SQLITE_FULL:
        return QCoreApplication::translate("Database", "ディスクの空き容量が足りないため、データベースに書き込めません。");
    case SQLITE_IOERR:
        return QCoreApplication::translate("Database", "データベースファイルの読み書きに失敗しました。");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QCoreApplication::translate("Database", "データベースへのアクセスが許可されていません。");
    case SQLITE_CONSTRAINT:
        return QCoreApplication::translate("Database", "データベースの制約に違反するため登録できません。");
    default:
        return QCoreApplication::translate("Database", "データベースの処理中にエラーが発生しました。");
    }
}

// The database file behind `db`; empty when it has none (yet).
QString fileOf(sqlite3* db)
{
    const char* name = db ? sqlite3_db_filename(db, "main") : nullptr;
    return name ? QString::fromUtf8(name) : QString();
}

QString folderOf(const QString& file)
{
    return QFileInfo(file).absolutePath();
}

// The journal of a writable file cannot be made beside it: the folder is to blame, not the
// file. The engine says so itself for a refused permission (SQLITE_READONLY_DIRECTORY), but
// only "cannot open" for a read-only file system.
bool folderIsToBlame(sqlite3* db, int extendedCode)
{
    if (extendedCode == SQLITE_READONLY_DIRECTORY)
        return true;
    const QString file = fileOf(db);
    return (extendedCode & 0xFF) == SQLITE_CANTOPEN && !file.isEmpty() &&
           QFileInfo(file).isWritable() && !QFileInfo(folderOf(file)).isWritable();
}

DbError engineError(sqlite3* db, int extendedCode, const QString& message)
{
    if (folderIsToBlame(db, extendedCode))
        return DbError(extendedCode, message, folderNotWritableExplanation(folderOf(fileOf(db))));
    return DbError(extendedCode, message);
}

// Bytes 18 and 19 of the header are 2 in a file in WAL mode.
bool isInWalMode(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(20);
    return header.size() == 20 && header[18] == 2 && header[19] == 2;
}

}  // namespace

QString folderNotWritableExplanation(const QString& folder)
{
    return QCoreApplication::translate("Database", "データベースのフォルダー「%1」に書き込めません（ジャーナルファイルを作れません）。"
                          "フォルダーの書き込み権限を確認してください。")
        .arg(QDir::toNativeSeparators(folder));
}

QString walInUseExplanation()
{
    return QCoreApplication::translate("Database", "データベースファイルはWALモードのまま他のプログラムが開いているため、共有できません。"
                          "事務所のプログラムでファイルを閉じるか、ジャーナルモードをDELETEに戻してから、"
                          "もう一度起動してください。");
}

DbError::DbError(int code, const QString& engineMessage)
    : DbError(code, engineMessage, userExplanation(code))
{
}

DbError::DbError(int code, const QString& engineMessage, const QString& explanation)
    : AppError(explanation + QStringLiteral("\n(") + engineMessage + u')'),
      code_(code & 0xFF),
      extendedCode_(code),
      engineMessage_(engineMessage)
{
}

void checkSqlite(sqlite3* db, int rc)
{
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE)
        return;
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db))
                               : QString::fromUtf8(sqlite3_errstr(rc));
    throw engineError(db, db ? sqlite3_extended_errcode(db) : rc, message);
}

Statement::Statement(sqlite3* db, const QString& sql, const SqlParams& params) : db_(db)
{
    const void* tail = nullptr;
    const int rc = sqlite3_prepare16_v2(db_, sql.utf16(), static_cast<int>(sql.size() * 2),
                                        &stmt_, &tail);
    checkSqlite(db_, rc);
    // A second statement in the text would never run; refuse it rather than drop it.
    const auto* rest = static_cast<const char16_t*>(tail);
    const auto* end = reinterpret_cast<const char16_t*>(sql.utf16()) + sql.size();
    for (; rest && rest < end; ++rest) {
        if (!QChar(*rest).isSpace()) {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            throw DbError(SQLITE_MISUSE, QStringLiteral("more than one statement in: ") + sql);
        }
    }
    if (!stmt_)  // an empty text or only a comment
        throw DbError(SQLITE_MISUSE, QStringLiteral("no statement in: ") + sql);
    try {
        bind(params);
    } catch (...) {
        sqlite3_finalize(stmt_);
        throw;
    }
}

Statement::Statement(sqlite3* db, sqlite3_stmt* prepared, const SqlParams& params)
    : db_(db), stmt_(prepared)
{
    try {
        bind(params);
    } catch (...) {
        sqlite3_finalize(stmt_);
        throw;
    }
}

Statement::~Statement()
{
    sqlite3_finalize(stmt_);
}

sqlite3_stmt* Statement::release()
{
    sqlite3_reset(stmt_);  // ends its read: no lock is kept while it waits
    sqlite3_clear_bindings(stmt_);
    return std::exchange(stmt_, nullptr);
}

void Statement::bind(const SqlParams& params)
{
    const int expected = sqlite3_bind_parameter_count(stmt_);
    if (expected != params.size()) {
        throw DbError(SQLITE_RANGE, QStringLiteral("%1 values given for %2 placeholders")
                                        .arg(params.size())
                                        .arg(expected));
    }
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        int rc = SQLITE_OK;
        switch (v.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            rc = sqlite3_bind_null(stmt_, i + 1);
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(stmt_, i + 1, v.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(stmt_, i + 1, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(stmt_, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            if (v.metaType() == QMetaType::fromType<StoredText>()) {
                const QByteArray b = v.value<StoredText>().bytes;
                rc = sqlite3_bind_text(stmt_, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            if (v.isNull()) {
                rc = sqlite3_bind_null(stmt_, i + 1);
                break;
            }
            const QString s = v.toString();
            rc = sqlite3_bind_text16(stmt_, i + 1, s.utf16(), static_cast<int>(s.size() * 2),
                                     SQLITE_TRANSIENT);
        }
        }
        checkSqlite(db_, rc);
    }
}

Statement::Step Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return Step::Row;
    if (rc == SQLITE_DONE)
        return Step::Done;
    // The step's own code; sqlite3_reset would report it again, so read it now.
    throw engineError(db_, sqlite3_extended_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)));
}

int Statement::columnCount() const
{
    return sqlite3_column_count(stmt_);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

QString Statement::text(int column) const
{
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(stmt_, column));
    case SQLITE_FLOAT:
        return floatText(sqlite3_column_double(stmt_, column));
    default: {
        const void* data = sqlite3_column_text16(stmt_, column);
        const int bytes = sqlite3_column_bytes16(stmt_, column);
        return QString(reinterpret_cast<const QChar*>(data), bytes / 2);
    }
    }
}

QVariant Statement::value(int column) const
{
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, column));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(stmt_, column)));
    }
    default: {
        // The bytes as the engine holds them, never decoded: invalid UTF-8 stays as it is.
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return QVariant::fromValue(StoredText{QByteArray(data, sqlite3_column_bytes(stmt_, column))});
    }
    }
}

QString Statement::recordRow(QList<int>& offsets, int columns) const
{
    // All values first, then one copy: a row costs a single allocation. Each column's text
    // stays valid until the next step.
    const int count = columns < 0 ? columnCount() : std::min(columns, columnCount());
    QVarLengthArray<const QChar*, 32> data(count);
    QVarLengthArray<qsizetype, 32> sizes(count);
    QVarLengthArray<QString, 32> numbers(count);
    qsizetype total = count;
    for (int c = 0; c < count; ++c) {
        sqlite3_value* v = sqlite3_column_value(stmt_, c);
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            data[c] = nullptr;
            sizes[c] = 0;
            break;
        case SQLITE_INTEGER:
            numbers[c] = QString::number(sqlite3_value_int64(v));
            data[c] = numbers[c].constData();
            sizes[c] = numbers[c].size();
            break;
        case SQLITE_FLOAT:
            numbers[c] = floatText(sqlite3_value_double(v));
            data[c] = numbers[c].constData();
            sizes[c] = numbers[c].size();
            break;
        default:
            data[c] = static_cast<const QChar*>(sqlite3_value_text16(v));
            sizes[c] = sqlite3_value_bytes16(v) / 2;
        }
        total += sizes[c];
    }
    QString row(total, Qt::Uninitialized);
    QChar* out = row.data();
    qsizetype at = 0;
    for (int c = 0; c < count; ++c) {
        offsets.append(int(at));
        if (sizes[c] > 0)
            std::memcpy(out + at, data[c], size_t(sizes[c]) * sizeof(QChar));
        at += sizes[c];
        out[at++] = u';';
    }
    offsets.append(int(at));
    return row;
}

QString floatText(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    return QString::number(value, 'g', 15).toUpper();
}

namespace {
const char* g_vfs = nullptr;
}

void setDatabaseVfs(const char* name)
{
    g_vfs = name;
}

const QList<const char*>& connectionPragmas()
{
    static const QList<const char*> pragmas = {
        "PRAGMA encoding = \"UTF-16\";",
        // Needs the schema, so it reads the file: one that is not a database fails here.
        "PRAGMA cache_size = 10000;",
        "PRAGMA locking_mode = NORMAL;",
        // EXTRA rather than OFF: a power cut must never damage the shared file.
        "PRAGMA synchronous = EXTRA;",
        "PRAGMA journal_mode = DELETE;",
        "PRAGMA foreign_keys = ON;",
        "PRAGMA page_size = 4096;",
        "PRAGMA temp_store = FILE;",
    };
    return pragmas;
}

sqlite3* openConnection(const QString& path, bool create, FileHome home)
{
    const bool tablet = home == FileHome::TabletDisk;
    sqlite3* db = nullptr;
    // One connection used by one thread: no locking inside the engine's calls.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    // The tablet's store is local: a test's share layer must not see (or count) it.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, tablet ? nullptr : g_vfs);
    try {
        checkSqlite(db, rc);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        try {
            for (const char* pragma : connectionPragmas()) {
                QString text = QString::fromLatin1(pragma);
                // WAL keeps a cache write to an append and needs no fsync of its own at
                // synchronous NORMAL; a commit at FULL (the outbox) is still on disk when it returns.
                if (tablet && text.startsWith(QLatin1String("PRAGMA journal_mode")))
                    text = QStringLiteral("PRAGMA journal_mode = WAL;");
                else if (tablet && text.startsWith(QLatin1String("PRAGMA synchronous")))
                    text = QStringLiteral("PRAGMA synchronous = FULL;");
                Statement st(db, text);
                while (st.step() == Statement::Step::Row) {
                }
            }
        } catch (const DbError& e) {
            // Leaving WAL mode needs the file to itself: while another program keeps it open
            // no wait helps, so say what keeps it.
            if ((e.code() == SQLITE_BUSY || e.code() == SQLITE_LOCKED) && isInWalMode(path))
                throw DbError(e.extendedCode(), e.engineMessage(), walInUseExplanation());
            throw;
        }
        // The program writes report rows; a file it may only read is refused at once,
        // before a worker types a whole entry. So is a folder where the rollback journal of
        // every write cannot be made.
        if (sqlite3_db_readonly(db, "main") == 1)
            throw DbError(SQLITE_READONLY, QStringLiteral("attempt to write a readonly database"));
        const QString file = fileOf(db);
        const QString folder = folderOf(file);
        if (!file.isEmpty() && !QFileInfo(folder).isWritable()) {
            throw DbError(SQLITE_READONLY_DIRECTORY,
                          QStringLiteral("cannot create a rollback journal in ") + folder,
                          folderNotWritableExplanation(folder));
        }
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    return db;
}


}  // namespace daylo
