#pragma once

#include "core/common/Money.h"
#include "core/common/Status.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace studio::orders {

// The next generated card number: the date "yyyyMMdd" followed by a sequence of at
// least three digits (the first of the day is <date>001). Only cards made of that
// date and digits take part, so a typed card such as "VIP20261213" never disturbs it.
QString nextGeneratedCard(const QSqlDatabase& db, const QDate& today);

// The order number the next booking will most likely get (display only; keys are
// never reused, so this follows the key sequence rather than the largest order).
qint64 predictedCustomerNumber(const QSqlDatabase& db);

// What "开 单" finds for a card.
struct CardOpening {
    Status status = Status::success();  // refusal message when the card cannot be booked
    bool isMember = false;              // the card is a VIP card ("是会员")
    bool namesLocked = false;           // names come from the member or an earlier order
    QString name;                       // groom
    QString namev;                      // bride
};
CardOpening openCard(const QSqlDatabase& db, const QString& card);

// The fields of a new order as the booking window collects them.
struct BookingForm {
    QString member, sgid, name, namev;
    QString taoxiid, taoxiname, jiage, zengsongzhangshu;
    QString yuyuedate, paizhaodate, jiehundate;  // "yyyy-MM-dd" or empty
    QString bumen, fuzeren;                      // department id, staff name
    QString dzjine, dingjin, yyskdate;
    QString tuijianren, liuchengbeizhu;
    QString qiankuan;  // arrears text of the figures
};

// Empty names become "未填写", empty amounts "0.00", an empty booking date today.
void applyBookingDefaults(BookingForm& form, const QDate& today);
// The required fields; the message of the window when one is missing.
Status validateBooking(const BookingForm& form);

// True when the receivable reaches the VIP threshold; an empty or unreadable
// threshold never upgrades.
bool reachesVipThreshold(const QSqlDatabase& db, Money receivable);

struct BookingResult {
    qint64 kehuid = 0;
    bool vipUpgrade = false;
};

// Writes the order, its deposit payment (also 0.00), its goods lines (through the
// callback, given the new order number) and its workflow row, in one transaction.
// Throws DbError; nothing is left behind on failure.
BookingResult saveBooking(const QSqlDatabase& db, const BookingForm& form, const QString& branch,
                          Money receivable,
                          const std::function<void(qint64 kehuid)>& writeGoodsLines);

// The staff of a department at this branch (packages, departments and the card
// mode are the catalogue's).
QStringList staffOfDepartment(const QSqlDatabase& db, const QString& departmentId,
                              const QString& branch);
// The installation's branch number (iset.gsid of the settings database).
QString branchId(const QSqlDatabase& settings);

}  // namespace studio::orders
