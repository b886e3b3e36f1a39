/*
 * Flushes a file, or a folder's list of entries, to disk by opening it read-only and calling fsync
 * on it.
 */
#include "core/store/FileSync.h"

#include <fcntl.h>
#include <unistd.h>
#include <QFile>

namespace studio::store {
namespace {

bool syncPath(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    // close runs even after fsync fails, so the descriptor is released; a failure of either gives
    // false.
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

}  // namespace

bool syncFile(const QString& path) {
    return syncPath(path, O_RDONLY);
}

bool syncFolder(const QString& path) {
    return syncPath(path, O_RDONLY | O_DIRECTORY);
}

}  // namespace studio::store
