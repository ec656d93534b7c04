#pragma once
// The data module: the one connection of the program and the query helpers every
// part of it uses. Results come back as texts; values are always bound, never pasted.

#include "store/sqlitestatement.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>

namespace daylo {

inline constexpr const char16_t* kOpenSucceeded = u"成功しました。";

// The rows of one query. Each row is one record-row text (every value followed by ";")
// with the offsets where its values start: one text per row instead of a list of texts.
class QueryResult {
public:
    int size() const { return int(rows_.size()); }
    int columnCount() const { return columns_; }
    bool isEmpty() const { return rows_.isEmpty(); }
    const QStringList& recordRows() const { return rows_; }
    // One value, whole even when it holds a ";"; empty outside the result.
    QString value(int row, int column) const;
    // Key `i` of a row (see Database::query): the value in its storage class, so that bound
    // again it matches exactly what was read; invalid outside the result.
    QVariant key(int row, int i) const;
    // All values of a row, each whole.
    QStringList values(int row) const;

private:
    friend class Database;
    QStringList rows_;
    QVariantList keys_;  // keyColumns_ per row
    int keyColumns_ = 0;
    // columns_ + 1 offsets per row, the last one the end of the row.
    QList<int> offsets_;
    int columns_ = 0;
};

class Database {
public:
    Database() = default;
    explicit Database(FileHome home) : home_(home) {}
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Connects to `path`, creating the file with the schema and sample rows when no file
    // exists there, and keeps the connection for the queries that follow (an idle
    // connection holds no lock). Returns kOpenSucceeded; throws DbError.
    QString open(const QString& path);
    // Connects to an existing file at `path`, never creating one (a missing file is an
    // error, as after a dropped share). Throws DbError.
    void openExisting(const QString& path);
    // Names `path` as the file of the calls that follow without connecting now (it cannot
    // be reached yet): the first call connects, never creating the file.
    void openLater(const QString& path);
    // The twelve tables with their sample rows, one statement at a time.
    void createSchema();

    // The first row of the query: all columns as a record row for column -1, only that
    // column followed by ";" for a column >= 0, nothing for a column below -1.
    QString queryFirstRow(const QString& sql, int column, const SqlParams& params = {});
    // The greatest value of `column` in `table` plus 1, or 0 for an empty table. Throws
    // AppError when the greatest value is the largest 64-bit number (no next one).
    // The names come from the program itself and must be plain identifiers.
    qint64 nextId(const QString& column, const QString& table);
    // Every row of the query, owned by the caller. The last `keyColumns` columns of the
    // statement are not part of the record rows: they are kept as keys, each in its storage
    // class, to find exactly those rows again.
    QueryResult query(const QString& sql, const SqlParams& params = {}, int keyColumns = 0);
    // The first row of the query with each value in its storage class (see
    // Statement::value), so it can be stored again exactly; empty when there is no row.
    QVariantList queryStoredRow(const QString& sql, const SqlParams& params = {});
    // Runs a statement without result; returns the number of rows it changed.
    int exec(const QString& sql, const SqlParams& params = {});

    const QString& databasePath() const { return path_; }
    bool isOpen() const { return db_ != nullptr; }
    void close();

    // Called every few thousand engine steps of a long statement (index building), so the
    // window can keep painting; an empty hook removes it.
    void setProgressHook(std::function<void()> hook);

    // Called whenever the file shows it answers while a call is under way: each wait for
    // another program's lock, and every few hundred engine steps. A caller on another thread
    // tells a share that is slow or busy from one that stalls. Replaces the engine's own busy
    // timeout with a wait of the same length that reports each try.
    void setAnswerHook(std::function<void()> hook);
    // Whether a call waits for another program's lock (on by default): off, a busy file fails
    // at once, for work that can as well be done another time.
    void setLockWait(bool wait);

    // Called with true before and false after every database call (the busy cursor).
    void setBusyHook(std::function<void(bool)> hook) { busyHook_ = std::move(hook); }

    // Runs `work()` inside a write transaction (BEGIN IMMEDIATE: the write lock is taken at
    // once, so what `work` reads cannot change before it writes). Committed when `work`
    // returns, rolled back when it throws; returns what `work` returns.
    template <class Work>
    auto inWriteTransaction(Work work)
    {
        return inTransaction(QStringLiteral("BEGIN IMMEDIATE"), work);
    }

    // Runs `work()`'s reads as one read transaction: one shared lock and one look at the
    // file for all of them (over a share, each is a round trip), a consistent view, and the
    // lock let go when `work` returns or throws. `work` must only read.
    template <class Work>
    auto inReadTransaction(Work work)
    {
        return inTransaction(QStringLiteral("BEGIN"), work);
    }

    // The raw handle, for the program's own tools and tests.
    sqlite3* handle();

private:
    template <class Work>
    auto inTransaction(const QString& begin, Work& work)
    {
        exec(begin);
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                exec(QStringLiteral("COMMIT"));
            } else {
                auto result = work();
                exec(QStringLiteral("COMMIT"));
                return result;
            }
        } catch (...) {
            rollbackQuietly();
            throw;
        }
    }
    class BusyScope;
    void rollbackQuietly();
    class CachedStatement;
    sqlite3* connection();

    sqlite3* db_ = nullptr;
    QString path_;
    FileHome home_ = FileHome::Shared;
    // Prepared statements by their text, kept for the next call: a touch repeats the same
    // few queries, and preparing is a large part of a small one. Reset statements hold
    // no lock.
    QHash<QString, sqlite3_stmt*> statements_;
    std::function<void(bool)> busyHook_;
    std::function<void()> progressHook_;
    std::function<void()> answerHook_;
    void installProgressHook();
    void installAnswerHook();
};

}  // namespace daylo
