/*
 * Wraps SQLite's default VFS and forwards every call, injecting two faults on command: a stall and
 * a single failed unlock. Each opened File holds the real file of the default layer, allocated in
 * xOpen and freed in xClose. Most file and VFS calls first go through pass(), which checks the
 * shared Gate under its mutex. Once a call of the armed kind arrives, that call and every later
 * one block until releaseShare. shareFaultVfs must run before any connection uses the layer,
 * because it sets g_base, which all forwarding needs.
 */
#include "sharefaultvfs.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>

namespace daylo::test {

namespace {

sqlite3_vfs* g_base = nullptr;
// Armed by failNextUnlockAfterWrite and consumed by exchange in xUnlock, so exactly one unlock
// fails per arming.
std::atomic<bool> g_unlockArmed = false;
std::atomic<bool> g_unlockFailed = false;

// The stall's state, shared by every connection's thread.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    std::optional<StallAt> armed;
    bool stalled = false;
    int held = 0;
};
Gate& gate()
{
    static Gate g;
    return g;
}

// Called at the start of each file operation of kind `kind`.
void pass(std::optional<StallAt> kind)
{
    Gate& g = gate();
    std::unique_lock lock(g.m);
    // Calls outside Lock, Sync and Unlock pass nullopt, so they can trigger only AnyCall; e.g.
    // with Sync armed, xRead does not trigger but xSync does. armed is reset at the trigger, so
    // after a release the stall does not start again.
    if (!g.stalled && g.armed && (*g.armed == StallAt::AnyCall || g.armed == kind)) {
        g.stalled = true;
        g.armed.reset();
    }
    if (!g.stalled)
        return;
    // The wait releases the mutex; the notify wakes waitUntilShareHeld.
    ++g.held;
    g.cv.notify_all();
    g.cv.wait(lock, [&] { return !g.stalled; });
    --g.held;
}

struct File {
    // szOsFile is sizeof(File), so the engine allocates room for the whole struct and the cast in
    // real() stays valid.
    sqlite3_file base;  // must come first: the engine sees a sqlite3_file
    sqlite3_file* real;
    bool written;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int xClose(sqlite3_file* f)
{
    pass(std::nullopt);
    // The engine calls xClose only when xOpen left base.pMethods set, so real is always allocated
    // here.
    const int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
    sqlite3_free(real(f));
    return rc;
}
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o)
{
    pass(std::nullopt);
    return real(f)->pMethods->xRead(real(f), p, n, o);
}
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o)
{
    pass(std::nullopt);
    reinterpret_cast<File*>(f)->written = true;
    return real(f)->pMethods->xWrite(real(f), p, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 s)
{
    pass(std::nullopt);
    return real(f)->pMethods->xTruncate(real(f), s);
}
int xSync(sqlite3_file* f, int flags)
{
    pass(StallAt::Sync);
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* s)
{
    pass(std::nullopt);
    return real(f)->pMethods->xFileSize(real(f), s);
}
int xLock(sqlite3_file* f, int l)
{
    pass(StallAt::Lock);
    return real(f)->pMethods->xLock(real(f), l);
}
int xUnlock(sqlite3_file* f, int l)
{
    auto* file = reinterpret_cast<File*>(f);
    // An unlock counts as the Unlock kind only after a write on this file.
    pass(file->written ? std::optional(StallAt::Unlock) : std::nullopt);
    // The flag is copied before it is cleared at LOCK_NONE, so the check below still sees this
    // transaction's write.
    const bool written = file->written;
    if (l == SQLITE_LOCK_NONE)
        file->written = false;
    const int rc = real(f)->pMethods->xUnlock(real(f), l);
    // The error is returned only after the real unlock succeeded: the data is committed and the
    // lock released, yet the engine sees SQLITE_IOERR_UNLOCK.
    if (rc == SQLITE_OK && l == SQLITE_LOCK_SHARED && written && g_unlockArmed.exchange(false)) {
        g_unlockFailed = true;
        return SQLITE_IOERR_UNLOCK;
    }
    return rc;
}
int xCheckReservedLock(sqlite3_file* f, int* r)
{
    pass(std::nullopt);
    return real(f)->pMethods->xCheckReservedLock(real(f), r);
}
// These three calls skip pass and are never held.
int xFileControl(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

const sqlite3_io_methods kMethods = [] {
    sqlite3_io_methods m{};
    m.iVersion = 1;  // no shared memory: the shared file uses a rollback journal
    m.xClose = xClose;
    m.xRead = xRead;
    m.xWrite = xWrite;
    m.xTruncate = xTruncate;
    m.xSync = xSync;
    m.xFileSize = xFileSize;
    m.xLock = xLock;
    m.xUnlock = xUnlock;
    m.xCheckReservedLock = xCheckReservedLock;
    m.xFileControl = xFileControl;
    m.xSectorSize = xSectorSize;
    m.xDeviceCharacteristics = xDeviceCharacteristics;
    return m;
}();

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    pass(std::nullopt);
    auto* file = reinterpret_cast<File*>(f);
    // A null pMethods on failure tells SQLite not to call xClose, so real is freed here instead.
    file->base.pMethods = nullptr;
    file->written = false;
    file->real = static_cast<sqlite3_file*>(sqlite3_malloc(g_base->szOsFile));
    if (!file->real)
        return SQLITE_NOMEM;
    std::memset(file->real, 0, size_t(g_base->szOsFile));
    const int rc = g_base->xOpen(g_base, name, file->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free(file->real);
        return rc;
    }
    // Set last, only once the real file is open.
    file->base.pMethods = &kMethods;
    return SQLITE_OK;
}
int xDelete(sqlite3_vfs*, const char* n, int s)
{
    pass(std::nullopt);
    return g_base->xDelete(g_base, n, s);
}
int xAccess(sqlite3_vfs*, const char* n, int f, int* r)
{
    pass(std::nullopt);
    return g_base->xAccess(g_base, n, f, r);
}
// Path, library, randomness, sleep and time calls skip pass.
int xFullPathname(sqlite3_vfs*, const char* n, int s, char* o) { return g_base->xFullPathname(g_base, n, s, o); }
void* xDlOpen(sqlite3_vfs*, const char* n) { return g_base->xDlOpen(g_base, n); }
void xDlError(sqlite3_vfs*, int n, char* m) { g_base->xDlError(g_base, n, m); }
void (*xDlSym(sqlite3_vfs*, void* h, const char* s))(void) { return g_base->xDlSym(g_base, h, s); }
void xDlClose(sqlite3_vfs*, void* h) { g_base->xDlClose(g_base, h); }
int xRandomness(sqlite3_vfs*, int n, char* o) { return g_base->xRandomness(g_base, n, o); }
int xSleep(sqlite3_vfs*, int us) { return g_base->xSleep(g_base, us); }
int xCurrentTime(sqlite3_vfs*, double* t) { return g_base->xCurrentTime(g_base, t); }

}  // namespace

