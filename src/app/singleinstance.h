#pragma once
// One running program per user: a lock file named after the program in the runtime folder.
// The lock of a program that died is taken over.

#include <QLockFile>
#include <QString>

#include <memory>

namespace daylo {

inline constexpr const char* kInstanceLockName = "TBDAYLO_K5";

// The lock, held until the returned object is destroyed; nullptr when another instance
// holds it. `folder` empty: the user's runtime folder.
std::unique_ptr<QLockFile> acquireSingleInstance(const QString& folder = QString());
// Whether the process `pid` has ended but is not gone yet (a zombie, as a program whose thread
// still waits in a stalled file system stays). False where that cannot be seen.
bool hasEnded(qint64 pid);

}  // namespace daylo
