/*
 * Wraps libpq for the sync code. `PgParams` holds text values and yields the pointer and length
 * arrays that `PQexecParams` takes. `PgResult` owns a result through a shared pointer whose
 * deleter is `PQclear`, so copies share one result. `PgConnection` turns every non-success status
 * into a `PgError` carrying the SQLSTATE, and it runs COPY as `beginCopy`, then `putCopyData`
 * pieces, then `endCopy` (or `abortCopy` on failure). `PgTransaction` sends BEGIN, and it sends
 * ROLLBACK on destruction unless `commit` ran.
 */
#include "sync/pg.h"

#include <libpq-fe.h>

namespace daylo::sync {

PgParams& PgParams::add(const QByteArray& value)
{
    values_.emplace_back(value);
    return *this;
}

PgParams& PgParams::addNull()
{
    values_.emplace_back(std::nullopt);
    return *this;
}

// The pointers stay valid only while this object lives unchanged. An empty optional becomes a null
// pointer, which libpq sends as SQL NULL.
std::vector<const char*> PgParams::pointers() const
{
    std::vector<const char*> out;
    for (const auto& v : values_)
        out.push_back(v ? v->constData() : nullptr);
    return out;
}

std::vector<int> PgParams::lengths() const
{
    std::vector<int> out;
    for (const auto& v : values_)
        out.push_back(v ? int(v->size()) : 0);
    return out;
}

void PgResult::release(pg_result* result)
{
    PQclear(result);
}

// A default-constructed result holds no handle and reports 0 rows and 0 columns.
int PgResult::rows() const
{
    return result_ ? PQntuples(result_.get()) : 0;
}

int PgResult::columns() const
{
    return result_ ? PQnfields(result_.get()) : 0;
}

bool PgResult::isNull(int row, int column) const
{
    return PQgetisnull(result_.get(), row, column) != 0;
}

// Copies the value out, so the array outlives the result. The length is taken from libpq, so
// binary-looking text with zero bytes is kept whole.
QByteArray PgResult::bytes(int row, int column) const
{
    return QByteArray(PQgetvalue(result_.get(), row, column), PQgetlength(result_.get(), row, column));
}

// `PQcmdTuples` gives the count text from the command tag ("UPDATE 3" gives "3"). It is empty for
// commands without a count, which `toLongLong` turns into 0.
qint64 PgResult::affected() const
{
    return QByteArray(PQcmdTuples(result_.get())).toLongLong();
}

// The whole string is passed as `dbname` with expansion on, so libpq accepts either a connection
// string or a URI there. `fallback_application_name` applies only if the string sets no
// application name.
PgConnection::PgConnection(const QString& conninfo)
{
    const QByteArray info = conninfo.toUtf8();
    // Never asking on a terminal: a service has none, and a missing password is an error.
    const char* keys[] = {"dbname", "fallback_application_name", nullptr};
    const char* values[] = {info.constData(), "daylo-db", nullptr};
    conn_ = PQconnectdbParams(keys, values, 1);
    if (!conn_)
        throw PgError(QStringLiteral("libpq: out of memory"));
    // The handle is freed here because a constructor that throws never runs the destructor.
    if (PQstatus(conn_) != CONNECTION_OK) {
        const QString message = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
        PQfinish(conn_);
        conn_ = nullptr;
        throw PgError(message);
    }
    // Matches the encoding that every statement is built with (`toUtf8`) and read with
    // (`fromUtf8`).
    PQsetClientEncoding(conn_, "UTF8");
}

PgConnection::~PgConnection()
{
    if (conn_)
        PQfinish(conn_);
}

// Parses the string without connecting. An unparsable string returns false, and only a non-empty
// `password` value counts.
bool PgConnection::carriesPassword(const QString& conninfo)
{
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.toUtf8().constData(), &error);
    if (error)
        PQfreemem(error);
    if (!options)
        return false;  // libpq says what is wrong when it connects
    bool found = false;
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        if (QByteArray(o->keyword) == "password" && o->val && *o->val)
            found = true;
    }
    PQconninfoFree(options);
    return found;
}

void PgConnection::fail(const char* what)
{
    throw PgError(QString::fromUtf8(what) + QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
}

// The raw result is wrapped first, so it is freed even when this throws. `PGRES_COPY_IN` counts as
// success because `beginCopy` passes through here. A null result is treated as fatal, with the
// connection's message.
PgResult PgConnection::check(pg_result* raw)
{
    PgResult result(raw);
    const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_COPY_IN)
        return result;
    const QByteArray state = raw ? QByteArray(PQresultErrorField(raw, PG_DIAG_SQLSTATE)) : QByteArray();
    const QString message = QString::fromUtf8(raw ? PQresultErrorField(raw, PG_DIAG_MESSAGE_PRIMARY) : nullptr);
    throw PgError(message.isEmpty() ? QString::fromUtf8(PQerrorMessage(conn_)).trimmed() : message, state);
}

// No parameter types are given, so the server infers them, and parameters and results all travel
// in text format.
PgResult PgConnection::exec(const QString& sql, const PgParams& params)
{
    const QByteArray text = sql.toUtf8();
    const auto pointers = params.pointers();
    const auto lengths = params.lengths();
    return check(PQexecParams(conn_, text.constData(), params.size(), nullptr, pointers.data(),
                              lengths.data(), nullptr, 0));
}

// `PQexec` accepts several semicolon-separated statements but no parameters. Only the last
// statement's result is checked.
void PgConnection::execScript(const QString& sql)
{
    check(PQexec(conn_, sql.toUtf8().constData()));
}

void PgConnection::beginCopy(const QString& copySql)
{
    check(PQexec(conn_, copySql.toUtf8().constData()));
}

void PgConnection::putCopyData(const QByteArray& data)
{
    if (PQputCopyData(conn_, data.constData(), int(data.size())) != 1)
        fail("COPY: ");
}

// Ending COPY with an error message makes the server fail it. Draining the results then frees the
// connection for the next command. Within a transaction, the failed COPY leaves that transaction
// aborted.
void PgConnection::abortCopy()
{
    PQputCopyEnd(conn_, "abandoned");
    while (pg_result* r = PQgetResult(conn_))
        PQclear(r);
}

// Every pending result is checked, so a COPY the server rejected throws here. The count comes from
// the final `COPY n` tag.
qint64 PgConnection::endCopy()
{
    if (PQputCopyEnd(conn_, nullptr) != 1)
        fail("COPY: ");
    PgResult last;
    while (pg_result* r = PQgetResult(conn_)) {
        last = check(r);
    }
    return last.affected();
}

QString PgConnection::user() const
{
    return QString::fromUtf8(PQuser(conn_));
}

bool PgConnection::meansConnectionLost(const PgError& error)
{
    // No SQLSTATE: the line broke; class 08: connection exceptions; 57P: the server shut down.
    return error.state().isEmpty() || error.state().startsWith("08") || error.state().startsWith("57P");
}

PgTransaction::PgTransaction(PgConnection& connection) : connection_(connection)
{
    connection_.exec(QStringLiteral("BEGIN"));
}

PgTransaction::~PgTransaction()
{
    if (!open_)
        return;
    try {
        connection_.exec(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // A broken line rolls back by itself on the server.
    }
}

// `open_` is cleared before COMMIT, so a failing COMMIT is not followed by a ROLLBACK from the
// destructor.
void PgTransaction::commit()
{
    open_ = false;
    connection_.exec(QStringLiteral("COMMIT"));
}

}  // namespace daylo::sync
