#pragma once

#include "core/common/Status.h"

#include <QString>

namespace studio::store {

// The first operator of a new studio, as the operator types it on the first start.
struct FirstOperator {
    QString name;
    QString realName;
    QString password;
    QString confirmation;
};

// Whether a folder holds none of the three database files yet: a studio still to be
// made, as opposed to one with a file missing.
bool isNewDataFolder(const QString& path);

// Makes a new studio whose super user is the operator typed on the first start,
// never the account defaults.ini names. Refuses an empty name or password and a
// confirmation that differs, changing nothing.
Status createForFirstOperator(const QString& path, const FirstOperator& first);

}  // namespace studio::store
