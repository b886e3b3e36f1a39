#pragma once

#include "core/common/Money.h"
#include "core/common/Status.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace studio::orders {

// The order data every payment window shows and writes with.
struct PaymentOrder {
    qint64 kehuid = 0;
    QString member, name, namev, fuzeren;
    QString pzsk, xpsk, qjsk, qiankuan, zengsongzhangshu, xuanpianzhangshu, xuanpiandazhe;
    QString xunpiandate, qujiandate;
    QString photographer;        // sheyingshiyeji.sheyingshi
    QString extraPhotos;         // sheyingshiyeji.taoxiws
    bool staffRecorded = false;  // fuwurenyuanend
    bool found = false;
    qint64 version = 0;  // the order's change counter as read
};
// withPhotographer: also the photographer's row (the selection payment and the
// windows that show it need it; the other payments do not).
PaymentOrder paymentOrder(const QSqlDatabase& db, qint64 kehuid, bool withPhotographer = true);

// A stage's running total while a payment is typed: stored + this payment.
QString runningTotal(const QString& stored, const QString& payment);

// A refused or taken payment. title/message are what the window shows on refusal.
// Every payment reads the order inside its own write transaction and stores, with
// the journal row, the stage's running total and the order's recomputed arrears,
// so no later step of a window is needed to keep the order's figures right.
struct PaymentResult {
    bool ok = false;
    QString title;
    QString message;
    QString newTotal;    // the stage total after the payment, where there is one
    bool stale = false;  // the order changed since the window read it; nothing stored
    QString arrears;     // dingdan.qiankuan as stored with the payment
    qint64 version = 0;  // the order's version after the payment
    static PaymentResult refused(const QString& title, const QString& message) {
        PaymentResult r;
        r.title = title;
        r.message = message;
        return r;
    }
};

// 套系补款: the shooting-stage payment. Sets pzsk (running total), pzskdate, pzskr
// and pzend; journal row "套系补款", first-stage performance.
struct ShootingPaymentInput {
    QString employee, date, amount;
    // The order's version the window read; a payment on a changed order is refused.
    std::optional<qint64> version{};
};
PaymentResult takeShootingPayment(const QSqlDatabase& db, qint64 kehuid,
                                  const ShootingPaymentInput& in, const QString& branch);

// 选片收款: the selection payment. Sets xpsk (running total) and the selection
// columns, xpend; journal row "选片收款", second-stage performance; the
// photographer's sales row.
struct SelectionPaymentInput {
    QString amount, photosBought, discount, selectionDate, payDate, pickupDate, employee,
        extraPhotos;
    // The order's version the window read; a payment on a changed order is refused.
    std::optional<qint64> version{};
};
PaymentResult takeSelectionPayment(const QSqlDatabase& db, qint64 kehuid,
                                   const SelectionPaymentInput& in, const QString& branch);

// 取件收款: the single pickup payment. Sets qjsk, qjskdate, qujiandate and qjend;
// closes the order's open service-goods lines.
struct PickupPaymentInput {
    QString amount, pickupDate, payDate, employee;
    // The order's version the window read; a payment on a changed order is refused.
    std::optional<qint64> version{};
};
PaymentResult takePickupPayment(const QSqlDatabase& db, qint64 kehuid, const PickupPaymentInput& in,
                                const QString& branch);

// 商品补款 and its refund form 商品退款: a supplementary payment row and a journal
// row "商品补款" (negative for a refund), second-stage performance.
struct GoodsSupplementInput {
    QString amount, date, employee;
    bool refund = false;
    // The order's version the window read; a payment on a changed order is refused.
    std::optional<qint64> version{};
};
PaymentResult takeGoodsSupplement(const QSqlDatabase& db, qint64 kehuid,
                                  const GoodsSupplementInput& in, const QString& branch);

// 取件补款: money still owed at pickup, credited as first- or second-stage
// performance ("1" or "2"); the stored arrears are lowered by it.
struct PickupSupplementInput {
    QString amount, date, employee, performanceClass;
    // The order's version the window read; a payment on a changed order is refused.
    std::optional<qint64> version{};
};
PaymentResult takePickupSupplement(const QSqlDatabase& db, qint64 kehuid,
                                   const PickupSupplementInput& in, const QString& branch);

// The four stage amounts the order-correction window may change.
enum class StageAmount { Deposit, Shooting, Selection, Pickup };
// The journal item a stage amount is taken under: "预约收款", "套系补款", "选片收款",
// "取件收款".
QString stageJournalItem(StageAmount stage);
// Sets the stage amount of the order and moves its journal row by the same
// difference, then stores the arrears; one transaction.
PaymentResult correctStageAmount(const QSqlDatabase& db, qint64 kehuid, StageAmount stage,
                                 const QString& amount,
                                 std::optional<qint64> version = std::nullopt);

}  // namespace studio::orders
