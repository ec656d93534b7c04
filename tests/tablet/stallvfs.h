#pragma once
// A SQLite file layer over the default one that stalls on command, as a share reached over
// Wi-Fi does while the network is gone: from the first call of an armed kind on, every call
// of every connection on the layer waits until the test releases it.

namespace daylo::test {

enum class StallAt {
    AnyCall,   // the next file operation of any kind
    Lock,      // the next lock taken (a transaction's start)
    Sync,      // the next sync (inside a commit: the journal is being made durable)
    Unlock,    // the next unlock after a write (the commit is on disk, the lock not yet let go)
};

// Registers the layer as "stalling" (once) and returns that name.
const char* stallingVfs();
// Arms the stall: it begins at the next call of that kind.
void stallShare(StallAt at);
// Whether a call is held now; waits up to `seconds` for one.
bool waitUntilShareHeld(int seconds = 20);
// Every held call goes on, and no more are held until armed again.
void releaseShare();

}  // namespace daylo::test
