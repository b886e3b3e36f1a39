#pragma once

#include "core/common/Money.h"
#include "core/common/Status.h"
#include "core/reports/ReportData.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace studio::customers {

// VIP members, their points and their rebates in goods, and the referrers' totals.

struct MemberRow {
    qint64 kehuid = 0;
    QString member, shenfenzheng, name, namev, tel;
};

// Every member row, in the order they became members. Throws DbError.
QList<MemberRow> members(const QSqlDatabase& db);
// The member's photograph as stored (JPEG), empty when there is none.
QByteArray memberPhoto(const QSqlDatabase& pictures, const QString& card);
// Stores the identity number on the card's member rows and, when photo is not
// empty, the card's one photograph in the picture database. Throws DbError.
Status saveMemberDetails(const QSqlDatabase& main, const QSqlDatabase& pictures,
                         const QString& card, const QString& shenfenzheng, const QByteArray& photo);

// A member with the card's consumption and points. Points are never stored: the
// card's payments (sk) ÷ the points rate, less the card's rebated goods (jiage ×
// shuliang of fanli). Points are empty while no rate is set.
struct MemberPoints {
    MemberRow member;
    Money consumption;                // 消费汇总
    std::optional<double> points;     // jifen
    Money rebate;                     // fanli
    std::optional<double> remaining;  // shengyujifen
};
struct PointsList {
    QList<MemberPoints> rows;
    QString refusal;  // the rate is missing, zero or not a number: the message to show
};
// The members of a card (every card for ""), each listed only when the card has
// payments; members sharing a card share its sums. Throws DbError.
PointsList memberPoints(const QSqlDatabase& db, const QString& card);
QString noPointsRateMessage();

// One redeemed good of a card.
struct RebateLine {
    QString zspid3;    // goods number
    QString kehuname;  // goods name
    QString jiage;     // unit price
    QString shuliang;  // quantity
    QString ren;       // staff member who served
    QString date1;
    bool pdf = false;
    bool qjf = false;
    QString mianji;
};
QList<RebateLine> rebateLines(const QSqlDatabase& db, const QString& card);
// Σ unit price × quantity; a line that is not numbers counts 0.
Money rebateValue(const QList<RebateLine>& lines);
// A line for a goods item as chosen from the catalogue: quantity 1, today, the
// list price, not collected. Empty zspid3 when there is no such goods item.
RebateLine rebateLineFor(const QSqlDatabase& db, const QString& spid, const QDate& today);

// Replaces the card's rebate lines with these, in one transaction. Refused (nothing
// stored) when the remaining points would be negative and the operator did not
// confirm it, when a line lacks quantity, price or staff member, or when a price
// lies below the operator's discount floor (dazhe, in tenths). Throws DbError.
enum class RebateRefusal { None, NegativePoints, Incomplete, BelowDiscount };
struct RebateOutcome {
    RebateRefusal refusal = RebateRefusal::None;
    QString message;
    bool saved() const { return refusal == RebateRefusal::None; }
};
RebateOutcome saveRebateLines(const QSqlDatabase& db, const QString& card, double points,
                              const QList<RebateLine>& lines, const QString& dazhe,
                              bool negativeConfirmed);

// The rebate form of a card: the member's header, the points and the card's
// stored rebate lines ("会员返利"). Throws DbError.
struct RebateHeader {
    QString member, namev, name, tel, shenfenzheng;
    double points = 0;
};
reports::ReportData rebatePrintData(const QSqlDatabase& db, const RebateHeader& header);
QString pointsText(double points);  // "0.00"

// The referrers' totals over orders booked from..to: orders counted and package
// value (price less discount, each order's empty amounts as 0), highest first;
// orders without a referrer are left out.
struct ReferrerTotal {
    QString tuijianren;
    int count = 0;
    Money value;
};
QList<ReferrerTotal> referrerTotals(const QSqlDatabase& db, const QDate& from, const QDate& to);
struct ReferredOrder {
    QString tuijianren;
    qint64 kehuid = 0;
    QString member, name, namev, taoxiname, jiage, dzjine, yuyuedate;
};
// Every order of the referrer, any date.
QList<ReferredOrder> referredOrders(const QSqlDatabase& db, const QString& referrer);

}  // namespace studio::customers
