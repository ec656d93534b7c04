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
const QList<TableDefinition>& SchemaTables();

}  // namespace daylo
