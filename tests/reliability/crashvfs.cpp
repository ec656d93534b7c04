/*
 * Wraps SQLite's default file layer so that each open file is mirrored in memory and only synced
 * blocks reach the real file. vOpen loads the real file's whole content into memory, xWrite and
 * xTruncate change only that copy and mark 512-byte blocks dirty, and xSync or a clean xClose
 * copies the dirty blocks and the length through. Each write, truncate, sync and delete calls
 * tick, which counts down the budget set by armCrash. When the budget runs out, powerCut writes a
 * seed-chosen part of every open file's dirty blocks, and most calls fail from then on.
 * registerCrashVfs must run before any connection asks for "crash", and armCrash resets the shared
 * global state between runs.
 */
#include "crashvfs.h"

#include <sqlite3.h>

#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace daylo::test {
namespace {

// This is the unit of dirty tracking and the reported sector size. A 100-byte write at offset 1000
// covers bytes 1000 to 1099, which marks blocks 1 and 2.
constexpr int kBlock = 512;

// The underlying default file layer, found once at registration; all real I/O goes through it.
sqlite3_vfs* g_real = nullptr;
// Counted operations left before the cut; a negative value means disarmed. With 0 the very first
// counted operation cuts power, and with 2 it is the third.
long g_left = -1;
// This includes the operation that triggers the cut.
long g_seen = 0;
bool g_crashed = false;
std::mt19937_64 g_rng;

struct CrashFile;
// Every file that opened successfully and is not yet closed; powerCut walks this set.
std::set<CrashFile*> g_open;

// One open file: its whole content as the program sees it, and the blocks written since the
// last sync. The real file holds only what was synced.
struct CrashFile {
    // This must stay the first member so the sqlite3_file pointer SQLite passes can be
    // reinterpreted as a CrashFile. SQLite allocates szOsFile bytes for it, and vOpen constructs
    // the other members in place.
    sqlite3_file base;
    // Heap file of the underlying layer, owned here and freed in xClose or when vOpen fails.
    sqlite3_file* real;
    std::vector<char> data;
    std::set<sqlite3_int64> dirty;
    // Set by xTruncate and cleared by xSync.
    bool truncated = false;
};

CrashFile* crashFileOf(sqlite3_file* f)
{
    return reinterpret_cast<CrashFile*>(f);
}

// Copies the blocks in `blocks` (and the length) from memory to the real file.
int writeThrough(CrashFile* f, const std::set<sqlite3_int64>& blocks, bool setLength)
{
    // Blocks past the end, left over from a shrinking truncate, are skipped. The last block may be
    // partial: with 1300 bytes, block 2 writes only 276 bytes from offset 1024.
    for (sqlite3_int64 b : blocks) {
        const sqlite3_int64 at = b * kBlock;
        if (at >= sqlite3_int64(f->data.size()))
            continue;
        const int n = int(std::min<sqlite3_int64>(kBlock, f->data.size() - at));
        const int rc = f->real->pMethods->xWrite(f->real, f->data.data() + at, n, at);
        if (rc != SQLITE_OK)
            return rc;
    }
    // Only syncs and clean closes resize the real file; powerCut passes false, so the length stays
    // as last synced.
    if (setLength)
        return f->real->pMethods->xTruncate(f->real, sqlite3_int64(f->data.size()));
    return SQLITE_OK;
}

void powerCut()
{
    // From here on, tick refuses every counted operation.
    g_crashed = true;
    // Some unsynced blocks made it to the platter before the power went, the rest did not.
    for (CrashFile* f : g_open) {
        std::set<sqlite3_int64> survivors;
        for (sqlite3_int64 b : f->dirty) {
            // Each dirty block survives with even odds. Draws follow the set's ascending order, so
            // a given seed always picks the same blocks.
            if (g_rng() % 2)
                survivors.insert(b);
        }
        writeThrough(f, survivors, false);
        f->dirty.clear();
    }
}

bool tick()
{
    if (g_crashed)
        return false;
    ++g_seen;
    // The operation whose decrement takes the count below zero is not performed and reports an
    // error.
    if (g_left >= 0 && --g_left < 0) {
        powerCut();
        return false;
    }
    return true;
}

int xClose(sqlite3_file* file)
{
    CrashFile* f = crashFileOf(file);
    // A clean close hands the data to the system, which writes it out in time.
    if (!g_crashed)
        writeThrough(f, f->dirty, true);
    g_open.erase(f);
    const int rc = f->real->pMethods->xClose(f->real);
    sqlite3_free(f->real);
    // Pairs with the placement new in vOpen, since SQLite frees the raw memory itself.
    f->data.~vector();
    f->dirty.~set();
    return rc;
}

int xRead(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset)
{
    CrashFile* f = crashFileOf(file);
    if (g_crashed)
        return SQLITE_IOERR_READ;
    // SQLite expects the unread tail of a short read to be zeroed. Reads come from memory, so the
    // program sees its own unsynced writes.
    std::memset(out, 0, size_t(amount));
    if (offset >= sqlite3_int64(f->data.size()))
        return SQLITE_IOERR_SHORT_READ;
    const sqlite3_int64 n = std::min<sqlite3_int64>(amount, f->data.size() - offset);
    std::memcpy(out, f->data.data() + offset, size_t(n));
    return n < amount ? SQLITE_IOERR_SHORT_READ : SQLITE_OK;
}

int xWrite(sqlite3_file* file, const void* in, int amount, sqlite3_int64 offset)
{
    CrashFile* f = crashFileOf(file);
    if (!tick())
        return SQLITE_IOERR_WRITE;
    // Growing zero-fills any gap between the old end and offset.
    if (sqlite3_int64(f->data.size()) < offset + amount)
        f->data.resize(size_t(offset + amount));
    std::memcpy(f->data.data() + offset, in, size_t(amount));
    for (sqlite3_int64 b = offset / kBlock; b <= (offset + amount - 1) / kBlock; ++b)
        f->dirty.insert(b);
    return SQLITE_OK;
}

int xTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    CrashFile* f = crashFileOf(file);
    if (!tick())
        return SQLITE_IOERR_TRUNCATE;
    // Shrinking keeps stale dirty indexes, which writeThrough skips; growing zero-fills.
    f->data.resize(size_t(size));
    f->truncated = true;
    return SQLITE_OK;
}

