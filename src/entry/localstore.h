#pragma once
// The tablet's own SQLite file in the data folder, on local disk: a cache of what the window
// read from the shared file last (in the shared file's own tables, so the program's queries
// read it unchanged), and the outbox of the worker's actions that have not reached the
// shared file yet. An unsent report row sits in the cache's report table under a negative
// dialy_id (minus its action's number) until it is sent. The outbox's commits are copied into
// the store file at once, not left in its write-ahead log.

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
    // The shared file the cache belongs to (empty before the first fill), and that file's
    // identity (empty while it is not known).
    QString databasePath();
    QString databaseId();
    // Another file (another path, or another identity at the path) empties the cache; an
    // empty `databaseId` keeps the one known for the same path. The outbox keeps each
    // action's own file: the unsent rows of other files leave the lists until the cache
    // belongs to their file again.
    void belongTo(const QString& databasePath, const QString& databaseId = {});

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
    // The stored rows of a worker's day in place of the cached ones: each row's keys are its
    // rowid in the shared file, then every column in its storage class. Rows with a queued
    // deletion stay out.
    void cacheDay(const QString& user, const QString& date, const QueryResult& rows);
    void cacheList(const QString& key, const QStringList& list);
    QStringList cachedList(const QString& key);

    enum class Kind { Insert = 1, Deletion = 2 };
    struct Action {
        qint64 number = 0;
        Kind kind = Kind::Insert;
        QString databasePath;
        QString databaseId;       // the identity of its file ('' when it was not known)
        QString entryKey;         // an insert's key, recorded in the file with its row
        bool pseudoStart = false; // an insert whose start is found under the file's lock
        qint64 rowKey = 0;        // the shared row's rowid of a deletion
        std::optional<qint64> takingId;  // set while it is being sent
        // The id a failed commit on the shared file may have stored the row under (looked for
        // before sending; the worker may still withdraw the entry).
        std::optional<qint64> maybeId;
    };
    QList<Action> actions();
    // The action as it is now; none once it is gone (sent, or withdrawn).
    std::optional<Action> action(qint64 number);
    // The actions for the file the cache belongs to (others wait for their own file).
    int unsentCount();
    // The actions waiting for another file than the cache's, and the path of one of them.
    struct Elsewhere {
        int count = 0;
        QString databasePath;
    };
    Elsewhere waitingElsewhere();
    bool holdsAction(qint64 number);

    // Queues a new report row, computed as the shared file would store it (its pseudo start
    // found among the cached and unsent rows); returns its local id (negative) and the day.
    // `mayHaveTaken`: the id a failed commit of the same row on the shared file may have
    // stored it under, so the sender looks there before sending it again. `stillCommitting`:
    // that commit is still under way (a share that stalls), so the action is marked as being
    // sent under that id until its end is known (see finish and the sender's check).
    // `entryKey`: the key the failed commit recorded the entry under (a new one when empty).
    StoredEntry queueInsert(ReportRow row, bool atPseudoStart, std::optional<qint64> mayHaveTaken = {},
                            bool stillCommitting = false, const QString& entryKey = {});
    // Queues a row taken before (every column as it was) to be stored again; returns its local id.
    // `mayHaveTaken` as for queueInsert.
    qint64 queueRow(const StoredRow& row, std::optional<qint64> mayHaveTaken = {}, bool stillCommitting = false,
                    const QString& entryKey = {});
    // Withdraws an unsent row, or queues the deletion of a cached shared row; nothing when the
    // shown row is gone. Throws AppError while the unsent row is being sent. `stillCommitting`:
    // the same deletion may still commit on the shared file; the queued one is marked as being
    // sent until its end is known.
    std::optional<StoredRow> take(const ShownRow& shown, bool stillCommitting = false);
    // A correction: the take of `old` and, when it was there, the queueing of `row`, in one
    // write of the store (both or neither). `mayHaveTaken` and `stillCommitting` as above.
    struct Replacement {
        std::optional<StoredRow> old;
        StoredEntry inserted;  // when `old` was there
    };
    // `entryKey`: the key a failed commit of the same correction recorded its new row under.
    Replacement replace(const ShownRow& old, const ReportRow& row, std::optional<qint64> mayHaveTaken,
                        bool stillCommitting, const QString& entryKey = {});
    // Takes back a queued deletion: the row is listed again; returns its id. Throws AppError
    // while it is sent; none when it was sent meanwhile (the row must be stored again).
    std::optional<qint64> cancelDeletion(const StoredRow& row);

    // What a store holds that the program may not write to (read-only, on a full disk, or
    // damaged and put aside): read from a copy, each action as far as it can be read.
    struct ReadAction {
        Action action;
        StoredRow row;       // the insert's row, or the deletion's row as shown
        QString unreadable;  // why the row could not be read (then it is empty)
    };
    struct ReadOutbox {
        QList<ReadAction> actions;
        QString error;  // why the outbox could not be read at all
    };
    static ReadOutbox readOutbox(const QString& file);
    // Adds an action read from another store, as it was (its file, key and a commit that may
    // have gone through under its mark), after the actions this store holds.
    void importAction(const ReadAction& read);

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
    // `storedStart`: the pseudo start the insert was stored with.
    void finish(qint64 number, const QString& storedStart = {});

private:
    void createTables();
    // A write of the cache: at synchronous NORMAL, since a power cut may cost it (it is
    // read again) but not the outbox, whose commits stay at FULL.
    template <class Work>
    void cacheWrite(Work work);
    // A write of the outbox, copied into the store file at once.
    template <class Work>
    auto outboxWrite(Work work);
    void checkpoint();
    QString meta(const QString& key);
    QList<Action> readActions(const QString& where, const QVariantList& values);
    qint64 addAction(Kind kind, qint64 rowKey, const QString& entryKey, bool pseudoStart);
    // take and queueInsert inside a write the caller holds.
    std::optional<StoredRow> takeUnlocked(const ShownRow& shown, bool stillCommitting);
    StoredEntry queueInsertUnlocked(ReportRow row, bool atPseudoStart, std::optional<qint64> mayHaveTaken,
                                    bool stillCommitting, const QString& entryKey);
    void markMaybe(qint64 number, std::optional<qint64> mayHaveTaken, bool stillCommitting);
    void requireNotSending(qint64 number);

    Database db_{FileHome::TabletDisk};
};

}  // namespace daylo
