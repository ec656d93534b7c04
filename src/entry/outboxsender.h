#pragma once
// Sends a tablet's outbox to the shared file, in order, each action in a write transaction of
// its own, exactly once even when the process dies mid-send: before an insert commits on the
// shared file, the local store records the dialy_id the action is taking (committed locally
// inside the shared write transaction). After a crash, an action in flight counts as sent
// exactly when the shared file recorded the action's key with its row (filemarks.h). An
// action goes only to the file it was entered against: the same identity, whatever file is at
// its path now. Of the office's tables only the report rows are written.

#include "entry/localstore.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

namespace daylo {

// Whether `action` is for the file at `databasePath` whose identity is `fileIdentity`.
bool belongsTo(const LocalStore::Action& action, const QString& databasePath, const QString& fileIdentity);

struct SendOutcome {
    bool reachable = false;  // the shared file could be opened and read
    bool busy = false;       // another program held the lock: tried again later
    int sent = 0;            // rows stored and deletions made
    int dropped = 0;         // deletions of rows changed or gone since they were shown
    int left = 0;            // actions for this file still in the outbox (-1: the outbox could not be read)
    int elsewhere = 0;       // actions that wait for another file than the one at the path
    QString fileIdentity;    // the identity of the file found at the path ('' when it has none)
    QStringList notices;     // what the worker is told about dropped deletions
    QString error;           // the engine's message when something else went wrong
};

class OutboxSender {
public:
    // The local store in `dataFolder`; the shared file each action names.
    explicit OutboxSender(const QString& dataFolder) : dataFolder_(dataFolder) {}

    // Sends what the outbox holds for `databasePath`. One sender at a time per data folder
    // (a lock file); a second one returns at once with nothing sent.
    SendOutcome send(const QString& databasePath);

    // Test seam: called inside each shared write transaction just before its commit. Safe to
    // set from another thread; a send takes the hooks as they are when it starts.
    void setBeforeCommit(std::function<void()> hook)
    {
        std::lock_guard lock(hooksMutex_);
        beforeCommit_ = std::move(hook);
    }
    // Test seam: called before each action's shared write transaction begins (where a send
    // may wait for the office's lock), after the action was read.
    void setBeforeTransaction(std::function<void()> hook)
    {
        std::lock_guard lock(hooksMutex_);
        beforeTransaction_ = std::move(hook);
    }
    // Test seam: called after each shared commit, before the outbox learns of it.
    void setAfterCommit(std::function<void()> hook)
    {
        std::lock_guard lock(hooksMutex_);
        afterCommit_ = std::move(hook);
    }

private:
    void sendLocked(LocalStore& store, const QString& databasePath, SendOutcome& outcome, bool& identityRead);

    QString dataFolder_;
    std::mutex hooksMutex_;
    std::function<void()> beforeTransaction_;
    std::function<void()> beforeCommit_;
    std::function<void()> afterCommit_;
};

}  // namespace daylo
