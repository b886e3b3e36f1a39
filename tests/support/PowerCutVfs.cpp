/*
 * Wraps the default SQLite VFS. Writes and truncations to main database, WAL and journal files are
 * held in memory per file name until xSync pushes them, in order, through the underlying file.
 * xRead and xFileSize lay those pending operations over the disk content, so the engine still sees
 * its own unsynced writes. A countdown set by cutAtWrite calls powerOff, which decides for each
 * pending operation whether it is kept, lost or torn by sector; from then on every file call
 * fails. restore() later writes the survivors into the files with plain POSIX calls, and all of
 * this shares one global State.
 */
#include "support/PowerCutVfs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace studio::test {
namespace {

// A torn write keeps or drops each 512-byte slice. A 1300-byte write has 3 slices, the last of
// them 276 bytes.
constexpr int kSector = 512;

// One write or truncation the system has accepted but not yet put on the disk.
struct Pending {
    bool truncate = false;
    // For a write this is where the data starts; for a truncation it is the size the file is cut
    // to.
    sqlite3_int64 offset = 0;  // the new size for a truncation
    std::string data;
};

// What the disk holds after the cut, per file: the operations in order, each with
// the sectors of it that made it (all for a kept operation, none for a lost one).
struct Survivor {
    Pending op;
    std::vector<bool> sectors;  // empty: all of it
};

// Every method reaches this state through g, which is why only one instance may exist at a time.
struct State {
    sqlite3_vfs vfs{};
    // The VFS that was default before registration; every real file operation goes through it.
    sqlite3_vfs* base = nullptr;
    std::map<std::string, std::vector<Pending>> pending;  // by file name
    std::map<std::string, std::vector<Survivor>> survivors;
    std::mt19937 random;
    // Writes still to go before the cut; 0 means no cut is armed.
    int countdown = 0;
    bool off = false;
    qint64 writes = 0, syncs = 0, torn = 0;
};
State* g = nullptr;

struct File {
    // Must stay the first member, so the sqlite3_file pointer the engine hands back can be cast to
    // File.
    sqlite3_file base;
    std::string name;  // empty: not a file the cut affects (temporary files)
    // The base VFS's own file struct sits right after File in the same block, which is why
    // szOsFile adds the two sizes.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
// Keeps the base layer's struct that follows File aligned to 8 bytes.
static_assert(sizeof(File) % 8 == 0);

File* file(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}

// The file as the system shows it: the disk's content with the pending operations
// over it.
sqlite3_int64 shownSize(File* f, sqlite3_int64 diskSize) {
    // Operations are applied in order. With a disk size of 4096, a pending write of 1024 bytes at
    // 4096 gives 5120, and a later truncation to 2048 brings it to 2048.
    for (const Pending& p : g->pending[f->name])
        diskSize =
            p.truncate ? p.offset : std::max<sqlite3_int64>(diskSize, p.offset + p.data.size());
    return diskSize;
}

void powerOff() {
    g->off = true;
    for (auto& [name, ops] : g->pending) {
        std::vector<Survivor>& kept = g->survivors[name];
        for (Pending& op : ops) {
            // Fate 0 keeps the operation whole and fate 1 loses it. Fate 2 tears writes only; a
            // truncation drawn 2 is kept whole.
            const int fate = int(g->random() % 3);
            if (fate == 1) continue;  // lost
            Survivor s{std::move(op), {}};
            if (fate == 2 && !s.op.truncate) {
                // Torn: each whole sector of the write made it or not.
                const auto count = (s.op.data.size() + kSector - 1) / kSector;
                for (size_t i = 0; i < count; ++i) s.sectors.push_back(g->random() % 2 == 0);
                ++g->torn;
            }
            kept.push_back(std::move(s));
        }
    }
    // Pending is cleared so that nothing is synced or read over after the cut; only the survivors
    // remain.
    g->pending.clear();
}

bool apply(int fd, const Pending& op, const std::vector<bool>& sectors) {
    if (op.truncate) return ::ftruncate(fd, op.offset) == 0;
    for (size_t start = 0; start < op.data.size(); start += kSector) {
        // An empty vector means every slice is written. Otherwise a slice whose flag is false is
        // left as the disk had it.
        if (!sectors.empty() && !sectors[start / kSector]) continue;
        const size_t n = std::min<size_t>(kSector, op.data.size() - start);
        if (::pwrite(fd, op.data.data() + start, n, op.offset + sqlite3_int64(start)) != ssize_t(n))
            return false;
    }
    return true;
}

int xClose(sqlite3_file* f) {
    File* p = file(f);
    const int rc = p->real()->pMethods->xClose(p->real());
    // The name was built with placement new in vfsOpen and the engine frees the memory without
    // running destructors, so it is destroyed here by hand.
    p->name.~basic_string();
    return rc;
}

int xRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    File* p = file(f);
    if (g->off) return SQLITE_IOERR_READ;
    int rc = p->real()->pMethods->xRead(p->real(), buffer, amount, offset);
    // Temporary files and failed reads pass through unchanged. A short read still gets the
    // overlay, because pending writes may extend the file.
    if (p->name.empty() || (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)) return rc;
    sqlite3_int64 size = 0;
    if (int e = p->real()->pMethods->xFileSize(p->real(), &size); e != SQLITE_OK) return e;
    auto* out = static_cast<char*>(buffer);
    const sqlite3_int64 end = offset + amount;
    // Each pending operation is laid over the buffer in the order it was made. A truncation zeroes
    // everything from its new size up to the read's end, and later writes can fill that range
    // again.
    for (const Pending& op : g->pending[p->name]) {
        if (op.truncate) {
            size = op.offset;
            if (op.offset < end) {
                const sqlite3_int64 from = std::max(op.offset, offset);
                std::memset(out + (from - offset), 0, size_t(end - from));
            }
            continue;
        }
        const sqlite3_int64 opEnd = op.offset + sqlite3_int64(op.data.size());
        size = std::max(size, opEnd);
        const sqlite3_int64 from = std::max(op.offset, offset), to = std::min(opEnd, end);
        if (from < to)
            std::memcpy(out + (from - offset), op.data.data() + (from - op.offset),
                        size_t(to - from));
    }
    // When the shown size stops short of the read, the rest is zero-filled and a short read is
    // reported, as the engine expects. For example, reading 4096 bytes at 0 with the shown size at
    // 3000 zeroes bytes 3000 to 4095.
    if (size >= end) return SQLITE_OK;
    const sqlite3_int64 from = std::max(size, offset);
    std::memset(out + (from - offset), 0, size_t(end - from));
    return SQLITE_IOERR_SHORT_READ;
}

int xWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    File* p = file(f);
    if (g->off) return SQLITE_IOERR_WRITE;
    if (p->name.empty()) return p->real()->pMethods->xWrite(p->real(), buffer, amount, offset);
    ++g->writes;
    // The data is copied because the engine may reuse its buffer once the call returns.
    g->pending[p->name].push_back(
        {false, offset, std::string(static_cast<const char*>(buffer), size_t(amount))});
    // n counts down only for durable files, so cutAtWrite(1) cuts on the next such write. That
    // write is already pending, so it too can be kept, lost or torn.
    if (g->countdown > 0 && --g->countdown == 0) {
        // The power goes off while this write is on its way.
        powerOff();
        return SQLITE_IOERR_WRITE;
    }
    return SQLITE_OK;
}

