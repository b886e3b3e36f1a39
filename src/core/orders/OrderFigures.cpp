#include "core/orders/OrderFigures.h"

#include "core/store/Sql.h"

#include <QSqlQuery>

namespace studio::orders {

StoredFigures storedFigures(const QSqlDatabase& db, qint64 kehuid) {
    const QString key = QString::number(kehuid);
    QSqlQuery q = sql::exec(db, QStringLiteral(R"(
select cents(jiage) - cents(dzjine) - cents(xuanpiandazhe)
         + coalesce((select sum(cast(round(cents(jiage) * cents(shuliang) / 100.0) as integer)) from txzengjia3 where kehuid3 = :key), 0)
         - coalesce((select sum(cast(round(cents(jiage) * cents(shuliang) / 100.0) as integer)) from txzengjia2 where kehuid2 = :key), 0),
       cents(dingjin) + cents(pzsk) + cents(xpsk) + cents(qjsk),
       coalesce((select sum(cents(bukuan)) from bukuan where kehuid = :key), 0)
from dingdan where kehuid = :k)"),
                            {{QStringLiteral(":key"), key}, {QStringLiteral(":k"), kehuid}});
    StoredFigures f;
    if (!q.next()) return f;
    f.receivable = Money::fromCents(q.value(0).toLongLong());
    f.supplementary = Money::fromCents(q.value(2).toLongLong());
    f.received = Money::fromCents(q.value(1).toLongLong()) + f.supplementary;
    return f;
}

QString storeArrears(const QSqlDatabase& db, qint64 kehuid) {
    const QString arrears = storedFigures(db, kehuid).arrears().toString();
    sql::exec(db, QStringLiteral("update dingdan set qiankuan=:q where kehuid=:k"),
              {{QStringLiteral(":q"), arrears}, {QStringLiteral(":k"), kehuid}});
    return arrears;
}

}  // namespace studio::orders
