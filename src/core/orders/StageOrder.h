#pragma once

#include "core/common/Money.h"
#include "core/orders/GoodsLines.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/orders/OrderVersion.h"
#include "core/store/Sql.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <optional>

namespace studio::orders {

// What the stage windows read of one order, for showing it. Throws DbError.
//
// The order row as it is stored; positioned before the row (none when missing).
QSqlQuery selectOrder(const QSqlDatabase& db, qint64 kehuid);
// The same row as a record; empty when there is no such order.
QSqlRecord orderRecord(const QSqlDatabase& db, qint64 kehuid);
// A stored date as the windows show it, "yyyy-MM-dd" ("" when empty or unreadable).
QString shownDate(const QVariant& stored);

// The card is a VIP member's card.
bool isVipCard(const QSqlDatabase& db, const QString& card);

// "保存商品" of the shooting and selection windows, as one value.
struct StageGoodsDraft {
    qint64 kehuid = 0;
    std::optional<qint64> version{};  // the order's version as read
    const GoodsLines* lines = nullptr;
    // The selection window's first clerk, when the operator changed it.
    std::optional<QString> fuzeren{};
};
struct StageGoodsResult : SaveOutcome {
    std::optional<SaveIssue> goodsIssue;  // a line that stopped the save, with its prompt
    LineKeys keys;                        // the lines as stored, for GoodsLines::markSaved
};
// Checks the lines (the current operator's discount right included), then saves
// them by difference with the arrears of the stored order (and the clerk), in one
// transaction, if the order is still as read. Throws DbError; nothing changes on
// failure.
StageGoodsResult saveStageGoods(const QSqlDatabase& db, const StageGoodsDraft& draft);

// A payment of an order (sk), or a supplementary payment (bukuan, no employee).
struct PaymentRow {
    qint64 id = 0;
    QString item;      // xiangmu
    Money amount;      // bukuan
    QDate date;        // bukuandate
    QString employee;  // ren
};
// The payments of an order, in the order they were taken.
QList<PaymentRow> orderPayments(const QSqlDatabase& db, qint64 kehuid);
// The supplementary payments of an order, in the order they were taken.
QList<PaymentRow> orderSupplements(const QSqlDatabase& db, qint64 kehuid);
// The photographer's sold count of an order (sheyingshiyeji.goumai), "" when none.
QString photographerSold(const QSqlDatabase& db, qint64 kehuid);
// The order numbers of a branch, newest first.
QList<qint64> branchOrderNumbers(const QSqlDatabase& db, const QString& branch);

}  // namespace studio::orders
