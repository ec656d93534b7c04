#pragma once
// One PostgreSQL transaction per run: the changed rows copied into staging tables, only the
// rows that differ written, rows gone from the file marked with the time they went.

#include "sync/diff.h"
#include "sync/pg.h"

#include <functional>
#include <optional>

namespace daylo::sync {

struct MergeCounts {
    qint64 sent = 0;
    qint64 added = 0;
    qint64 changed = 0;  // including rows that came back
    qint64 gone = 0;
};

struct MergeInput {
    QString snapshotPath;  // the new snapshot
    // The tables to send; nothing: the whole file (first run, --full).
    std::optional<std::vector<TableDiff>> diffs;
    qint64 siteId = 0;
    QString filePath;
    qint64 startedAtMs = 0;  // since the epoch
    // Called with the rows sent so far and the rows to send.
    std::function<void(qint64, qint64)> progress;
    // Called between the steps, by name (the run's own hook for tests that stop it there).
    std::function<void(const char*)> step;
};

// Sends within the caller's transaction. Throws PgError or std::runtime_error.
MergeCounts mergeSnapshot(PgConnection& pg, const MergeInput& input);

}  // namespace daylo::sync
