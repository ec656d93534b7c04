#pragma once
// A SQLite file layer over the default one with the faults of a network share, on command:
// - a stall, as a share reached over Wi-Fi while the network is gone: from the first call of
//   an armed kind on, every call of every connection on the layer waits until released;
// - an unlock after a commit that fails once: the commit is on disk, yet the engine reports
//   an I/O error, as a share that drops between the journal's deletion and the lock's release.

namespace daylo::test {

enum class StallAt {
    AnyCall,   // the next file operation of any kind
    Lock,      // the next lock taken (a transaction's start)
    Sync,      // the next sync (inside a commit: the journal is being made durable)
    Unlock,    // the next unlock after a write (the commit is on disk, the lock not yet let go)
};

// Registers the layer as "sharefaults" (once) and returns that name.
const char* shareFaultVfs();
// Arms the stall: it begins at the next call of that kind.
void stallShare(StallAt at);
// Whether a call is held now; waits up to `seconds` for one.
bool waitUntilShareHeld(int seconds = 20);
// Every held call goes on, and no more are held until armed again.
void releaseShare();

// The next unlock to a shared lock of a file that was written since fails (after unlocking).
void failNextUnlockAfterWrite();
// Whether the armed failure happened.
bool unlockFailed();

}  // namespace daylo::test
