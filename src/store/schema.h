#pragma once
// The tables of the shared database and the sample rows of a new file.

#include <QString>
#include <QStringList>

namespace daylo {

struct TableDefinition {
    const char16_t* name;
    const char16_t* createSql;
};

// The twelve tables in creation order.
const QList<TableDefinition>& schemaTables();

class Database;
// Throws AppError, naming the missing ones, when the file lacks a table the program reads or
// writes (an empty or foreign SQLite file, a file cut short).
void checkProgramTables(Database& db);

}  // namespace daylo
