#pragma once

#include "core/common/Status.h"
#include "core/store/Engine.h"

#include <QString>
#include <functional>

class QSqlDatabase;

namespace studio::store {

// What a new data folder starts with. Empty fields take the values of
// defaults.ini beside the program.
struct SetupOptions {
    QString adminName;
    QString adminPassword;
    QString adminRealName;
    QString mainKey;
    // SQLite files in the folder, or schemas on a server named in the folder's
    // yinglou.ini.
    EngineChoice engine;
    // Fills the new studio (for example with the demo studio) inside the creating
    // transaction; may be empty.
    std::function<void(const QSqlDatabase& main, const QSqlDatabase& settings)> seed;
};

// Reads defaults.ini beside the program into the empty fields of options.
SetupOptions withDefaults(SetupOptions options);

// Creates a new data folder: the three database files with the full schema and the
// default rows, the super user (operator "01") with every right, logo.ini, the
// settings file with the main database key, and the folders for photos, backups,
// templates and help pages. Refuses a folder that already holds a main database.
// On failure nothing of the new databases is left behind.
Status createDataFolder(const QString& path, const SetupOptions& options);

}  // namespace studio::store
