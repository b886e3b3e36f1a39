/*
 * Reads a member card's spending for display: its sk journal rows, its txzengjia3 goods lines and
 * its dingdan orders. Each set is selected where the member column equals the card and is mapped
 * into the struct declared with it. The three queries are independent of one another, and each
 * returns rows in id or kehuid order.
 */
#include "core/orders/CardHistory.h"

#include "core/common/Dates.h"
#include "core/store/Sql.h"

namespace studio::orders {

QList<CardPayment> cardPayments(const QSqlDatabase& db, const QString& card) {
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("select xiangmu, bukuan, bukuandate from sk where member=:m order by id"),
        {{QStringLiteral(":m"), card}});
    QList<CardPayment> rows;
    // Amounts pass through Money::parse and dates through dates::fromText, so the stored text is
    // normalised before it reaches the window.
    while (q.next())
        rows.append({q.value(0).toString(), Money::parse(q.value(1).toString()),
                     dates::fromText(q.value(2).toString())});
    return rows;
}

QList<CardGoods> cardGoods(const QSqlDatabase& db, const QString& card) {
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select zspid3, kehuname, jiage, shuliang from "
                                           "txzengjia3 where member=:m order by id"),
                            {{QStringLiteral(":m"), card}});
    QList<CardGoods> rows;
    // Price is parsed as money, while quantity stays as its stored text.
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(),
                     Money::parse(q.value(2).toString()), q.value(3).toString()});
    return rows;
}

QList<OrderRow> cardOrders(const QSqlDatabase& db, const QString& card) {
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select kehuid, member, sgid, name, namev, tel, "
                                           "taoxiname, yuyuedate, qujiandate from dingdan where "
                                           "member=:m order by kehuid"),
                            {{QStringLiteral(":m"), card}});
    return readOrderRows(q);
}

}  // namespace studio::orders
