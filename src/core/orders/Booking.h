#pragma once

#include "core/common/Money.h"
#include "core/common/Status.h"
#include "core/orders/GoodsLinesStore.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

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
};

// Empty names become "未填写", empty amounts "0.00", an empty booking date today.
void applyBookingDefaults(BookingForm& form, const QDate& today);
// The required fields; the message of the window when one is missing.
Status validateBooking(const BookingForm& form);

// True when the receivable reaches the VIP threshold; an empty or unreadable
// threshold never upgrades.
bool reachesVipThreshold(const QSqlDatabase& db, Money receivable);

// Everything the operator entered for a new order, as one value.
struct BookingDraft {
    BookingForm form;                   // as typed; book() applies the defaults
    const GoodsLines* lines = nullptr;  // the order's goods (none when null)
    bool generatedCard = false;         // take the next generated card at save
    QString branch;                     // iset.gsid
    QDate today;
};

struct BookingResult {
    Status status = Status::success();    // why nothing was saved
    bool fieldsMissing = false;           // a required field was empty
    std::optional<SaveIssue> goodsIssue;  // a goods line that stopped the save
    BookingForm form;                     // the draft's form with the defaults applied
    qint64 kehuid = 0;                    // the new order, 0 when nothing was saved
    QString member;                       // the card the order was saved under
    bool vipUpgrade = false;
    Money receivable;
    QString arrears;
    bool ok() const { return kehuid != 0; }
};

// "保 存" of the booking window: applies the defaults, checks the fields, the
// amounts and the goods lines (the current operator's discount right), computes
// the receivable and arrears from the lines, and writes the order, its deposit
// payment (also 0.00), its goods lines and its workflow row in one transaction.
// Inside it the card must still have no unfinished order, and a generated card is
// taken there, so two seats never book one card twice. Refusals come back in the
// result; a failed write throws DbError and leaves nothing behind.
BookingResult book(const QSqlDatabase& db, const BookingDraft& draft);

// The staff of a department at this branch (packages, departments and the card
// mode are the catalogue's).
QStringList staffOfDepartment(const QSqlDatabase& db, const QString& departmentId,
                              const QString& branch);
// The installation's branch number (iset.gsid of the settings database).
QString branchId(const QSqlDatabase& settings);

}  // namespace studio::orders
