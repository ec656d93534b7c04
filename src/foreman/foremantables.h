#pragma once
// The program's own tables for foremen in the shared file: roles and PINs, crews, day
// approvals with the texts of the rows approved, reopenings, and who entered a crew's rows.
// They are made at the first write, never by a read, and touch no table of the office's.
// Every object stays readable by the office's older engine: no WITHOUT ROWID, no partial or
// expression index, no STRICT or generated column, no window function, no trigger.

#include <QString>
#include <QStringList>

namespace daylo {

class Database;

inline const QString kRolesTable = QStringLiteral("daylo_roles");
inline const QString kCrewsTable = QStringLiteral("daylo_crews");
inline const QString kCrewMembersTable = QStringLiteral("daylo_crew_members");
inline const QString kApprovalTable = QStringLiteral("daylo_day_approval");
inline const QString kApprovalRowsTable = QStringLiteral("daylo_day_approval_rows");
inline const QString kReopenTable = QStringLiteral("daylo_day_reopen");
inline const QString kCrewEntryTable = QStringLiteral("daylo_crew_entry");
inline const QString kDayStatusView = QStringLiteral("daylo_v_day_status");

// The statements that make every object (tables, the view, the index on workdialy's worker
// and date), each safe to run again.
QStringList foremanObjectStatements();
// The names of the objects they make.
QStringList foremanObjectNames();

// Whether the tables are there (a file never written by a foreman has none).
bool hasForemanTables(Database& db);
// Makes whatever is missing; inside a write transaction the caller holds.
void ensureForemanTablesUnlocked(Database& db);

// The text of one report row as an approval keeps it: quote() of every column of workdialy
// in column order, so a value that changed its type reads differently ("1" against 1). The
// columns are qualified by `alias` ("w").
QString reportRowTextSql(const QString& alias);

// When something is stored, by the clock: "yyyy-MM-dd HH:mm:ss".
QString storedTimestamp();

}  // namespace daylo
