#pragma once

#include "core/orders/OrderVersion.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <utility>

namespace studio::orders {

// Corrections of an order after the fact: its stage marks and dates, its names and
// dates, and the couple's data. Each save is one call with the order's version as
// the window read it; it writes only the columns whose value the operator changed
// (a date typed as it is stored keeps any stored time), in one transaction, and
// refuses an order changed meanwhile. Throw DbError.

// Every order number, newest first.
QList<qint64> allOrderNumbers(const QSqlDatabase& db);
// The orders of a card (finished ones too), newest first.
QList<qint64> cardOrdersNewestFirst(const QSqlDatabase& db, const QString& card);

// 修改流程状态: the four stage marks, the four stage dates and the flow remark.
struct FlowStatus {
    qint64 kehuid = 0;
    QString name, namev;
    bool yyend = false, fuwurenyuanend = false, xpend = false, qjend = false;
    QString yuyuedate, paizhaodate, xunpiandate, qujiandate;  // "yyyy-MM-dd" or ""
    QString liuchengbeizhu;
    qint64 version = 0;  // the order's version as read with these values
};
std::optional<FlowStatus> flowStatus(const QSqlDatabase& db, qint64 kehuid);
struct FlowStatusDraft {
    FlowStatus status;                // kehuid and what the window shows
    std::optional<qint64> version{};  // the order's version as read
};
// Refuses a date that is not one, and clearing 取件 while the card already has
// another unfinished order (a card holds one at a time).
SaveOutcome saveFlowStatus(const QSqlDatabase& db, const FlowStatusDraft& draft);
QString secondOpenOrderMessage();

// 修改流程时间: the couple's names, the stage dates and the wedding date.
struct FlowDates {
    qint64 kehuid = 0;
    QString name, namev;
    QString yuyuedate, paizhaodate, xunpiandate, qujiandate, jiehundate;
    qint64 version = 0;
};
std::optional<FlowDates> flowDates(const QSqlDatabase& db, qint64 kehuid);
SaveOutcome saveFlowDates(const QSqlDatabase& db, const FlowDates& dates,
                          std::optional<qint64> version);

// 修改客户资料: the couple's data on the order.
struct OrderCouple {
    qint64 kehuid = 0;
    QString namev, jiehundate, vaddr, vwork;  // bride, wedding date
    QString name, tel, npostb, addr, nwork;   // groom
    qint64 version = 0;
};
std::optional<OrderCouple> orderCouple(const QSqlDatabase& db, qint64 kehuid);
SaveOutcome saveOrderCouple(const QSqlDatabase& db, const OrderCouple& couple,
                            std::optional<qint64> version);

// The writes behind the saves above, for the order windows' own saves: sets the
// order's columns whose value differs from the stored one (dates compared as
// dates, amounts as amounts, marks as marks); returns the columns written. Runs in
// the caller's transaction.
using ColumnValue = std::pair<QString, QVariant>;
QStringList updateChangedColumns(const QSqlDatabase& db, qint64 kehuid,
                                 const QList<ColumnValue>& values);

}  // namespace studio::orders
