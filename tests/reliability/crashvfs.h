#pragma once
// A SQLite file layer that loses power on purpose: writes stay in memory until the file is
// synced; at the chosen operation the "power" goes, a random part of every file's unsynced
// blocks reaches the disk, the rest is lost, and every later operation fails. This is the
// way SQLite's own crash tests model a power cut.

#include <cstdint>

namespace daylo::test {

// Registers the layer under the name "crash" (once).
void registerCrashVfs();
// Arms a cut after `operations` more writes and syncs; `seed` decides which unsynced blocks
// survive. A negative count disarms.
void armCrash(long operations, std::uint64_t seed);
bool crashed();
// Writes and syncs seen since the layer was armed.
long operationsSeen();

}  // namespace daylo::test
