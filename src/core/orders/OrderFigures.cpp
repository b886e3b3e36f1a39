#include "core/orders/OrderFigures.h"

#include "core/store/Sql.h"

#include <QSqlQuery>

namespace studio::orders {

namespace {

// The three figures of an order in cents, as SQL over the order row and its
// lines (":key" is the order number as its child rows hold it).
const char* const kReceivable =
    "cents(jiage) - cents(dzjine) - cents(xuanpiandazhe)"
    " + coalesce((select sum(cast(round(cents(jiage) * cents(shuliang) / 100.0) as integer))"
    " from txzengjia3 where kehuid3 = :key), 0)"
    " - coalesce((select sum(cast(round(cents(jiage) * cents(shuliang) / 100.0) as integer))"
    " from txzengjia2 where kehuid2 = :key), 0)";
const char* const kStageReceived = "cents(dingjin) + cents(pzsk) + cents(xpsk) + cents(qjsk)";
const char* const kSupplementary =
    "coalesce((select sum(cents(bukuan)) from bukuan where kehuid = :key), 0)";

}  // namespace

StoredFigures storedFigures(const QSqlDatabase& db, qint64 kehuid) {
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("select %1, %2, %3 from dingdan where kehuid = :k")
            .arg(QLatin1String(kReceivable), QLatin1String(kStageReceived),
                 QLatin1String(kSupplementary)),
        {{QStringLiteral(":key"), QString::number(kehuid)}, {QStringLiteral(":k"), kehuid}});
    StoredFigures f;
    if (!q.next()) return f;
    f.receivable = Money::fromCents(q.value(0).toLongLong());
    f.supplementary = Money::fromCents(q.value(2).toLongLong());
    f.received = Money::fromCents(q.value(1).toLongLong()) + f.supplementary;
    return f;
}

QString storeArrears(const QSqlDatabase& db, qint64 kehuid) {
    // One statement computes and stores the figure, so it is the order's own at
    // the moment of the write.
    sql::exec(
        db,
        QStringLiteral("update dingdan set qiankuan = money(%1 - (%2) - %3) where kehuid = :k")
            .arg(QLatin1String(kReceivable), QLatin1String(kStageReceived),
                 QLatin1String(kSupplementary)),
        {{QStringLiteral(":key"), QString::number(kehuid)}, {QStringLiteral(":k"), kehuid}});
    return sql::scalar(db, QStringLiteral("select qiankuan from dingdan where kehuid = :k"),
                       {{QStringLiteral(":k"), kehuid}})
        .toString();
}

}  // namespace studio::orders
