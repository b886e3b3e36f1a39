#pragma once

#include "core/orders/OrderRows.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace studio::orders {

// The agreed date an order is due on for a stage.
enum class DueStage { Shooting, Selection, Pickup };

// Orders of the branch due on a day for a stage, newest first, with the fields of
// the day list (numbers, names, telephones, package, booking payment, the stage
// dates, fuzeren and the shoot mark). Throws DbError.
QList<OrderRow> ordersDueOn(const QSqlDatabase& db, DueStage stage, const QDate& day,
                            const QString& branch, bool openOnly);
QString dayListTitle(DueStage stage, int dayOffset);  // "今天拍照的客户" …

// One day of the month calendar: how many orders (not yet picked up) are due for
// each stage, and the side services of the day.
struct DayCounts {
    QDate day;
    int shooting = 0, selection = 0, pickup = 0, makeup = 0, dressFitting = 0;
};
QList<DayCounts> monthCounts(const QSqlDatabase& db, int year, int month, const QString& branch);

}  // namespace studio::orders
