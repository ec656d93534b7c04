#include "entry/outboxsender.h"

#include "entry/entryhistory.h"
#include "core/clock.h"
#include "entry/filemarks.h"
#include "entry/localstore.h"
#include "entry/registration.h"
#include "store/reachability.h"

#include <QCoreApplication>
#include <QLockFile>

namespace daylo {

namespace {

// "c1 IS ? and c2 IS ? ..." over every column but those skipped, with their values.
QString sameValues(const StoredRow& row, const QString& skip, QVariantList& values)
{
    QStringList terms;
    for (qsizetype i = 0; i < row.columns.size(); ++i) {
        if (row.columns[i] == skip)
            continue;
        terms << quotedIdentifier(row.columns[i]) + QStringLiteral(" IS ?");
        values << row.values.value(i);
    }
    return terms.join(QStringLiteral(" and "));
}

// A value as the worker saw it.
QString textOf(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<StoredText>())
        return QString::fromUtf8(value.value<StoredText>().bytes);
    return value.toString();
}

struct Hooks {
    std::function<void()> beforeTransaction, beforeCommit, afterCommit;
};

class Sending {
public:
    Sending(LocalStore& store, Database& shared, const Hooks& hooks, SendOutcome& outcome)
        : store_(store), shared_(shared), hooks_(hooks), outcome_(outcome)
    {
    }

    void sendInsert(const LocalStore::Action& action)
    {
        const StoredRow row = store_.unsentRow(action.number);
        if (row.values.isEmpty()) {
            store_.finish(action.number);  // nothing left to send
            return;
        }
        // A commit before a crash, or one that failed as the share dropped, may have gone through.
        const std::optional<qint64> earlier = action.takingId ? action.takingId : action.maybeId;
        if (earlier) {
            if (const std::optional<qint64> id = sentUnder(action, row, *earlier)) {
                if (!store_.markTaking(action.number, *id))
                    return;  // withdrawn meanwhile
                store_.finish(action.number);
                ++outcome_.sent;
                return;
            }
        }
        QString storedStart;
        const bool inserted = guardedSend(action, [&] {
            // Looked at again under the lock: a commit of this tablet that a stalled share
            // held may have gone through since the look above.
            if (earlier) {
                if (const std::optional<qint64> id = sentUnder(action, row, *earlier))
                    return store_.markTaking(action.number, *id);
            }
            const qint64 id = shared_.nextId(QStringLiteral("dialy_id"), QStringLiteral("workdialy"));
            // Under the write lock the file holds no row of that id: no other entry of this
            // tablet can be there, whatever its mark says (a commit that failed left the id free).
            store_.dropMarksOn(id, action.number);
            // Committed locally before the shared commit: a crash after it is resolved by
            // sentUnder(). An entry the worker withdrew while this waited for the lock is not sent.
            if (!store_.markTaking(action.number, id))
                return false;
            QVariantList values = row.values;
            values[row.columns.indexOf(QStringLiteral("dialy_id"))] = id;
            if (action.pseudoStart) {
                // As a registration on the file finds it: among the day's rows there now.
                storedStart =
                    pseudoStartOf(shared_, textOf(valueOf(row, "user_id")), textOf(valueOf(row, "work_date")));
                values[row.columns.indexOf(QStringLiteral("starttime"))] = storedStart;
                values[row.columns.indexOf(QStringLiteral("endtime"))] = storedStart;
            }
            insertReportValues(shared_, row.columns, values);
            if (!action.entryKey.isEmpty())
                recordEntryKey(shared_, action.entryKey, id, currentClock().today());
            return true;
        });
        if (!inserted)
            return;
        store_.finish(action.number, storedStart);
        ++outcome_.sent;
    }

    void sendDeletion(const LocalStore::Action& action)
    {
        const StoredRow row = store_.queuedRow(action.number);
        // A deletion is safe to repeat: it removes only the row still holding every value shown.
        const bool resumed = action.takingId.has_value();
        QVariantList values{action.rowKey};
        const QString where = sameValues(row, QString(), values);
        int removed = 0;
        const bool marked = guardedSend(action, [&] {
            // A deletion the worker took back while this waited for the lock is not made.
            if (!store_.markTaking(action.number, action.rowKey))
                return false;
            removed = shared_.exec(QStringLiteral("delete from workdialy where rowid=? and ") + where + u';', values);
            return true;
        });
        if (!marked)
            return;
        store_.finish(action.number);
        if (removed == 1 || resumed) {
            ++outcome_.sent;
            return;
        }
        ++outcome_.dropped;
        const int start = row.columns.indexOf(QStringLiteral("starttime"));
        const int date = row.columns.indexOf(QStringLiteral("work_date"));
        const int content = row.columns.indexOf(QStringLiteral("wdata3"));
        outcome_.notices << QCoreApplication::translate(
                                "OutboxSender", "事務所で変更されたか削除された日報（%1 %2 %3）は、削除しませんでした。")
                                .arg(textOf(row.values.value(date)), textOf(row.values.value(start)),
                                     textOf(row.values.value(content)));
    }

private:
    // Runs `send` (which marks the action and writes it; false when it was withdrawn) in a
    // write transaction of the shared file. A failure before the commit surely left nothing
    // there: the mark goes, so the worker may withdraw the action again. A failed commit may
    // have gone through: the mark stays and the next round looks (isThere).
    template <class Send>
    bool guardedSend(const LocalStore::Action& action, Send send)
    {
        bool committing = false;
        bool sent = false;
        if (hooks_.beforeTransaction)
            hooks_.beforeTransaction();
        try {
            shared_.inWriteTransaction([&] {
                sent = send();
                if (sent && hooks_.beforeCommit)
                    hooks_.beforeCommit();
                committing = true;
            });
        } catch (...) {
            // A commit the lock refused did not happen either. A mark of an earlier round
            // stays: that round's commit may have gone through.
            bool busyCommit = false;
            try {
                throw;
            } catch (const DbError& db) {
                busyCommit = meansBusy(db);
            } catch (...) {
            }
            const bool surelyNot = !committing || busyCommit;
            if (surelyNot && !action.takingId) {
                try {
                    store_.clearTaking(action.number);
                } catch (...) {
                    // The mark stays: the next round resolves it as after a crash.
                }
            }
            throw;
        }
        if (sent && hooks_.afterCommit)
            hooks_.afterCommit();
        return sent;
    }

