#pragma once

#include "core/common/Status.h"
#include "core/store/DataFolder.h"
#include "core/store/Schema.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace studio::store {

// Whether the program can write in the data folder and to its main and settings
// databases (WAL needs its side files beside them). The message names the folder
// or file.
Status checkWritable(const DataFolder& folder);

// Whether a database file is one of this program's, of the kind expected, made by
// a version the program knows and, with wholeFile, whole (PRAGMA quick_check, which
// reads the entire file). Read-only: the file is opened without write access and no
// side file is created, so a refused file stays byte for byte as it was. The message
// names the file and its folder.
Status checkDatabaseFile(const QString& path, schema::DatabaseFile file, bool wholeFile = true);

// PRAGMA integrity_check of a file nothing writes any more (a fresh copy), read
// without creating side files: empty when whole, else what was found.
QString integrityProblems(const QString& path);

// Rows of every table of a file nothing writes any more (a fresh copy), read the
// same way; empty when the file cannot be read.
QMap<QString, qint64> tableRowCounts(const QString& path);

// Steps of the file's history this program knows and the file has not had yet.
QStringList pendingMigrations(const QString& path, schema::DatabaseFile file);

// A consistent copy of a file no connection of the program has opened (nothing is
// set up or migrated on it); empty when done, else what went wrong.
QString copyUnopened(const QString& path, const QString& target);

}  // namespace studio::store
