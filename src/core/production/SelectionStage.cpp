/*
 * Saves the selection window's goods. The optional fuzeren update and orders::saveStageGoods run
 * in one transaction, which commits only after the goods save returns its arrears text.
 */
#include "core/production/SelectionStage.h"

#include "core/orders/StageOrder.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

namespace studio::production {

QString saveSelectionGoods(const QSqlDatabase& db, const orders::GoodsLines& lines, qint64 kehuid,
                           const QString& member, const std::optional<QString>& fuzeren) {
    Transaction tx(db);
    // An empty optional leaves fuzeren as stored.
    if (fuzeren) {
        sql::exec(db, QStringLiteral("update dingdan set fuzeren=:f where kehuid=:k"),
                  {{QStringLiteral(":f"), *fuzeren}, {QStringLiteral(":k"), kehuid}});
    }
    const QString arrears = orders::saveStageGoods(db, lines, kehuid, member);
    tx.commit();
    return arrears;
}

}  // namespace studio::production
