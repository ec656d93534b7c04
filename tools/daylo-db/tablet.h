#pragma once
// One tablet at a site, without its window: the program's own registration and deletion
// code on its own connection, a worker entering reports in a loop. Used to prove that
// several tablets and the office program on one file lose and double nothing.

#include "entry/registration.h"
#include "store/settings.h"

#include <QString>

#include <cstdint>

namespace daylo {

struct TabletOptions {
    QString user;           // the worker
    int seconds = 10;
    std::uint64_t seed = 1;
    QString logPath;        // one line per step, written through at once (survives a kill)
    QString dataFolder;     // set: the tablet keeps entries in its local store while the share is gone
};

struct TabletCounts {
    int tries = 0, landed = 0, refused = 0, declined = 0, deleted = 0, stale = 0;
    qint64 longestWaitMs = 0;
};

// The worker's entry of job NA140617A, 施工 and `content` on the tablets' day, from
// `startMinutes` to the next full hour, priced as the window prices it at 1500 an hour (the
// duration form for 1 h 30 min when `duration`; its pseudo start is the caller's).
ReportRow tabletEntry(const QString& user, const QString& content, int startMinutes, bool duration,
                      const SystemSettings& settings);

// Runs until the time is up. Log lines: "T content" (a registration begins), "L id content"
// (it returned), "R content" (refused: nothing stored), "N content" (same start, answered
// No), "D id content" (deleted from a list loaded earlier), "S id" (that line was stale).
TabletCounts runTablet(const QString& databasePath, const TabletOptions& options);
// The same worker on a tablet with a local store (offlinetablet.cpp): registrations go to the
// outbox while the file is unreachable ("L -n content": kept as action n), and the outbox is
// sent between them as the window's courier sends it. Log "U sent left" after each send.
TabletCounts runOfflineTablet(const QString& databasePath, const TabletOptions& options);

}  // namespace daylo
