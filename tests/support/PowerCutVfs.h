#pragma once

#include <QtGlobal>

namespace studio::test {

// An engine file layer (an SQLite VFS over the default one) that models the disk
// cache of the system: a write to a database, WAL or journal file is only certain
// to be on the disk once the file is synced. At a chosen write the power goes off:
// every write not yet synced, file by file, is kept, lost or torn (some of its
// 512-byte sectors kept), and every later file operation fails, as the program
// would no longer run. restore() puts the files in the state the cut left on the
// disk; a fresh connection then sees what a restarted program sees.
//
// Installed as the default file layer, so every connection opened afterwards
// (the program's own, through Qt) uses it. Not thread-safe; one at a time.
class PowerCutVfs {
public:
    explicit PowerCutVfs(quint32 seed);
    ~PowerCutVfs();
    PowerCutVfs(const PowerCutVfs&) = delete;
    PowerCutVfs& operator=(const PowerCutVfs&) = delete;

    // The power goes off during the n-th write from now (n >= 1).
    void cutAtWrite(int n);
    bool isOff() const;
    // Writes the disk's state after the cut into the files; the power is on again.
    // Call with every connection closed.
    void restore();

    // Counters since installation, for the test's own checks.
    qint64 writes() const;
    qint64 syncs() const;
    qint64 tornWrites() const;
};

}  // namespace studio::test
