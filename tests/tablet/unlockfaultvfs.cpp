/*
 * Wraps the default SQLite file layer so every call passes straight through, except that one
 * chosen unlock can report an error after the real unlock succeeded. Each open file is a File
 * whose first member the engine sees, backed by a separately allocated handle of the default
 * layer. A test registers the layer by calling unlockFaultVfs and opens a connection by that name.
 * It then calls failNextUnlockAfterWrite to arm the fault and unlockFailed to learn whether the
 * fault fired. Two atomic flags carry the arming and the result.
 */
#include "unlockfaultvfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace daylo::test {

namespace {

// The exchange in xUnlock lets only one unlock claim this, even when several connections use the
// layer at once.
std::atomic<bool> g_armed = false;
std::atomic<bool> g_failed = false;
// Set when unlockFaultVfs first runs and used by every forward, so unlockFaultVfs must run before
// any file opens on this layer.
sqlite3_vfs* g_base = nullptr;

struct File {
    sqlite3_file base;  // must come first: the engine sees a sqlite3_file
    sqlite3_file* real;
    // Set by the first write and never cleared while the file stays open, so any later qualifying
    // unlock can fire the fault.
    bool written;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

// The wrapped handle is closed only if its open set methods on it; the memory xOpen allocated for
// it is freed either way.
int xClose(sqlite3_file* f)
{
    const int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
    sqlite3_free(real(f));
    return rc;
}
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), p, n, o); }
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o)
{
    reinterpret_cast<File*>(f)->written = true;
    return real(f)->pMethods->xWrite(real(f), p, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 s) { return real(f)->pMethods->xTruncate(real(f), s); }
int xSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); }
int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
// The real lock is released first, so the file is unlocked on disk even when the engine is told
// the release failed. Only a step down to a shared lock fires the fault; a release to no lock
// passes untouched.
int xUnlock(sqlite3_file* f, int l)
{
    const int rc = real(f)->pMethods->xUnlock(real(f), l);
    auto* file = reinterpret_cast<File*>(f);
    if (rc == SQLITE_OK && l == SQLITE_LOCK_SHARED && file->written && g_armed.exchange(false)) {
        g_failed = true;
        return SQLITE_IOERR_UNLOCK;
    }
    return rc;
}
int xCheckReservedLock(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int xFileControl(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

const sqlite3_io_methods kMethods = [] {
    sqlite3_io_methods m{};
    m.iVersion = 1;  // no shared memory: the program's files use a rollback journal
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

// pMethods is cleared first because the engine skips xClose on a file whose open left it null; on
// failure the wrapped handle is freed here instead.
int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* file = reinterpret_cast<File*>(f);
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
    file->base.pMethods = &kMethods;
    return SQLITE_OK;
}
int xDelete(sqlite3_vfs*, const char* n, int s) { return g_base->xDelete(g_base, n, s); }
int xAccess(sqlite3_vfs*, const char* n, int f, int* r) { return g_base->xAccess(g_base, n, f, r); }
int xFullPathname(sqlite3_vfs*, const char* n, int s, char* o) { return g_base->xFullPathname(g_base, n, s, o); }
void* xDlOpen(sqlite3_vfs*, const char* n) { return g_base->xDlOpen(g_base, n); }
void xDlError(sqlite3_vfs*, int n, char* m) { g_base->xDlError(g_base, n, m); }
void (*xDlSym(sqlite3_vfs*, void* h, const char* s))(void) { return g_base->xDlSym(g_base, h, s); }
void xDlClose(sqlite3_vfs*, void* h) { g_base->xDlClose(g_base, h); }
int xRandomness(sqlite3_vfs*, int n, char* o) { return g_base->xRandomness(g_base, n, o); }
int xSleep(sqlite3_vfs*, int us) { return g_base->xSleep(g_base, us); }
int xCurrentTime(sqlite3_vfs*, double* t) { return g_base->xCurrentTime(g_base, t); }

}  // namespace

const char* unlockFaultVfs()
{
    // Built once by a static initialiser; szOsFile makes the engine allocate a File for each open,
    // and only the version 1 members are filled.
    static sqlite3_vfs vfs = [] {
        g_base = sqlite3_vfs_find(nullptr);
        sqlite3_vfs v{};
        v.iVersion = 1;
        v.szOsFile = int(sizeof(File));
        v.mxPathname = g_base->mxPathname;
        v.zName = "unlockfault";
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
    // Registered as not the default, so only connections that name this layer use it.
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    (void)registered;
    return vfs.zName;
}

// Clears the previous result before arming, so unlockFailed speaks only of this arming.
void failNextUnlockAfterWrite()
{
    g_failed = false;
    g_armed = true;
}

bool unlockFailed()
{
    return g_failed;
}

}  // namespace daylo::test
