#pragma once

#include "core/common/Status.h"

#include <QSqlDatabase>
#include <QString>

namespace studio::customers {

// The VIP conditions (the single mbmoney row): the receivable at or above which a
// booking makes the couple a VIP, and the yuan of payments that earn one point.
// Either may be empty: no upgrade, no points.
struct VipSettings {
    QString mbmoney;
    QString jifen;
};

VipSettings vipSettings(const QSqlDatabase& db);
// Stores both; each is empty or a number ("0.00" as stored), the points rate more
// than 0. A refusal stores nothing. Throws DbError.
Status saveVipSettings(const QSqlDatabase& db, const VipSettings& settings);

}  // namespace studio::customers