const char* shareFaultVfs()
{
    static sqlite3_vfs vfs = [] {
        // Found before registering, and registration does not make this layer the default, so
        // g_base is the engine's own VFS.
        g_base = sqlite3_vfs_find(nullptr);
        sqlite3_vfs v{};
        v.iVersion = 1;
        v.szOsFile = int(sizeof(File));
        v.mxPathname = g_base->mxPathname;
        v.zName = "sharefaults";
        v.xOpen = xOpen;
        v.xDelete = xDelete;
        v.xAccess = xAccess;
        v.xFullPathname = xFullPathname;
        v.xDlOpen = xDlOpen;
        v.xDlError = xDlError;
        v.xDlSym = xDlSym;
        v.xDlClose = xDlClose;
        v.xRandomness = xRandomness;
        v.xSleep = xSleep;
        v.xCurrentTime = xCurrentTime;
        return v;
    }();
    // Registered once; only connections that name "sharefaults" use it.
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    (void)registered;
    return vfs.zName;
}

void stallShare(StallAt at)
{
    Gate& g = gate();
    std::lock_guard lock(g.m);
    // Only arms the stall; a stall already under way is not touched.
    g.armed = at;
}

bool waitUntilShareHeld(int seconds)
{
    Gate& g = gate();
    std::unique_lock lock(g.m);
    // Returns false if no thread is held within the time, e.g. 20 seconds by default.
    return g.cv.wait_for(lock, std::chrono::seconds(seconds), [&] { return g.held > 0; });
}

void releaseShare()
{
    Gate& g = gate();
    {
        std::lock_guard lock(g.m);
        // Clears both flags under the lock, then notifies outside it; each waiter re-checks
        // stalled before going on.
        g.stalled = false;
        g.armed.reset();
    }
    g.cv.notify_all();
}

void failNextUnlockAfterWrite()
{
    // Cleared before arming, so unlockFailed reports only this arming.
    g_unlockFailed = false;
    g_unlockArmed = true;
}

bool unlockFailed()
{
    return g_unlockFailed;
}

}  // namespace daylo::test
