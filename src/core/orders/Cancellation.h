#pragma once

#include "core/common/Status.h"
#include "core/orders/OrderRows.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace studio::orders {

// How many journal rows a withdrawal would delete with the order (asked first).
int journalRowsOf(const QSqlDatabase& db, qint64 kehuid);

// Withdraws a wrongly entered booking: the order is archived in td, then the order
// and every row that hangs off it are deleted. One transaction, refused when the
// order is no longer as read; throws DbError.
Status withdrawBooking(const QSqlDatabase& db, qint64 kehuid,
                       std::optional<qint64> version = std::nullopt);

// A real cancellation: the order is archived, the refund is a negative journal row
// with the note as its item, the order row goes; goods lines and earlier payments
// stay. Up to two reasons are tallied.
struct CancellationInput {
    QString date;                     // cancellation date
    QString amount;                   // typed without a sign
    QString note;                     // refund note, the journal row's item
    qint64 reason1 = 0, reason2 = 0;  // tdyuanyin ids, 0 = none
    std::optional<qint64> version{};  // the order's version as read
};
// Refused with the window's message when the amount or note is missing. One
// transaction; throws DbError.
Status cancelOrder(const QSqlDatabase& db, qint64 kehuid, const CancellationInput& input,
                   const QString& branch);

struct Reason {
    qint64 id = 0;
    QString text;
};
QList<Reason> cancellationReasons(const QSqlDatabase& db);
qint64 addCancellationReason(const QSqlDatabase& db, const QString& text);
void deleteCancellationReason(const QSqlDatabase& db, qint64 id);

// How often each reason was given between two dates (both included).
struct ReasonCount {
    QString reason;
    int count = 0;
};
QList<ReasonCount> reasonTally(const QSqlDatabase& db, const QDate& from, const QDate& to);
// Every archived order, newest first, with the fields of the statistics window's
// list (all but the branch, the bride's telephones, er and the shoot mark).
QList<OrderRow> cancelledOrders(const QSqlDatabase& db);

}  // namespace studio::orders
