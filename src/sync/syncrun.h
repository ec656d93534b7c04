#pragma once
// One run of a site's sync: ends at the change counter when nothing changed, else takes a
// snapshot through the share's rules, diffs it against the last synced snapshot, merges the
// changes in one PostgreSQL transaction and only then keeps the new snapshot as the last.

#include <QString>
#include <QTime>

#include <chrono>
#include <functional>

namespace daylo::sync {

struct SyncOptions {
    QString conninfo;
    QString file;      // absolute
    QString stateDir;  // the snapshots and stamps of this machine's runs
    QString site;      // empty: the site of the connecting role
    bool full = false;
    // A full run once a day from this time on (the timer's nightly safety net); invalid: never.
    QTime fullDailyAt;
    std::chrono::milliseconds shareLimit{5000};
    // A line of progress for a terminal (empty at the end).
    std::function<void(const QString&)> progress;
    // Called after each step by name: "snapshot", "diff", "copied", "merged", "committed", "replaced".
    std::function<void(const char*)> step;
};

enum SyncExit { kSyncOk = 0, kSyncFailed = 1, kSyncTryLater = 75 };

struct SyncOutcome {
    int exitCode = kSyncOk;
    QString message;  // what was done, or why not
};

SyncOutcome runSync(const SyncOptions& options);

// The state folder for runs: $STATE_DIRECTORY under systemd, else this user's data folder.
QString defaultStateDir();

}  // namespace daylo::sync
