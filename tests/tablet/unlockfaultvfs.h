#pragma once
// A SQLite file layer over the default one whose unlock after a commit can fail once on
// purpose: the commit is on disk, yet the engine reports an I/O error, as a share that drops
// between the journal's deletion and the lock's release does.

namespace daylo::test {

// Registers the layer as "unlockfault" (once) and returns that name.
const char* unlockFaultVfs();
// The next unlock to a shared lock of a file that was written since fails (after unlocking).
void failNextUnlockAfterWrite();
// Whether the armed failure happened.
bool unlockFailed();

}  // namespace daylo::test