int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    File* p = file(f);
    if (g->off) return SQLITE_IOERR_TRUNCATE;
    if (p->name.empty()) return p->real()->pMethods->xTruncate(p->real(), size);
    g->pending[p->name].push_back({true, size, {}});
    return SQLITE_OK;
}

int xSync(sqlite3_file* f, int flags) {
    File* p = file(f);
    if (g->off) return SQLITE_IOERR_FSYNC;
    if (p->name.empty()) return p->real()->pMethods->xSync(p->real(), flags);
    ++g->syncs;
    // On the disk from now on. The real fsync is left out: the model is the disk.
    for (const Pending& op : g->pending[p->name]) {
        const int rc = op.truncate ? p->real()->pMethods->xTruncate(p->real(), op.offset)
                                   : p->real()->pMethods->xWrite(p->real(), op.data.data(),
                                                                 int(op.data.size()), op.offset);
        if (rc != SQLITE_OK) return rc;
    }
    g->pending.erase(p->name);
    return SQLITE_OK;
}

int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    File* p = file(f);
    if (g->off) return SQLITE_IOERR_FSTAT;
    const int rc = p->real()->pMethods->xFileSize(p->real(), size);
    // Temporary files report their real size; durable ones report the size with pending operations
    // applied.
    if (rc == SQLITE_OK && !p->name.empty()) *size = shownSize(p, *size);
    return rc;
}

