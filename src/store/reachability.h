#pragma once
// Whether an engine error means the shared file cannot be reached now (its share dropped, the
// file moved or its folder is gone), as against a file that is there but busy or refused.

#include "store/sqlitestatement.h"

#include <QString>

namespace daylo {

// True for "cannot open", every I/O error, a file moved while open, and any error while the
// file's folder is missing. A busy or locked file is reachable: another program holds it.
bool meansUnreachable(const DbError& error, const QString& databasePath);
// True when another program held the lock past the busy timeout.
bool meansBusy(const DbError& error);

}  // namespace daylo
