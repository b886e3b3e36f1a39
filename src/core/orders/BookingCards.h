#pragma once

#include "core/common/Money.h"
#include "core/common/Status.h"
#include "core/orders/Booking.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace studio::orders {

// The amounts a booking takes as typed: an empty one counts 0.00, one that is not
// a number is refused (it would otherwise be stored as 0.00 without a word).
Status checkBookingAmounts(const BookingForm& form);

// What a card has spent over all its orders.
// Σ sk.bukuan of the card.
Money cardPaymentsTotal(const QSqlDatabase& db, const QString& card);
// Σ unit price × quantity over the card's added goods (txzengjia3); a price or
// quantity that is not a number counts 0.
Money cardGoodsTotal(const QSqlDatabase& db, const QString& card);

// Whether a transaction (begun by any window) is open on the connection.
bool transactionActive(const QSqlDatabase& db);

// An order's four stage dates, "yyyy-MM-dd" or empty.
struct StageDates {
    QString yuyuedate, paizhaodate, xunpiandate, qujiandate;
};
StageDates stageDatesOf(const QSqlDatabase& db, qint64 kehuid);
// Refuses a text that is not a date; an empty date clears the stage date.
// Throws DbError.
Status saveStageDates(const QSqlDatabase& db, qint64 kehuid, const StageDates& dates,
                      std::optional<qint64> version = std::nullopt);

}  // namespace studio::orders
