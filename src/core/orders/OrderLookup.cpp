#include "core/orders/OrderLookup.h"

#include "core/common/Dates.h"
#include "core/store/Sql.h"

namespace studio::orders {

CardLookup findOpenOrderByCard(const QSqlDatabase& db, const QString& card) {
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral(
            "select kehuid from dingdan where member=:mb and qjend=0 order by kehuid limit 2"),
        {{QStringLiteral(":mb"), card}});
    CardLookup r;
    if (!q.next()) return r;
    r.kehuid = q.value(0).toLongLong();
    r.outcome = q.next() ? CardLookup::Many : CardLookup::One;
    return r;
}

QSqlQuery searchOrders(const QSqlDatabase& db, SearchBy by, const QString& text) {
    switch (by) {
        case SearchBy::BrideName:
            return sql::exec(
                db,
                QStringLiteral(
                    "select * from dingdan where namev like :p escape '\\' order by kehuid desc"),
                {{QStringLiteral(":p"), sql::likeContains(text)}});
        case SearchBy::GroomName:
            return sql::exec(
                db,
                QStringLiteral(
                    "select * from dingdan where name like :p escape '\\' order by kehuid desc"),
                {{QStringLiteral(":p"), sql::likeContains(text)}});
        case SearchBy::BrideMobile:
            return sql::exec(
                db, QStringLiteral("select * from dingdan where vpostb=:a order by kehuid desc"),
                {{QStringLiteral(":a"), text}});
        case SearchBy::GroomMobile:
            return sql::exec(
                db, QStringLiteral("select * from dingdan where npostb=:a order by kehuid desc"),
                {{QStringLiteral(":a"), text}});
    }
    return {};
}

QSqlQuery openOrdersDueBetween(const QSqlDatabase& db, DueStage stage, const QDate& from,
                               const QDate& to) {
    const QString column = stage == DueStage::Shooting    ? QStringLiteral("paizhaodate")
                           : stage == DueStage::Selection ? QStringLiteral("xunpiandate")
                                                          : QStringLiteral("qujiandate");
    return sql::exec(
        db,
        QStringLiteral(
            "select * from dingdan where %1 >= :a and %1 < :b and qjend=0 order by kehuid desc")
            .arg(column),
        {{QStringLiteral(":a"), dates::toText(from)},
         {QStringLiteral(":b"), dates::toText(to.addDays(1))}});
}

QSqlQuery selectedNotPickedUp(const QSqlDatabase& db) {
    return sql::exec(
        db, QStringLiteral("select * from dingdan where xpend=1 and qjend=0 order by kehuid desc"));
}

}  // namespace studio::orders
