/*
 * Keeps one engine connection per Database, opened by open or openExisting, or lazily by
 * connection() after openLater or close, and runs every query through CachedStatement, which
 * reuses prepared statements kept in statements_ by their SQL text. Each public call holds a
 * BusyScope, so busyHook_ sees true before and false after it, also when it throws. The progress
 * and answer hooks are installed on each new connection and again whenever they change; the answer
 * hook also replaces the busy timeout with a handler that reports each wait. query fills a
 * QueryResult whose record rows and offsets let value() cut single values back out.
 */
#include "store/database.h"

#include <QCoreApplication>

#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace daylo {

// Calls the hook with true when made and false when destroyed, so the false call also happens
// during unwinding; it holds the hook by reference, so the Database must outlive it.
class Database::BusyScope {
public:
    explicit BusyScope(const std::function<void(bool)>& hook) : hook_(hook)
    {
        if (hook_)
            hook_(true);
    }
    ~BusyScope()
    {
        if (hook_)
            hook_(false);
    }

private:
    const std::function<void(bool)>& hook_;
};

// A statement of the module's cache for the time of one call: taken from the cache (or
// prepared), and given back reset afterwards, also after an error.
class Database::CachedStatement {
public:
    // The statement is taken or prepared before any step; if make throws, this object never
    // exists, its destructor does not run and nothing goes back to the cache.
    CachedStatement(Database& module, const QString& sql, const SqlParams& params)
        : module_(module), sql_(sql), statement_(make(module, sql, params))
    {
    }
    ~CachedStatement()
    {
        // Takes the raw handle out of statement_, which this destructor then either finalizes or
        // stores in the cache.
        sqlite3_stmt* done = statement_.release();
        // Example of the second case: an outer call takes the cached statement for a text and a
        // nested call with the same text prepares a new one; the nested one finishes first and is
        // cached, so the outer one is finalized here.
        if (module_.statements_.size() >= kKept || module_.statements_.contains(sql_))
            sqlite3_finalize(done);  // the text is rare, or in use twice at once
        else
            module_.statements_.insert(sql_, done);
    }
    Statement& operator*() { return statement_; }
    Statement* operator->() { return &statement_; }

private:
    // Once 64 texts are cached, statements for any new text are finalized after use; nothing is
    // ever evicted.
    static constexpr int kKept = 64;
    // take removes the cached statement while it is in use, so a nested call with the same text
    // cannot step it; connection() may open the file here and throw DbError.
    static Statement make(Database& module, const QString& sql, const SqlParams& params)
    {
        sqlite3* db = module.connection();
        if (sqlite3_stmt* kept = module.statements_.take(sql))
            return Statement(db, kept, params);
        return Statement(db, sql, params);
    }
    Database& module_;
    // The caller's text, which must outlive this object; it is the key under which the statement
    // goes back.
    const QString& sql_;
    Statement statement_;
};

Database::~Database()
{
    close();
}