    static QVariant valueOf(const StoredRow& row, const char* column)
    {
        return row.values.value(row.columns.indexOf(QString::fromLatin1(column)));
    }

    // The id the insert marked under `id` was stored under, when its commit went through.
    std::optional<qint64> sentUnder(const LocalStore::Action& action, const StoredRow& row, qint64 id)
    {
        // Its key, recorded with the row: whatever the office did to the row since.
        if (!action.entryKey.isEmpty())
            return storedIdOf(shared_, action.entryKey);
        // An action from before keys were recorded.
        return isThere(row, id) ? std::optional(id) : std::nullopt;
    }

    // Whether the insert marked under `id` reached the file: a row of that id for the same
    // worker, date and start (the office may have corrected its other values since).
    bool isThere(const StoredRow& row, qint64 id)
    {
        QVariantList values{id};
        QStringList terms;
        for (const char* key : {"user_id", "work_date", "starttime"}) {
            const qsizetype c = row.columns.indexOf(QString::fromLatin1(key));
            terms << quotedIdentifier(row.columns.value(c)) + QStringLiteral(" IS ?");
            values << row.values.value(c);
        }
        return !shared_.queryFirstRow(
                            QStringLiteral("select 1 from workdialy where dialy_id=? and ") + terms.join(u" and ") + u';',
                            0, values)
                    .isEmpty();
    }

    LocalStore& store_;
    Database& shared_;
    const Hooks& hooks_;
    SendOutcome& outcome_;
};

}  // namespace

bool belongsTo(const LocalStore::Action& action, const QString& databasePath, const QString& fileIdentity)
{
    // An action made before its file's identity was known goes by the path alone.
    if (action.databaseId.isEmpty())
        return action.databasePath == databasePath;
    return action.databaseId == fileIdentity;
}

SendOutcome OutboxSender::send(const QString& databasePath)
{
    SendOutcome outcome;
    QLockFile lock(dataFolder_ + QStringLiteral("/outbox.lock"));
    LocalStore store;
    bool identityRead = false;
    if (lock.tryLock(0)) {
        sendLocked(store, databasePath, outcome, identityRead);
    } else {
        // Another sender (or a disk that cannot take the lock file): nothing is sent now, and
        // what waits is still counted, so nobody takes it for sent.
        outcome.reachable = true;
        outcome.busy = true;
        try {
            store.open(LocalStore::pathIn(dataFolder_));
        } catch (const std::exception& e) {
            outcome.error = QString::fromUtf8(e.what());
        }
    }
    outcome.left = 0;
    outcome.elsewhere = 0;
    try {
        for (const LocalStore::Action& action : store.actions()) {
            // A file not read (out of reach, or busy) is judged by its path.
            const bool theirs = identityRead ? belongsTo(action, databasePath, outcome.fileIdentity)
                                             : action.databasePath == databasePath;
            outcome.left += theirs ? 1 : 0;
            outcome.elsewhere += theirs ? 0 : 1;
        }
    } catch (const std::exception& e) {
        outcome.error = QString::fromUtf8(e.what());  // a store that cannot be read: nothing is known sent
        outcome.left = -1;
    }
    return outcome;
}

void OutboxSender::sendLocked(LocalStore& store, const QString& databasePath, SendOutcome& outcome,
                              bool& identityRead)
{
    Database shared;
    try {
        store.open(LocalStore::pathIn(dataFolder_));
        shared.openExisting(databasePath);
        shared.queryFirstRow(QStringLiteral("select count(*) from workdialy where 0;"), 0);
        outcome.fileIdentity = fileIdentity(shared);
        identityRead = true;
        outcome.reachable = true;
        Hooks hooks;
        {
            std::lock_guard lock(hooksMutex_);
            hooks = {beforeTransaction_, beforeCommit_, afterCommit_};
        }
        Sending sending(store, shared, hooks, outcome);
        for (const LocalStore::Action& listed : store.actions()) {
            // As it is now: an action sent before it in this round may have dropped its marks.
            const std::optional<LocalStore::Action> action = store.action(listed.number);
            if (!action || !belongsTo(*action, databasePath, outcome.fileIdentity))
                continue;
            if (action->kind == LocalStore::Kind::Insert)
                sending.sendInsert(*action);
            else
                sending.sendDeletion(*action);
        }
    } catch (const DbError& e) {
        if (meansUnreachable(e, databasePath))
            outcome.reachable = false;
        else if (meansBusy(e))
            outcome.busy = true;
        else
            outcome.error = QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        outcome.error = QString::fromUtf8(e.what());
    }
}

}  // namespace daylo
