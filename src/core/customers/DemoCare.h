#pragma once

#include <QDate>
#include <QSqlDatabase>

namespace studio::customers {

// The demo studio's customer care: brides' birthdays and weddings around today
// (in both calendars), a few VIP cards earning points with one rebate, store-visit
// surveys and satisfaction ratings, so every customer-care window has something
// to show. Throws DbError.
void seedDemoCare(const QSqlDatabase& main, const QDate& today);

}  // namespace studio::customers
