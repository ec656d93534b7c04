/*
 * Builds the SQL that creates the program's foreman objects in the shared file and tests whether
 * they are there. foremanObjectStatements lists tables, indexes, the worker/date index taken from
 * the program's index list, and the day status view, which comes last. hasForemanTables tests for
 * that view alone, and ensureForemanTablesUnlocked runs every statement only when the view is
 * missing. reportRowTextSql gives the quoted text of a report row, which approvals, the status
 * view and crew entries all compare.
 */
#include "foreman/foremantables.h"

#include "store/database.h"
#include "store/indexes.h"
#include "core/clock.h"

namespace daylo {

namespace {

// This name has to appear in programIndexNames, because workerDateIndexStatement looks its
// statement up by it.
const QString kWorkerDateIndex = QStringLiteral("daylo_workdialy_user_date");

// The columns of workdialy, in their order.
const QStringList& reportColumns()
{
    // 21 columns. The order and the membership define every row text, so changing this list makes
    // each stored row_text differ from what a fresh read produces.
    static const QStringList columns = {
        QStringLiteral("dialy_id"), QStringLiteral("user_id"), QStringLiteral("work_date"),
        QStringLiteral("starttime"), QStringLiteral("endtime"), QStringLiteral("wdata1"),
        QStringLiteral("wdata2"), QStringLiteral("wdata3"), QStringLiteral("w_tanka"),
        QStringLiteral("rtime"), QStringLiteral("atime"), QStringLiteral("ztime"),
        QStringLiteral("ntime"), QStringLiteral("mtime"), QStringLiteral("ktime"),
        QStringLiteral("daykind"), QStringLiteral("r_tanka"), QStringLiteral("z_tanka"),
        QStringLiteral("n_tanka"), QStringLiteral("m_tanka"), QStringLiteral("notes")};
    return columns;
}

// The index the view and the grid read a worker's day by: the same statement the
// administrator is offered with the program's other indexes.
QString workerDateIndexStatement()
{
    // The statement is taken from the position where the name sits in the name list, so the two
    // program lists must stay aligned.
    const QStringList names = programIndexNames();
    return programIndexStatements().at(names.indexOf(kWorkerDateIndex));
}

// The latest approval of each worker-day, whether it was reopened, and whether the day's
// rows still read as the texts approved (a count first: a row added or taken shows there).
QString dayStatusViewStatement()
{
    // The same worker-day filter, including the daykind bound, is substituted into both subqueries
    // as %1.
    const QString sameDay = QStringLiteral("w.user_id=a.user_id AND w.work_date=a.work_date AND w.daykind<10");
    // For each worker-day only the approval with the highest approval_id is kept. A reopened day
    // reads 0. Otherwise it reads 1 when the row count differs, for example 2 rows now against 3
    // kept, or when any current row's id and text are not among the kept rows.
    return QStringLiteral(
               "CREATE VIEW IF NOT EXISTS daylo_v_day_status AS SELECT a.user_id AS user_id, "
               "a.work_date AS work_date, a.approval_id AS approval_id, "
               "CASE WHEN r.reopen_id IS NULL THEN 'approved' ELSE 'reopened' END AS state, "
               "a.approved_by AS approved_by, a.approved_at AS approved_at, a.tablet AS approved_tablet, "
               "r.reopened_by AS reopened_by, r.reopened_at AS reopened_at, r.tablet AS reopened_tablet, "
               "r.reason AS reason, "
               "CASE WHEN r.reopen_id IS NOT NULL THEN 0 "
               "WHEN (SELECT count(*) FROM workdialy w WHERE %1) <> "
               "(SELECT count(*) FROM daylo_day_approval_rows x WHERE x.approval_id=a.approval_id) THEN 1 "
               "WHEN EXISTS (SELECT 1 FROM workdialy w WHERE %1 AND NOT EXISTS (SELECT 1 FROM "
               "daylo_day_approval_rows x WHERE x.approval_id=a.approval_id AND x.dialy_id=w.dialy_id AND "
               "x.row_text=%2)) THEN 1 ELSE 0 END AS changed_after_approval "
               "FROM daylo_day_approval a LEFT JOIN daylo_day_reopen r ON r.approval_id=a.approval_id "
               "WHERE a.approval_id=(SELECT max(b.approval_id) FROM daylo_day_approval b "
               "WHERE b.user_id=a.user_id AND b.work_date=a.work_date)")
        .arg(sameDay, reportRowTextSql(QStringLiteral("w")));
}

bool hasObject(Database& db, const QString& name)
{
    // Matches an object of any type by name in sqlite_master.
    return !db.queryFirstRow(QStringLiteral("select 1 from sqlite_master where name=?;"), 0, {name}).isEmpty();
}

}  // namespace

// For alias "w" this gives quote(w.dialy_id)||','||quote(w.user_id)||','||… across all 21 columns.
// quote() marks a text '1' apart from an integer 1.
QString reportRowTextSql(const QString& alias)
{
    QStringList parts;
    for (const QString& column : reportColumns())
        parts << QStringLiteral("quote(%1.%2)").arg(alias, column);
    return parts.join(QStringLiteral("||','||"));
}

QStringList foremanObjectStatements()
{
    // The view has to stay last, because hasForemanTables treats its presence as proof that every
    // earlier object exists.
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS daylo_roles(user_id TEXT PRIMARY KEY, role TEXT, "
                       "scope_office INTEGER, scope_crew INTEGER, pin_hash TEXT, pin_salt TEXT, "
                       "pin_iterations INTEGER, pin_set_at TEXT, pin_set_by TEXT)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS daylo_crews(crew_id INTEGER PRIMARY KEY, name TEXT UNIQUE)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS daylo_crew_members(crew_id INTEGER, user_id TEXT, "
                       "PRIMARY KEY(crew_id, user_id))"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS daylo_day_approval(approval_id INTEGER PRIMARY KEY, "
                       "user_id TEXT, work_date TEXT, approved_by TEXT, approved_at TEXT, tablet TEXT)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS daylo_day_approval_day ON daylo_day_approval(user_id, work_date)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS daylo_day_approval_rows(approval_id INTEGER, dialy_id INTEGER, "
                       "row_text TEXT)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS daylo_day_approval_rows_approval ON "
                       "daylo_day_approval_rows(approval_id, dialy_id)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS daylo_day_reopen(reopen_id INTEGER PRIMARY KEY, "
                       "approval_id INTEGER UNIQUE, reopened_by TEXT, reopened_at TEXT, tablet TEXT, reason TEXT)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS daylo_crew_entry(dialy_id INTEGER, batch_id TEXT, "
                       "entered_by TEXT, entered_at TEXT, tablet TEXT, user_id TEXT, work_date TEXT, row_text TEXT, "
                       "undone_at TEXT)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS daylo_crew_entry_batch ON daylo_crew_entry(batch_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS daylo_crew_entry_row ON daylo_crew_entry(dialy_id)"),
        workerDateIndexStatement(),
        dayStatusViewStatement(),
    };
}

QStringList foremanObjectNames()
{
    // Listed in the same order as the statements that make them.
    return {kRolesTable, kCrewsTable, kCrewMembersTable, kApprovalTable,
            QStringLiteral("daylo_day_approval_day"), kApprovalRowsTable,
            QStringLiteral("daylo_day_approval_rows_approval"), kReopenTable, kCrewEntryTable,
            QStringLiteral("daylo_crew_entry_batch"), QStringLiteral("daylo_crew_entry_row"), kWorkerDateIndex,
            kDayStatusView};
}

bool hasForemanTables(Database& db)
{
    // The view is made last: with it, everything before it is there.
    return hasObject(db, kDayStatusView);
}

void ensureForemanTablesUnlocked(Database& db)
{
    // Nothing is run once the view exists. Otherwise every statement is run, and the IF NOT EXISTS
    // clauses shown here let the objects that already exist be skipped.
    if (hasForemanTables(db))
        return;
    for (const QString& statement : foremanObjectStatements())
        db.exec(statement);
}

QString storedTimestamp()
{
    // A zero-padded, year-first format, so comparing two stored timestamps as text gives their
    // time order.
    return currentClock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace daylo
