#pragma once

#include "core/common/Money.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/orders/OrderEditing.h"
#include "core/orders/StageOrder.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

namespace studio::orders {

// 修改定单: the correction of a whole order — its fields, package, goods lines,
// stage amounts and supplementary payments — or its deletion.

// The order's fields the correction window edits, by column.
QStringList correctionColumns();

// A supplementary payment as the window lists it: a stored row (id) or one entered
// there (id 0).
struct SupplementEdit {
    qint64 id = 0;
    QString item;    // xiangmu
    QString amount;  // bukuan
    QString date;    // bukuandate, "yyyy-MM-dd"
};
// The order's supplementary payments as the window lists them, in the order taken.
std::vector<SupplementEdit> supplementEdits(const QSqlDatabase& db, qint64 kehuid);

// Everything the window shows, as one value.
struct OrderCorrectionDraft {
    qint64 kehuid = 0;
    std::optional<qint64> version{};  // the order's version as read
    // The correctionColumns() values as typed ("" for an empty box).
    QHash<QString, QString> fields;
    // The package chosen; a package other than the order's brings its name, price
    // and photo count, else the order keeps what it has stored.
    QString taoxiid;
    const GoodsLines* lines = nullptr;
    std::vector<SupplementEdit> supplements;  // the whole list as shown
};

struct OrderCorrectionResult : SaveOutcome {
    std::optional<SaveIssue> goodsIssue;
    LineKeys keys;
};

// "保存修改": checks the names and the clerk, dates, amounts, supplementary rows and
// goods lines, then in one transaction, if the order is still as read, writes what
// changed and nothing else:
// - the order's changed columns (a new card also moves this order's goods lines
//   and payment rows to it; a new package takes the package's name, price and
//   photo count);
// - the photo count also into the raw-photo row (maopian);
// - the goods lines by difference;
// - a changed stage amount or date moves the stage's own journal row by the same
//   difference (a missing one is added); the other journal rows are untouched;
// - supplementary rows by difference: an edited or removed row edits or removes
//   its journal twin (same item, amount and date), a new row adds both;
// - the arrears recomputed from the stored order.
// Throws DbError; nothing changes then.
OrderCorrectionResult saveOrderCorrection(const QSqlDatabase& db, const OrderCorrectionDraft& draft,
                                          const QDate& today);

// "删 除": the order and every row that hangs off it, in one transaction. The
// newest order when the window opened is refused (newestWhenOpened), and so is an
// order changed since it was read.
QString newestOrderRefusal();
SaveOutcome deleteOrder(const QSqlDatabase& db, qint64 kehuid, std::optional<qint64> version,
                        qint64 newestWhenOpened);

// Every row that hangs off an order — goods lines, payments, supplementary
// payments, raw-photo counts, service staff, production steps, photographer sales,
// chosen photos — deleted; the order row itself stays. An area whose table hangs
// off orders adds it here. Runs in the caller's transaction.
void deleteOrderChildRows(const QSqlDatabase& db, qint64 kehuid);

}  // namespace studio::orders
