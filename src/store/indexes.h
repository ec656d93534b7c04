#pragma once
// The program's optional indexes: they make every list answer at once on a large file. All
// are named daylo_*, so they never touch the office program's own. Each one is made in a
// transaction of its own: a failure leaves none of it.

#include <QString>
#include <QStringList>

#include <functional>

namespace daylo {

class Database;

QStringList programIndexStatements();
QStringList programIndexNames();

struct IndexState {
    qint64 reportRows = 0;
    int present = 0;  // how many of the program's indexes the file has
    int total = 0;
    bool complete() const { return present == total; }
};
IndexState indexState(Database& db);

// Creates the missing indexes with their statistics. `progress(done, total)` is called before
// each index and at the end. Throws DbError (a busy office program, a full disk); the indexes
// made before the failure stay, the failing one leaves nothing.
void createProgramIndexes(Database& db, const std::function<void(int done, int total)>& progress = {});
// Drops exactly the program's indexes.
void dropProgramIndexes(Database& db);

// Above this many report rows without the indexes, the administrator is offered them.
inline constexpr qint64 kSuggestIndexRows = 100000;

}  // namespace daylo
