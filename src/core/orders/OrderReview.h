#pragma once

#include "core/common/Money.h"
#include "core/orders/OrderVersion.h"
#include "core/orders/StageOrder.h"
#include "core/reports/ReportData.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <optional>

namespace studio::orders {

// The order viewer (查看) and the order review (审核定单): everything about one
// order, read-only but for the remarks. Throw DbError.

// The goods' cost: Σ purchase price (shangpin.spjiaga1) × quantity over the package
// lines and over the added lines; goods not in the catalogue, empty prices and
// empty quantities count 0.
struct OrderCosts {
    Money package;  // 套系成本
    Money added;    // 二消成本
    Money total() const { return package + added; }
};
OrderCosts orderCosts(const QSqlDatabase& db, qint64 kehuid);

// What both windows show of an order beside its goods lines (GoodsLines loads
// those): the order row, the VIP mark, the supplementary total, the payment
// journal and the costs. An empty record when there is no such order.
struct OrderSheet {
    QSqlRecord order;
    bool vip = false;
    Money supplementary;  // 补款总额
    QList<PaymentRow> payments;
    OrderCosts costs;
    qint64 version = 0;
};
OrderSheet orderSheet(const QSqlDatabase& db, qint64 kehuid);

// Every order of a card (finished ones too), in the order they were made.
QList<qint64> cardOrderNumbers(const QSqlDatabase& db, const QString& card);
// The branch's orders booked in a period (both days included), newest first.
QList<qint64> ordersBookedBetween(const QSqlDatabase& db, const QString& branch, const QDate& from,
                                  const QDate& to);

// "保存" of the review: the logged-in operator as the reviewer and the review
// remark; no other column of the order is written, so money taken meanwhile keeps
// its arrears. Refused when the order changed since it was read.
struct ReviewDraft {
    qint64 kehuid = 0;
    std::optional<qint64> version{};
    QString remark;  // shenhebeizhu
};
SaveOutcome saveReview(const QSqlDatabase& db, const ReviewDraft& draft);

// The order's record sheet as the viewer and the review print it: the order
// ("dingdan"), its goods ("lines": leibie, spid, spname, jiage, shuliang, ren),
// its payments ("payments": xiangmu, bukuan, bukuandate, ren) and the texts
// yingshou, yishou, qiankuan, bukuan, taoxichengben, erxiaochengben, chengben,
// shenheren, shenhebeizhu.
reports::ReportData orderRecordData(const QSqlDatabase& db, qint64 kehuid);
QString orderRecordTemplate();  // "定单明细"

}  // namespace studio::orders
