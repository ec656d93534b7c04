#pragma once
// What changed between the last synced snapshot and a new one, both local copies.

#include "sync/rows.h"

#include <QString>

#include <vector>

namespace daylo::sync {

struct TableDiff {
    TableShape table;
    // The whole table is sent (new, or its shape changed): rows not sent are gone.
    bool whole = false;
    // The table is no longer in the file.
    bool vanished = false;
    std::vector<StoredRow> changedKeys;  // inserted or updated, looked up in the new snapshot
    std::vector<StoredRow> goneKeys;
};

// Keyed tables through the engine's session extension (sqlite3session_diff), tables without
// a key by their rowids. Throws std::runtime_error.
std::vector<TableDiff> diffSnapshots(const QString& newPath, const QString& lastPath);

}  // namespace daylo::sync
