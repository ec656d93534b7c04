#pragma once
// A thin owner of libpq's handles: a connection, a result, bound parameters and COPY into a
// table. Values always travel as bound parameters or COPY data, never pasted into SQL text.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

struct pg_conn;
struct pg_result;

namespace daylo::sync {

// A server error or a lost connection; `state` is the SQLSTATE ("" when the line broke).
class PgError : public std::runtime_error {
public:
    PgError(const QString& message, QByteArray state = {})
        : std::runtime_error(message.toStdString()), state_(std::move(state))
    {
    }
    const QByteArray& state() const { return state_; }

private:
    QByteArray state_;
};

// Parameters of one statement, as texts (null for SQL NULL).
class PgParams {
public:
    PgParams& add(const QByteArray& value);
    PgParams& add(const QString& value) { return add(value.toUtf8()); }
    PgParams& add(qint64 value) { return add(QByteArray::number(value)); }
    PgParams& addNull();
    int size() const { return int(values_.size()); }
    std::vector<const char*> pointers() const;
    std::vector<int> lengths() const;

private:
    std::vector<std::optional<QByteArray>> values_;
};

class PgResult {
public:
    PgResult() = default;
    explicit PgResult(pg_result* result) : result_(result, &release) {}
    int rows() const;
    int columns() const;
    bool isNull(int row, int column) const;
    QByteArray bytes(int row, int column) const;
    QString text(int row, int column) const { return QString::fromUtf8(bytes(row, column)); }
    qint64 number(int row, int column) const { return bytes(row, column).toLongLong(); }
    // Rows a command changed (INSERT, UPDATE).
    qint64 affected() const;

private:
    static void release(pg_result* result);
    std::shared_ptr<pg_result> result_;
};

class PgConnection {
public:
    // Connects with a libpq connection string or URI; the password comes from libpq's own
    // places (the password file, a service file, the environment). Throws PgError.
    explicit PgConnection(const QString& conninfo);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Whether a connection string carries a password (refused: it would show in the
    // process list and the service's log).
    static bool carriesPassword(const QString& conninfo);

    PgResult exec(const QString& sql, const PgParams& params = {});
    // Several statements without parameters (an SQL file).
    void execScript(const QString& sql);
    // COPY ... FROM STDIN: `next` fills a buffer with rows in COPY text format and returns
    // false when there are no more. Returns the rows copied.
    template <class Next>
    qint64 copyIn(const QString& copySql, Next next)
    {
        beginCopy(copySql);
        QByteArray buffer;
        try {
            while (next(buffer)) {
                if (buffer.size() >= kCopyChunk) {
                    putCopyData(buffer);
                    buffer.clear();
                }
            }
            if (!buffer.isEmpty())
                putCopyData(buffer);
        } catch (...) {
            abortCopy();
            throw;
        }
        return endCopy();
    }

    // Inside copyIn's `next`: sends what a long row source has gathered so far.
    void copyInPiece(const QByteArray& data) { putCopyData(data); }

    QString user() const;
    // The SQLSTATE of an error that means the server or the line is gone.
    static bool meansConnectionLost(const PgError& error);

private:
    static constexpr int kCopyChunk = 1 << 20;
    void beginCopy(const QString& copySql);
    void putCopyData(const QByteArray& data);
    void abortCopy();
    qint64 endCopy();
    PgResult check(pg_result* result);
    [[noreturn]] void fail(const char* what);

    pg_conn* conn_ = nullptr;
};

// One transaction: rolled back unless committed.
class PgTransaction {
public:
    explicit PgTransaction(PgConnection& connection);
    ~PgTransaction();
    PgTransaction(const PgTransaction&) = delete;
    PgTransaction& operator=(const PgTransaction&) = delete;
    void commit();

private:
    PgConnection& connection_;
    bool open_ = true;
};

}  // namespace daylo::sync
