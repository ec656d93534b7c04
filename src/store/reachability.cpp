/*
 * Sorts engine errors into unreachable and busy: first by primary code, then by the moved-file
 * extended code, and last by whether the file's folder still exists.
 */
#include "store/reachability.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

namespace daylo {

bool meansUnreachable(const DbError& error, const QString& databasePath)
{
    switch (error.code()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return false;  // the office holds the lock: the file is there
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_NOTFOUND:
        return true;
    default:
        break;
    }
    // Checked after the switch because its primary code, SQLITE_READONLY, is not listed there.
    if (error.extendedCode() == SQLITE_READONLY_DBMOVED)
        return true;
    const QFileInfo file(databasePath);
    return !databasePath.isEmpty() && !file.absoluteDir().exists();
}

bool meansBusy(const DbError& error)
{
    return error.code() == SQLITE_BUSY || error.code() == SQLITE_LOCKED;
}

}  // namespace daylo
