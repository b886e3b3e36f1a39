#pragma once

#include "core/orders/Booking.h"
#include "core/orders/GoodsLines.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace studio::test {

// Books an order through the booking window's own save (orders::book). Required
// fields the test leaves empty get plain values (package "1", price "0", photos
// "0", department "1", clerk "张丽"), so a fixture names only what it is about.
// Returns the booking's result; refusals come back in it, failed writes throw.
orders::BookingResult bookOrder(const QSqlDatabase& db, orders::BookingForm form,
                                const orders::GoodsLines* lines = nullptr,
                                const QString& branch = QStringLiteral("1"),
                                const QDate& today = QDate(2026, 12, 13));

// The same, for fixtures that only need the new order's number (0 when refused).
qint64 bookedOrder(const QSqlDatabase& db, const orders::BookingForm& form,
                   const orders::GoodsLines* lines = nullptr,
                   const QString& branch = QStringLiteral("1"));

}  // namespace studio::test
