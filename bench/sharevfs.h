#pragma once
// A slow share for measurements: a SQLite file layer over the engine's default one that
// counts every call by kind and waits a set time in each call that would be a round trip
// to a file server (open, read, write, sync, lock, unlock, ...). Connections choose it by
// name, so the program's connection and the floors run over it on the same file.

#include <array>
#include <string>

namespace daylo::bench {

inline constexpr const char* kShareVfsName = "daylo-share";

enum class FileCall {
    Open,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    HasMoved,  // the file control that asks whether the file is still where it was opened
    Access,
    Delete,
    FullPathname,
    // Calls that stay in the process: no wait, not counted as file operations.
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    Other,
    Count
};

// Calls seen per kind.
struct FileCalls {
    std::array<long, size_t(FileCall::Count)> count{};
    long operator[](FileCall kind) const { return count[size_t(kind)]; }
    // The calls that reach the file server: every kind before FileControl.
    long fileOperations() const;
    FileCalls operator-(const FileCalls& earlier) const;
};

const char* fileCallName(FileCall kind);
bool isFileOperation(FileCall kind);

// Registers the layer (once) over the default file layer; it does not become the default.
void registerShareVfs();
// The wait in every file operation, in microseconds (0: none).
void setShareDelayMicroseconds(long us);
long shareDelayMicroseconds();
// While stalled, every file operation waits until the share answers again (a Wi-Fi share
// while the network is gone).
void setShareStalled(bool stalled);
// Everything counted since the process started.
FileCalls shareCalls();

}  // namespace daylo::bench