// Locks and the shared memory below are passed straight through, so they are never held back or
// lost at the cut.
int xLock(sqlite3_file* f, int level) {
    return file(f)->real()->pMethods->xLock(file(f)->real(), level);
}
int xUnlock(sqlite3_file* f, int level) {
    return file(f)->real()->pMethods->xUnlock(file(f)->real(), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return file(f)->real()->pMethods->xCheckReservedLock(file(f)->real(), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return file(f)->real()->pMethods->xFileControl(file(f)->real(), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return file(f)->real()->pMethods->xSectorSize(file(f)->real());
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return file(f)->real()->pMethods->xDeviceCharacteristics(file(f)->real());
}
int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return file(f)->real()->pMethods->xShmMap(file(f)->real(), page, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return file(f)->real()->pMethods->xShmLock(file(f)->real(), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    file(f)->real()->pMethods->xShmBarrier(file(f)->real());
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return file(f)->real()->pMethods->xShmUnmap(file(f)->real(), deleteFlag);
}

// Version 2: with no xFetch the engine reads through xRead, never a memory map that
// would bypass the pending writes.
const sqlite3_io_methods kMethods = {2,
                                     xClose,
                                     xRead,
                                     xWrite,
                                     xTruncate,
                                     xSync,
                                     xFileSize,
                                     xLock,
                                     xUnlock,
                                     xCheckReservedLock,
                                     xFileControl,
                                     xSectorSize,
                                     xDeviceCharacteristics,
                                     xShmMap,
                                     xShmLock,
                                     xShmBarrier,
                                     xShmUnmap,
                                     nullptr,
                                     nullptr};

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* p = file(f);
    // Cleared first so that, if the open fails, the engine sees no methods and does not call
    // xClose on a half-built file.
    p->base.pMethods = nullptr;
    if (g->off) return SQLITE_CANTOPEN;
    const int rc = g->base->xOpen(g->base, name, p->real(), flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    // Only these kinds of file get a name and so enter the model. Temporary and other files get an
    // empty name, as does a null name.
    constexpr int durable = SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL;
    new (&p->name) std::string(name && (flags & durable) ? name : "");
    p->base.pMethods = &kMethods;
    return SQLITE_OK;
}

int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) {
    if (g->off) return SQLITE_IOERR_DELETE;
    // A deleted file's unsynced writes are dropped so that no later sync or cut brings them back.
    g->pending.erase(name);
    return g->base->xDelete(g->base, name, syncDir);
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    if (g->off) return SQLITE_IOERR_ACCESS;
    return g->base->xAccess(g->base, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return g->base->xFullPathname(g->base, name, n, out);
}
int vfsRandomness(sqlite3_vfs*, int n, char* out) {
    return g->base->xRandomness(g->base, n, out);
}
int vfsSleep(sqlite3_vfs*, int microseconds) {
    return g->base->xSleep(g->base, microseconds);
}
int vfsCurrentTime(sqlite3_vfs*, double* out) {
    return g->base->xCurrentTime(g->base, out);
}
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return g->base->xCurrentTimeInt64(g->base, out);
}
int vfsGetLastError(sqlite3_vfs*, int n, char* out) {
    return g->base->xGetLastError(g->base, n, out);
}

}  // namespace

PowerCutVfs::PowerCutVfs(quint32 seed) {
    Q_ASSERT(!g);
    g = new State;
    g->random.seed(seed);
    // Looked up before registration, so base is the previous default rather than this VFS.
    g->base = sqlite3_vfs_find(nullptr);
    sqlite3_vfs& v = g->vfs;
    v.iVersion = 2;
    v.szOsFile = int(sizeof(File)) + g->base->szOsFile;
    v.mxPathname = g->base->mxPathname;
    v.zName = "powercut";
    v.xOpen = vfsOpen;
    v.xDelete = vfsDelete;
    v.xAccess = vfsAccess;
    v.xFullPathname = vfsFullPathname;
    v.xRandomness = vfsRandomness;
    v.xSleep = vfsSleep;
    v.xCurrentTime = vfsCurrentTime;
    v.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    v.xGetLastError = vfsGetLastError;
    // The 1 makes it the default VFS, so connections opened later use it without naming it.
    sqlite3_vfs_register(&v, 1);
}

PowerCutVfs::~PowerCutVfs() {
    // Deleted after unregistering, so no new connection can reach a freed State.
    sqlite3_vfs_unregister(&g->vfs);
    delete g;
    g = nullptr;
}

void PowerCutVfs::cutAtWrite(int n) {
    g->countdown = n;
}

bool PowerCutVfs::isOff() const {
    return g->off;
}

void PowerCutVfs::restore() {
    for (const auto& [name, kept] : g->survivors) {
        // The files are written directly, not through the engine, so that the disk ends up as the
        // cut left it.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) continue;  // removed before the cut
        for (const Survivor& s : kept) apply(fd, s.op, s.sectors);
        ::close(fd);
    }
    g->survivors.clear();
    g->pending.clear();
    // The cut is disarmed and the power is on again, so the next connection works normally.
    g->countdown = 0;
    g->off = false;
}

qint64 PowerCutVfs::writes() const {
    // Counts writes to durable files only; temporary files pass through uncounted.
    return g->writes;
}
qint64 PowerCutVfs::syncs() const {
    return g->syncs;
}
qint64 PowerCutVfs::tornWrites() const {
    return g->torn;
}

}  // namespace studio::test
