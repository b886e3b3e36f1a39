#pragma once

#include <QDate>
#include <QSqlDatabase>

namespace studio::staff {

// The demo studio's commission schemes and, over the weeks before today, a few
// rewards, penalties and walk-ins, so the pay and counter windows show figures.
void seedDemoStaff(const QSqlDatabase& main, const QDate& today);

}  // namespace studio::staff
