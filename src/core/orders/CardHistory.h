#pragma once

#include "core/common/Money.h"
#include "core/orders/OrderRows.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace studio::orders {

// What a member card has spent, for the customer consumption window. Throws DbError.
//
// Every payment taken on the card's orders, in the order taken.
struct CardPayment {
    QString item;  // xiangmu
    Money amount;  // bukuan
    QDate date;    // bukuandate
};
QList<CardPayment> cardPayments(const QSqlDatabase& db, const QString& card);
// Every goods line added to the card's orders (txzengjia3), in the order added.
struct CardGoods {
    QString spid, name;  // zspid3, kehuname
    Money price;         // jiage
    QString quantity;    // shuliang
};
QList<CardGoods> cardGoods(const QSqlDatabase& db, const QString& card);
// The card's orders, oldest first: numbers, names, telephone, package, booking and
// pickup dates.
QList<OrderRow> cardOrders(const QSqlDatabase& db, const QString& card);

}  // namespace studio::orders
