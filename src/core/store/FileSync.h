#pragma once

#include <QString>

namespace studio::store {

// Asks the system to put a file's data on the disk before returning (fsync), so a
// power cut after a reported copy never finds it missing or short. False when the
// file cannot be opened or flushed.
bool syncFile(const QString& path);
// The same for a folder's list of entries: files created, renamed or removed in it.
bool syncFolder(const QString& path);

}  // namespace studio::store
