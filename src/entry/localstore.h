#pragma once
// The tablet's own SQLite file in the data folder, on local disk: a cache of what the window
// read from the shared file last (in the shared file's own tables, so the program's queries
// read it unchanged), and the outbox of the worker's actions that have not reached the
// shared file yet. An unsent report row sits in the cache's report table under a negative
// dialy_id (minus its action's number) until it is sent.

#include "entry/entryhistory.h"
#include "entry/registration.h"
#include "store/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace daylo {

class LocalStore {
public:
    // Opens the store at `file`, creating it when missing; throws DbError.
    explicit LocalStore(const QString& file);
    // A store opened later (open): until then every use of it throws.
    LocalStore() = default;
    void open(const QString& file);
    bool isOpen() const { return !db_.databasePath().isEmpty(); }
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    static QString pathIn(const QString& dataFolder);
    // Whether `file` is a whole store whose cache belongs to `databasePath` (false when the
    // file is missing, damaged, or was never filled).
    static bool holdsCacheOf(const QString& file, const QString& databasePath);

    Database& db() { return db_; }
    // The shared file the cache belongs to (empty before the first fill).
    QString databasePath();
    // Another path empties the cache; the outbox keeps each action's own path.
    void belongTo(const QString& databasePath);

    // The pickers' tables, the office's settings and holidays, as read from the shared file.
    struct TableCopy {
        QString table;
        QStringList columns;
        QueryResult rows;
    };
    using TableCopies = QList<TableCopy>;
    // Reads the tables in one read transaction of `shared` (on whichever thread owns it).
    static TableCopies readTables(Database& shared);
    // Keeps them whole in place of the cached ones.
    void cacheTables(const TableCopies& copies);
    void cacheTables(Database& shared) { cacheTables(readTables(shared)); }
    // The stored rows of a worker's day (every column, in its storage class) in place of the
    // cached ones; rows with a queued deletion stay out.
    void cacheDay(const QString& user, const QString& date, const QueryResult& rows);
    void cacheList(const QString& key, const QStringList& list);
    QStringList cachedList(const QString& key);

    enum class Kind { Insert = 1, Deletion = 2 };
    struct Action {
        qint64 number = 0;
        Kind kind = Kind::Insert;
        QString databasePath;
        qint64 rowKey = 0;        // the shared row's rowid of a deletion
        std::optional<qint64> takingId;  // set while it is being sent
        // The id a failed commit on the shared file may have stored the row under (looked for
        // before sending; the worker may still withdraw the entry).
        std::optional<qint64> maybeId;
    };
    QList<Action> actions();
    // The actions for the file the cache belongs to (others wait for their own file).
    int unsentCount();
    bool holdsAction(qint64 number);

    // Queues a new report row, computed as the shared file would store it (its pseudo start
    // found among the cached and unsent rows); returns its local id (negative) and the day.
    // `mayHaveTaken`: the id a failed commit of the same row on the shared file may have
    // stored it under, so the sender looks there before sending it again. `stillCommitting`:
    // that commit is still under way (a share that stalls), so the action is marked as being
    // sent under that id until its end is known (see finish and the sender's check).
    StoredEntry queueInsert(ReportRow row, bool atPseudoStart, std::optional<qint64> mayHaveTaken = {},
                            bool stillCommitting = false);
    // Queues a row taken before (every column as it was) to be stored again; returns its local id.
    // `mayHaveTaken` as for queueInsert.
    qint64 queueRow(const StoredRow& row, std::optional<qint64> mayHaveTaken = {}, bool stillCommitting = false);
    // Withdraws an unsent row, or queues the deletion of a cached shared row; nothing when the
    // shown row is gone. Throws AppError while the unsent row is being sent. `stillCommitting`:
    // the same deletion may still commit on the shared file; the queued one is marked as being
    // sent until its end is known.
    std::optional<StoredRow> take(const ShownRow& shown, bool stillCommitting = false);
    // Takes back a queued deletion: the row is listed again; returns its id. Throws AppError
    // while it is sent; none when it was sent meanwhile (the row must be stored again).
    std::optional<qint64> cancelDeletion(const StoredRow& row);

    // The cache's report row of an unsent insert (every column in its storage class).
    StoredRow unsentRow(qint64 number);
    // The values of a queued deletion as they were shown.
    StoredRow queuedRow(qint64 number);
    // Marks an action as being sent, under the id it takes (or the row it deletes); false
    // when the worker withdrew it meanwhile (it must not be sent). A marked action can no
    // longer be withdrawn on the tablet.
    bool markTaking(qint64 number, qint64 id);
    // The shared file has no row of `id`: other entries marked with it (a commit that may
    // have gone through under it) surely did not store it there.
    void dropMarksOn(qint64 id, qint64 exceptNumber);
    // The send of a marked action surely did not commit: the worker may withdraw it again.
    void clearTaking(qint64 number);
    // The action reached the shared file (or was dropped): gone from the outbox. A sent
    // entry stays in the cache under the id it took, so the day still shows it until the
    // file is read again.
    void finish(qint64 number);

private:
    void createTables();
    // A write of the cache: at synchronous NORMAL, since a power cut may cost it (it is
    // read again) but not the outbox, whose commits stay at FULL.
    template <class Work>
    void cacheWrite(Work work);
    qint64 addAction(Kind kind, qint64 rowKey);
    void markMaybe(qint64 number, std::optional<qint64> mayHaveTaken, bool stillCommitting);
    void requireNotSending(qint64 number);

    Database db_{FileHome::TabletDisk};
};

}  // namespace daylo
