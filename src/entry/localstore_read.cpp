// Reading the tablet's store's actions back: the rows they send, a store the program may not
// write to, and an action taken over from another store.

#include "entry/localstore.h"
#include "entry/localstore_sql.h"

#include "entry/reportsource.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace daylo {

using namespace localstore;

// An unsent insert's row sits under minus its action's number, so action 5 is looked up as
// dialy_id -5. When neither table has it, the values stay empty, which the sender takes as nothing
// left to send.
StoredRow LocalStore::unsentRow(qint64 number)
{
    StoredRow row;
    row.columns = columnsOf(db_, QStringLiteral("workdialy"));
    row.values = db_.queryStoredRow(QStringLiteral("select * from workdialy where dialy_id=?;"), {-number});
    if (row.values.isEmpty())  // an entry of a file the cache does not belong to now
        row.values = db_.queryStoredRow(QStringLiteral("select * from parked_rows where dialy_id=?;"), {-number});
    return row;
}

StoredRow LocalStore::queuedRow(qint64 number)
{
    StoredRow row;
    row.columns = columnsOf(db_, QStringLiteral("workdialy"));
    // A queued_deletion row starts with its action's number, which is removed so that the values
    // line up with workdialy's columns. queuedDeletion is set even when no row was found.
    row.values = db_.queryStoredRow(QStringLiteral("select * from queued_deletion where number=?;"), {number});
    if (!row.values.isEmpty())
        row.values.removeFirst();
    row.queuedDeletion = number;
    return row;
}

LocalStore::ReadOutbox LocalStore::readOutbox(const QString& file)
{
    ReadOutbox out;
    // A copy can be opened whatever the file's rights, and the file itself stays untouched.
    QTemporaryDir dir;
    const QString copy = dir.path() + QStringLiteral("/store.db3");
    // The error names the path, and no actions are returned.
    if (!dir.isValid() || !QFileInfo(file).isFile() || !QFile::copy(file, copy)) {
        out.error = QCoreApplication::translate("LocalStore", "端末の保存ファイルを読めません。") + u'\n' + file;
        return out;
    }
    // The write-ahead log is copied as well when it exists, so that commits not yet copied into
    // the main file are seen.
    if (QFileInfo(file + QStringLiteral("-wal")).isFile())
        QFile::copy(file + QStringLiteral("-wal"), copy + QStringLiteral("-wal"));
    try {
        // The store closes at the end of this block, before the temporary folder and its copy are
        // removed on return.
        LocalStore store(copy);
        for (const Action& action : store.actions()) {
            ReadAction read{action, {}, {}};
            // A row that fails to read is recorded as unreadable, and the remaining actions are
            // still read.
            try {
                read.row = action.kind == Kind::Insert ? store.unsentRow(action.number) : store.queuedRow(action.number);
            } catch (const std::exception& e) {
                read.unreadable = QString::fromUtf8(e.what());
            }
            out.actions.append(read);
        }
    } catch (const std::exception& e) {
        out.error = QString::fromUtf8(e.what());
    }
    return out;
}

void LocalStore::importAction(const ReadAction& read)
{
    const Action& a = read.action;
    if (read.row.values.isEmpty() || read.row.columns.size() != read.row.values.size())
        throw AppError(QCoreApplication::translate("LocalStore", "読めない日報は取り込めません。"));
    outboxWrite([&] {
        db_.exec(QStringLiteral("insert into outbox(kind, database_path, database_id, row_key, entry_key, pseudo_start, "
                                "maybe_id) values(?, ?, ?, ?, ?, ?, ?);"),
                 {int(a.kind), a.databasePath, a.databaseId, a.rowKey,
                  a.entryKey.isEmpty() ? QVariant() : QVariant(a.entryKey), a.pseudoStart ? 1 : 0,
                  a.takingId ? QVariant(*a.takingId) : a.maybeId ? QVariant(*a.maybeId) : QVariant()});
        const qint64 number = db_.queryFirstRow(QStringLiteral("select last_insert_rowid();"), 0).chopped(1).toLongLong();
        QVariantList values = read.row.values;
        if (a.kind == Kind::Insert) {
            // The local id is minus the new action's number, which is where unsentRow looks for
            // it.
            values[read.row.columns.indexOf(QStringLiteral("dialy_id"))] = -number;
            // Listed only while the cache belongs to its file.
            insertReportValues(db_, read.row.columns, values);
            // When the action is not for the cache's file, its row moves to parked_rows and out of
            // the day's lists.
            db_.exec(QStringLiteral("insert into parked_rows select * from workdialy where dialy_id=? and not exists "
                                    "(select 1 from outbox o where number=? and ") + kHere + u')' + u';',
                     {-number, number});
            db_.exec(QStringLiteral("delete from workdialy where dialy_id in (select dialy_id from parked_rows);"));
        } else {
            // The action's number leads the row, matching the first column that queuedRow drops.
            values.prepend(number);
            db_.exec(QStringLiteral("insert into queued_deletion values(%1);").arg(marks(values.size())), values);
        }
        // outboxWrite returns whatever its work returns, so the work must return a value.
        return 0;
    });
}

}  // namespace daylo