int xSync(sqlite3_file* file, int flags)
{
    CrashFile* f = crashFileOf(file);
    if (!tick())
        return SQLITE_IOERR_FSYNC;
    // What reached the real file counts as on the platter; the process does not really lose
    // power, so the system's own flush is not needed.
    (void)flags;
    const int rc = writeThrough(f, f->dirty, true);
    f->dirty.clear();
    f->truncated = false;
    return rc;
}

int xFileSize(sqlite3_file* file, sqlite3_int64* size)
{
    if (g_crashed)
        return SQLITE_IOERR_FSTAT;
    *size = sqlite3_int64(crashFileOf(file)->data.size());
    return SQLITE_OK;
}

// No real locking is done; locks fail only once power is gone.
int xLock(sqlite3_file*, int) { return g_crashed ? SQLITE_IOERR_LOCK : SQLITE_OK; }
int xUnlock(sqlite3_file*, int) { return SQLITE_OK; }
// Always reports that no other connection holds a reserved lock.
int xCheckReservedLock(sqlite3_file*, int* out)
{
    *out = 0;
    return SQLITE_OK;
}
// SQLITE_NOTFOUND tells SQLite that no file control is handled.
int xFileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int xSectorSize(sqlite3_file*) { return kBlock; }
// Claims no device guarantees such as atomic or safe-append writes.
int xDeviceCharacteristics(sqlite3_file*) { return 0; }

// Version 1 of the method table; the trailing nulls are later-version entries that SQLite does not
// read at version 1.
const sqlite3_io_methods kMethods = {
    1, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock, xCheckReservedLock,
    xFileControl, xSectorSize, xDeviceCharacteristics, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr};

int vOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    if (g_crashed)
        return SQLITE_CANTOPEN;
    CrashFile* f = crashFileOf(file);
    // pMethods stays null until the open fully succeeds, so SQLite does not call xClose on a
    // half-opened file.
    f->base.pMethods = nullptr;
    f->real = static_cast<sqlite3_file*>(sqlite3_malloc(g_real->szOsFile));
    // Zeroing leaves the real file's pMethods null if its open fails.
    std::memset(f->real, 0, size_t(g_real->szOsFile));
    int rc = g_real->xOpen(g_real, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free(f->real);
        return rc;
    }
    new (&f->data) std::vector<char>();
    new (&f->dirty) std::set<sqlite3_int64>();
    f->truncated = false;
    sqlite3_int64 size = 0;
    // The whole existing file is loaded, so a freshly opened file starts with nothing dirty.
    f->real->pMethods->xFileSize(f->real, &size);
    f->data.resize(size_t(size));
    if (size > 0)
        f->real->pMethods->xRead(f->real, f->data.data(), int(size), 0);
    f->base.pMethods = &kMethods;
    g_open.insert(f);
    return SQLITE_OK;
}

// Deletion is a counted operation that acts on the real file at once, so it persists through a
// later cut.
int vDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    if (!tick())
        return SQLITE_IOERR_DELETE;
    return g_real->xDelete(g_real, name, syncDir);
}

int vAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return g_real->xAccess(g_real, name, flags, out);
}

int vFullPathname(sqlite3_vfs*, const char* name, int n, char* out)
{
    return g_real->xFullPathname(g_real, name, n, out);
}

int vRandomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int vSleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int vCurrentTime(sqlite3_vfs*, double* t) { return g_real->xCurrentTime(g_real, t); }
// Offers no error text.
int vGetLastError(sqlite3_vfs*, int, char*) { return 0; }

sqlite3_vfs g_vfs;

}  // namespace

void registerCrashVfs()
{
    // Repeated calls do nothing.
    if (g_real)
        return;
    g_real = sqlite3_vfs_find(nullptr);
    std::memset(&g_vfs, 0, sizeof g_vfs);
    g_vfs.iVersion = 1;
    // Makes SQLite allocate room for a whole CrashFile per open file.
    g_vfs.szOsFile = int(sizeof(CrashFile));
    g_vfs.mxPathname = g_real->mxPathname;
    g_vfs.zName = "crash";
    g_vfs.xOpen = vOpen;
    g_vfs.xDelete = vDelete;
    g_vfs.xAccess = vAccess;
    g_vfs.xFullPathname = vFullPathname;
    g_vfs.xRandomness = vRandomness;
    g_vfs.xSleep = vSleep;
    g_vfs.xCurrentTime = vCurrentTime;
    g_vfs.xGetLastError = vGetLastError;
    // Passing 0 keeps the default layer unchanged; connections pick this layer by name.
    sqlite3_vfs_register(&g_vfs, 0);
}

void armCrash(long operations, std::uint64_t seed)
{
    // Clears the counter and crash flag so each run starts fresh, and reseeds the survival draws.
    g_left = operations;
    g_seen = 0;
    g_crashed = false;
    g_rng.seed(seed);
}

bool crashed()
{
    return g_crashed;
}

long operationsSeen()
{
    return g_seen;
}

}  // namespace daylo::test
