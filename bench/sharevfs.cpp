/*
 * Provides a SQLite VFS that wraps the default one to imitate a slow network share. Every file and
 * VFS call is counted by kind in atomic counters. Calls that count as file operations also wait
 * while the share is stalled and then sleep for a set delay. shareOpen places the default layer's
 * file right after a ShareFile header in the same allocation, and each io method forwards to it
 * through realOf. registerShareVfs must run before any connection names kShareVfsName. shareCalls
 * snapshots the counters, and FileCalls::operator- turns two snapshots into the calls of the
 * interval between them.
 */
#include "sharevfs.h"

#include <sqlite3.h>
#include <sys/prctl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace daylo::bench {
namespace {

// This stays null until registration, which lets registerShareVfs run its setup once.
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_share;
// The delay is added to every file operation, 500 us unless set otherwise.
std::atomic<long> g_delayUs{500};
// There is one counter per FileCall, indexed by its value. Relaxed order is enough because only
// totals are read.
std::array<std::atomic<long>, size_t(FileCall::Count)> g_counts{};
// A stalled share: every file operation waits until it answers again.
std::mutex g_stallMutex;
std::condition_variable g_stallEnded;
// This flag is read and written only under g_stallMutex.
bool g_stalled = false;

// Counts the call; a file operation also waits as long as a round trip to the server would.
void seen(FileCall kind)
{
    // The call is counted before any stall wait, so a blocked call already shows up in shareCalls.
    g_counts[size_t(kind)].fetch_add(1, std::memory_order_relaxed);
    if (!isFileOperation(kind))
        return;
    {
        std::unique_lock lock(g_stallMutex);
        // The predicate re-checks the flag after spurious wakeups and returns at once when no
        // stall is set.
        g_stallEnded.wait(lock, [] { return !g_stalled; });
    }
    const long us = g_delayUs.load(std::memory_order_relaxed);
    if (us > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(us));
}

struct ShareFile {
    // base must be the first member, so the sqlite3_file pointer the engine passes can be cast to
    // ShareFile.
    sqlite3_file base;
    sqlite3_file* real;  // the default layer's file, right behind this struct
};

sqlite3_file* realOf(sqlite3_file* f)
{
    return reinterpret_cast<ShareFile*>(f)->real;
}

int shareClose(sqlite3_file* f)
{
    seen(FileCall::Close);
    sqlite3_file* real = realOf(f);
    // A failed open leaves the real file without methods. There is then nothing to close
    // underneath, but the close is still counted.
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}

int shareRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    seen(FileCall::Read);
    return realOf(f)->pMethods->xRead(realOf(f), buffer, amount, offset);
}

int shareWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    seen(FileCall::Write);
    return realOf(f)->pMethods->xWrite(realOf(f), buffer, amount, offset);
}

int shareTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    seen(FileCall::Truncate);
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}

int shareSync(sqlite3_file* f, int flags)
{
    seen(FileCall::Sync);
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}

int shareFileSize(sqlite3_file* f, sqlite3_int64* size)
{
    seen(FileCall::FileSize);
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}

int shareLock(sqlite3_file* f, int level)
{
    seen(FileCall::Lock);
    return realOf(f)->pMethods->xLock(realOf(f), level);
}

int shareUnlock(sqlite3_file* f, int level)
{
    seen(FileCall::Unlock);
    return realOf(f)->pMethods->xUnlock(realOf(f), level);
}

int shareCheckReservedLock(sqlite3_file* f, int* out)
{
    seen(FileCall::CheckReservedLock);
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}

int shareFileControl(sqlite3_file* f, int op, void* arg)
{
    // Asking whether the file moved looks the file up on the server again.
    seen(op == SQLITE_FCNTL_HAS_MOVED ? FileCall::HasMoved : FileCall::FileControl);
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}

int shareSectorSize(sqlite3_file* f)
{
    seen(FileCall::SectorSize);
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}

int shareDeviceCharacteristics(sqlite3_file* f)
{
    seen(FileCall::DeviceCharacteristics);
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}

// Shared memory and memory mapping: the program never uses WAL or mmap; passed through.
int shareShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    seen(FileCall::Other);
    return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}
int shareShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    seen(FileCall::Other);
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void shareShmBarrier(sqlite3_file* f)
{
    // The barrier is forwarded without being counted or delayed.
    realOf(f)->pMethods->xShmBarrier(realOf(f));
}
int shareShmUnmap(sqlite3_file* f, int deleteFlag)
{
    seen(FileCall::Other);
    return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
}
int shareFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    *out = nullptr;  // no mapped reads: every page read is a call we count
    (void)f, (void)offset, (void)amount;
    // A null pointer with SQLITE_OK makes SQLite fall back to xRead for that page.
    return SQLITE_OK;
}
int shareUnfetch(sqlite3_file*, sqlite3_int64, void*)
{
    return SQLITE_OK;
}

// Version 3 of the methods table includes the shared-memory and fetch methods, in the order
// SQLite's struct declares them.
const sqlite3_io_methods kMethods = {
    3,
    shareClose,
    shareRead,
    shareWrite,
    shareTruncate,
    shareSync,
    shareFileSize,
    shareLock,
    shareUnlock,
    shareCheckReservedLock,
    shareFileControl,
    shareSectorSize,
    shareDeviceCharacteristics,
    shareShmMap,
    shareShmLock,
    shareShmBarrier,
    shareShmUnmap,
    shareFetch,
    shareUnfetch,
};

int shareOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    seen(FileCall::Open);
    auto* file = reinterpret_cast<ShareFile*>(f);
    // szOsFile reserves sizeof(ShareFile) plus the default file's size, so the memory just past
    // the header is the default layer's file.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // Clearing pMethods first means that after the open, a null pointer shows the default layer
    // did not open the file.
    file->real->pMethods = nullptr;
    const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    // The engine closes a file whose methods are set, even after a failed open.
    file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
    return rc;
}

int shareDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    seen(FileCall::Delete);
    return g_real->xDelete(g_real, name, syncDir);
}

int shareAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    seen(FileCall::Access);
    return g_real->xAccess(g_real, name, flags, out);
}

int shareFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    seen(FileCall::FullPathname);
    return g_real->xFullPathname(g_real, name, size, out);
}

// Library loading, randomness, sleep and time go straight to the default VFS without being
// counted.
void* shareDlOpen(sqlite3_vfs*, const char* name)
{
    return g_real->xDlOpen(g_real, name);
}
void shareDlError(sqlite3_vfs*, int n, char* out)
{
    g_real->xDlError(g_real, n, out);
}
void (*shareDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void)
{
    return g_real->xDlSym(g_real, handle, symbol);
}
void shareDlClose(sqlite3_vfs*, void* handle)
{
    g_real->xDlClose(g_real, handle);
}
int shareRandomness(sqlite3_vfs*, int n, char* out)
{
    return g_real->xRandomness(g_real, n, out);
}
int shareSleep(sqlite3_vfs*, int us)
{
    return g_real->xSleep(g_real, us);
}
int shareCurrentTime(sqlite3_vfs*, double* out)
{
    return g_real->xCurrentTime(g_real, out);
}
int shareGetLastError(sqlite3_vfs*, int n, char* out)
{
    // A missing xGetLastError in the default VFS gives 0.
    return g_real->xGetLastError ? g_real->xGetLastError(g_real, n, out) : 0;
}
int shareCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out)
{
    return g_real->xCurrentTimeInt64(g_real, out);
}

}  // namespace

long FileCalls::fileOperations() const
{
    // Only kinds that isFileOperation admits are summed. Control and query calls are left out of
    // the total.
    long total = 0;
    for (size_t k = 0; k < size_t(FileCall::Count); ++k) {
        if (isFileOperation(FileCall(k)))
            total += count[k];
    }
    return total;
}

FileCalls FileCalls::operator-(const FileCalls& earlier) const
{
    FileCalls d;
    // Each kind is subtracted on its own. Applied to snapshots taken before and after, this gives
    // that interval's calls.
    for (size_t k = 0; k < count.size(); ++k)
        d.count[k] = count[k] - earlier.count[k];
    return d;
}

bool isFileOperation(FileCall kind)
{
    // This depends on the enum's order: every kind declared before FileControl is a file
    // operation, and FileControl and every kind after it are not.
    return int(kind) < int(FileCall::FileControl);
}

const char* fileCallName(FileCall kind)
{
    static const char* const names[] = {
        "xOpen", "xClose", "xRead", "xWrite", "xTruncate", "xSync", "xFileSize", "xLock", "xUnlock",
        "xCheckReservedLock", "HAS_MOVED", "xAccess", "xDelete", "xFullPathname", "xFileControl",
        "xSectorSize", "xDeviceCharacteristics", "other",
    };
    // The names are indexed by the kind's value, so their order must follow the enum. The assert
    // checks only the count.
    static_assert(std::size(names) == size_t(FileCall::Count));
    return names[size_t(kind)];
}

void registerShareVfs()
{
    // A second call leaves the first registration and the counters untouched.
    if (g_real)
        return;
    // Sleeps of half a millisecond need a fine timer: the default slack adds 50 us to each.
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    // A null name returns the current default VFS, which every call here forwards to.
    g_real = sqlite3_vfs_find(nullptr);
    g_share = sqlite3_vfs{};
    // Version 2 includes xCurrentTimeInt64 and leaves out the version 3 system-call hooks.
    g_share.iVersion = 2;
    g_share.szOsFile = int(sizeof(ShareFile)) + g_real->szOsFile;
    g_share.mxPathname = g_real->mxPathname;
    g_share.zName = kShareVfsName;
    g_share.xOpen = shareOpen;
    g_share.xDelete = shareDelete;
    g_share.xAccess = shareAccess;
    g_share.xFullPathname = shareFullPathname;
    g_share.xDlOpen = shareDlOpen;
    g_share.xDlError = shareDlError;
    g_share.xDlSym = shareDlSym;
    g_share.xDlClose = shareDlClose;
    g_share.xRandomness = shareRandomness;
    g_share.xSleep = shareSleep;
    g_share.xCurrentTime = shareCurrentTime;
    g_share.xGetLastError = shareGetLastError;
    g_share.xCurrentTimeInt64 = shareCurrentTimeInt64;
    // The VFS is not made the default, so only connections that name kShareVfsName go through it.
    sqlite3_vfs_register(&g_share, /*makeDflt=*/0);
}

void setShareDelayMicroseconds(long us)
{
    // A negative delay is stored as 0, which skips the sleep.
    g_delayUs.store(us < 0 ? 0 : us);
}

long shareDelayMicroseconds()
{
    return g_delayUs.load();
}

FileCalls shareCalls()
{
    FileCalls c;
    for (size_t k = 0; k < c.count.size(); ++k)
        c.count[k] = g_counts[k].load(std::memory_order_relaxed);
    return c;
}

void setShareStalled(bool stalled)
{
    {
        std::lock_guard lock(g_stallMutex);
        g_stalled = stalled;
    }
    // The notify comes after the lock is released and wakes every waiting thread, so each
    // re-checks g_stalled.
    g_stallEnded.notify_all();
}

}  // namespace daylo::bench