// Kept statements are finalized first, because sqlite3_close_v2 keeps a connection alive until all
// of its statements are gone. path_ is left set, so the next call through connection() reopens the
// same file.
void Database::close()
{
    for (sqlite3_stmt* st : std::as_const(statements_))
        sqlite3_finalize(st);
    statements_.clear();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

sqlite3* Database::connection()
{
    // A null handle with a path means openLater, close or a failed open came before; each such
    // reopen uses create=false.
    if (!db_) {
        if (path_.isEmpty())
            throw DbError(SQLITE_MISUSE, QStringLiteral("no database has been opened"));
        // Only open may create a file; later a vanished file is an error.
        db_ = openConnection(path_, /*create=*/false, home_);
        // A fresh connection has none of the handlers, so both are installed on every open,
        // progress first because it also serves the answer hook.
        installProgressHook();
        installAnswerHook();
    }
    return db_;
}

sqlite3* Database::handle()
{
    return connection();
}

// Stored even without a connection; connection() installs it when it next opens.
void Database::setProgressHook(std::function<void()> hook)
{
    progressHook_ = std::move(hook);
    if (db_)
        installProgressHook();
}

// One engine handler serves both hooks: it runs every 20000 virtual-machine steps when a progress
// hook is set, otherwise every 1000 for the answer hook alone, calls the answer hook before the
// progress hook, and never interrupts a statement.
void Database::installProgressHook()
{
    if (!progressHook_ && !answerHook_) {
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
        return;
    }
    // Often enough to tell a long statement from a stalled file, seldom enough to cost nothing.
    sqlite3_progress_handler(
        db_, progressHook_ ? 20000 : 1000,
        [](void* self) {
            auto* module = static_cast<Database*>(self);
            if (module->answerHook_)
                module->answerHook_();
            if (module->progressHook_)
                module->progressHook_();
            return 0;  // go on
        },
        this);
}

// The progress handler is installed again as well, since whether it runs and how often both depend
// on answerHook_.
void Database::setAnswerHook(std::function<void()> hook)
{
    answerHook_ = std::move(hook);
    if (db_) {
        installAnswerHook();
        installProgressHook();
    }
}

// Off removes any busy handler, so a locked file fails at once with SQLITE_BUSY; on restores the
// reporting handler when an answer hook is set, else the plain kBusyTimeoutMs timeout. Without a
// connection this does nothing.
void Database::setLockWait(bool wait)
{
    if (!db_)
        return;
    if (!wait)
        sqlite3_busy_handler(db_, nullptr, nullptr);
    else if (answerHook_)
        installAnswerHook();
    else
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

void Database::installAnswerHook()
{
    if (!answerHook_)
        return;  // the engine's own busy timeout, set when the connection opened
    // The engine's schedule of waits for a lock, over the same total time.
    sqlite3_busy_handler(
        db_,
        [](void* self, int tries) -> int {
            // Waits in milliseconds for each try; every try past the table waits 100.
            static constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
            static constexpr int kCount = int(std::size(kDelays));
            // before is the time already waited. Example: tries 3 gives 1+2+5 = 8 ms, and this try
            // waits kDelays[3] = 10.
            int before = 0;
            for (int i = 0; i < std::min(tries, kCount); ++i)
                before += kDelays[i];
            if (tries > kCount)
                before += (tries - kCount) * kDelays[kCount - 1];
            int delay = kDelays[std::min(tries, kCount - 1)];
            // The last wait is cut short so the total never passes kBusyTimeoutMs; once the budget
            // is spent, delay is zero or less.
            if (before + delay > kBusyTimeoutMs)
                delay = kBusyTimeoutMs - before;
            if (delay <= 0)
                return 0;  // busy: the caller reports it
            // The answer hook runs before each sleep, one report per wait.
            static_cast<Database*>(self)->answerHook_();
            sqlite3_sleep(delay);
            // Nonzero tells the engine to try the lock again.
            return 1;
        },
        this);
}

// Used while an exception is already leaving a transaction; a throw from ROLLBACK is swallowed, so
// the original error is the one that propagates.
void Database::rollbackQuietly()
{
    try {
        exec(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // no transaction left to roll back (the engine ended it with the error)
    }
}

// Whether the file existed is read before connecting, because create=true makes it; only a new
// file gets the schema and sample rows. On failure the connection is closed and the error
// rethrown, with path_ still set, so a later call reconnects without creating.
QString Database::open(const QString& path)
{
    close();
    path_ = path;
    BusyScope busy(busyHook_);
    const bool existed = QFileInfo::exists(path);
    try {
        db_ = openConnection(path, /*create=*/true, home_);
        installProgressHook();
        installAnswerHook();
        if (!existed)
            createSchema();
    } catch (...) {
        close();
        throw;
    }
    return QString::fromUtf16(kOpenSucceeded);
}

// connection() opens with create=false, so a missing file throws and db_ stays null while path_
// keeps the path.
void Database::openExisting(const QString& path)
{
    close();
    path_ = path;
    BusyScope busy(busyHook_);
    connection();
}

// Only records the path; the first query connects through connection().
void Database::openLater(const QString& path)
{
    close();
    path_ = path;
}

// Each wanted column is added as text followed by ";": for -1 every column, for column >= 0 only
// that one, so a column past the end gives an empty text, just like no row. Example: a row (7,
// 'a') gives "7;a;" for -1 and "a;" for 1.
QString Database::queryFirstRow(const QString& sql, int column, const SqlParams& params)
{
    BusyScope busy(busyHook_);
    CachedStatement st(*this, sql, params);
    QString result;
    if (st->step() != Statement::Step::Row)
        return result;
    const int count = st->columnCount();
    for (int i = 0; i < count; ++i) {
        if (column == -1 || (column >= 0 && i == column)) {
            result += st->text(i);
            result += u';';
        }
    }
    return result;  // the statement is reset here: no read stays open
}

qint64 Database::nextId(const QString& column, const QString& table)
{
    // Both names are pasted into the SQL text, so anything but a plain identifier throws before a
    // statement is made.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(column).hasMatch() || !identifier.match(table).hasMatch())
        throw DbError(SQLITE_MISUSE, QStringLiteral("not a plain name: ") + column + u' ' + table);
    BusyScope busy(busyHook_);
    const QString sql = QStringLiteral("select max(") + column + QStringLiteral(") from ") + table + u';';
    CachedStatement st(*this, sql, {});
    // No row, or a maximum that does not read as a 64-bit integer, gives 0.
    if (st->step() != Statement::Step::Row)
        return 0;
    bool ok = false;
    const qint64 value = st->text(0).toLongLong(&ok);
    if (!ok)
        return 0;
    // The largest value has no successor, so adding 1 would overflow. Example: a maximum of 41
    // gives 42.
    if (value == std::numeric_limits<qint64>::max())
        throw AppError(QCoreApplication::translate("Database", "番号の上限に達しました。管理者に連絡してください。"));
    return value + 1;
}

// Like queryFirstRow for column -1, but keeps each column's storage class through Statement::value
// instead of joining texts.
QVariantList Database::queryStoredRow(const QString& sql, const SqlParams& params)
{
    BusyScope busy(busyHook_);
    CachedStatement st(*this, sql, params);
    QVariantList row;
    if (st->step() != Statement::Step::Row)
        return row;
    for (int i = 0; i < st->columnCount(); ++i)
        row.append(st->value(i));
    return row;
}

QueryResult Database::query(const QString& sql, const SqlParams& params, int keyColumns)
{
    BusyScope busy(busyHook_);
    CachedStatement st(*this, sql, params);
    QueryResult result;
    const auto shape = [&] {
        // Read after a step: a table the office program changed re-prepares the statement.
        const int count = st->columnCount();
        // A keyColumns above the column count makes every column a key and leaves the record rows
        // without values.
        result.keyColumns_ = std::clamp(keyColumns, 0, count);
        result.columns_ = count - result.keyColumns_;
        return count;
    };
    // Shaped once before stepping so a query with no rows still reports its column count, then
    // again after the first step.
    int count = shape();
    for (bool first = true; st->step() == Statement::Step::Row; first = false) {
        if (first)
            count = shape();
        // offsets_ grows by this row's columns_ + 1 offsets, and only the first columns_ values go
        // into the text.
        result.rows_.append(st->recordRow(result.offsets_, result.columns_));
        // The remaining columns, the statement's last keyColumns_, go to keys_ in their own
        // storage class, keyColumns_ per row.
        for (int k = result.columns_; k < count; ++k)
            result.keys_.append(st->value(k));
    }
    return result;
}

// offsets_ is flat, with columns_ + 1 entries per row, and a value ends one before the next
// offset, dropping its ";". Example: row "ab;c;" with offsets 0, 3, 5 gives column 0 = mid(0, 2) =
// "ab" and column 1 = mid(3, 1) = "c".
QString QueryResult::value(int row, int column) const
{
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_)
        return {};
    const qsizetype at = qsizetype(row) * (columns_ + 1) + column;
    const int start = offsets_[at];
    const int end = offsets_[at + 1] - 1;  // before the value's ";"
    return rows_[row].mid(start, end - start);
}

// keys_ is flat, so key i of row r sits at r * keyColumns_ + i.
QVariant QueryResult::key(int row, int i) const
{
    if (row < 0 || row >= rows_.size() || i < 0 || i >= keyColumns_)
        return {};
    return keys_[qsizetype(row) * keyColumns_ + i];
}

// Each value is cut out by its offsets, so one holding ";" stays whole, unlike splitting the
// record row on ";".
QStringList QueryResult::values(int row) const
{
    QStringList out;
    out.reserve(columns_);
    for (int c = 0; c < columns_; ++c)
        out.append(value(row, c));
    return out;
}

// Steps to the end and discards any rows. sqlite3_changes counts the rows of the last completed
// INSERT, UPDATE or DELETE on the connection, so after other statements it can still carry an
// earlier count.
int Database::exec(const QString& sql, const SqlParams& params)
{
    BusyScope busy(busyHook_);
    CachedStatement st(*this, sql, params);
    while (st->step() == Statement::Step::Row) {
    }
    return sqlite3_changes(connection());
}


}  // namespace daylo
