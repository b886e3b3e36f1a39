/*
 * Order helpers for money and dates: the amount checks of a booking form, per-card totals across
 * all orders, and reading and saving an order's four stage dates. saveStageDates checks every date
 * before it opens a Transaction. Inside the Transaction it checks the caller's version, snapshots
 * the four columns for the audit, updates, records the change and commits, so the check, the write
 * and the audit all happen under one lock.
 */
#include "core/orders/BookingCards.h"

#include "core/audit/AuditTrail.h"
#include "core/common/Dates.h"
#include "core/orders/OrderVersion.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QSqlQuery>

namespace studio::orders {
namespace {

// Text is trimmed before parsing, and blank text counts as valid because the defaults later turn
// it into 0.00.
bool isAmount(const QString& text) {
    return text.trimmed().isEmpty() || Money::tryParse(text.trimmed()).has_value();
}

}  // namespace

// The checks run in order jiage, dzjine, dingjin, and only the first bad field is reported.
Status checkBookingAmounts(const BookingForm& form) {
    if (!isAmount(form.jiage)) return Status::failure(QStringLiteral("套系价格必须是数字！"));
    if (!isAmount(form.dzjine)) return Status::failure(QStringLiteral("打折金额必须是数字！"));
    if (!isAmount(form.dingjin)) return Status::failure(QStringLiteral("预约收款必须是数字！"));
    return Status::success();
}

// The sum is taken in the database over cents through its cents() and money() functions, and the
// result text is parsed back into Money.
Money cardPaymentsTotal(const QSqlDatabase& db, const QString& card) {
    return Money::parse(
        sql::scalar(db, QStringLiteral("select money(sum(cents(bukuan))) from sk where member=:cc"),
                    {{QStringLiteral(":cc"), card}})
            .toString());
}

// A row whose quantity does not parse is skipped. Example: price 12.50 with quantity "1.5" parses
// to units 15 and scale 1, giving a denominator of 10, so the price is multiplied by 15/10.
Money cardGoodsTotal(const QSqlDatabase& db, const QString& card) {
    QSqlQuery q =
        sql::exec(db, QStringLiteral("select jiage, shuliang from txzengjia3 where member=:bb"),
                  {{QStringLiteral(":bb"), card}});
    Money total;
    while (q.next()) {
        const auto quantity = Decimal::tryParse(q.value(1).toString().trimmed());
        if (!quantity) continue;
        qint64 denominator = 1;
        // The denominator is 10 to the power of the quantity's scale, which turns scaled units
        // back into the written quantity.
        for (int i = 0; i < quantity->scale; ++i) denominator *= 10;
        total += Money::parse(q.value(0).toString().trimmed())
                     .timesQuantity(quantity->units, denominator);
    }
    return total;
}

bool transactionActive(const QSqlDatabase& db) {
    return Transaction::isOpen(db);
}

// A missing order gives four empty dates. Each stored value is read with fromText and written back
// with toText, so the window always gets dates::toText's form.
StageDates stageDatesOf(const QSqlDatabase& db, qint64 kehuid) {
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral(
            "select yuyuedate, paizhaodate, xunpiandate, qujiandate from dingdan where kehuid=:a"),
        {{QStringLiteral(":a"), kehuid}});
    StageDates d;
    if (!q.next()) return d;
    auto date = [&q](int i) { return dates::toText(dates::fromText(q.value(i).toString())); };
    d.yuyuedate = date(0);
    d.paizhaodate = date(1);
    d.xunpiandate = date(2);
    d.qujiandate = date(3);
    return d;
}

Status saveStageDates(const QSqlDatabase& db, qint64 kehuid, const StageDates& d,
                      std::optional<qint64> version) {
    // All four dates are checked before anything is written, and one bad date refuses the whole
    // save.
    for (const QString* text : {&d.yuyuedate, &d.paizhaodate, &d.xunpiandate, &d.qujiandate}) {
        if (!text->trimmed().isEmpty() && !dates::isValidText(text->trimmed()))
            return Status::failure(
                QStringLiteral("日期不正确，请按“年-月-日”的格式输入，例如：2008-10-28"));
    }
    Transaction tx(db);
    // The version check runs inside the transaction, so an edit made after the caller read the
    // order refuses this save.
    if (Status current = versionStatus(db, kehuid, version); !current) return current;
    static const QStringList kDates{QStringLiteral("yuyuedate"), QStringLiteral("paizhaodate"),
                                    QStringLiteral("xunpiandate"), QStringLiteral("qujiandate")};
    // The change is constructed before the update and recorded after it, within the same
    // transaction.
    audit::OrderChange change(db, QStringLiteral("修改档期"), kehuid, kDates);
    sql::exec(db,
              QStringLiteral(
                  "update dingdan set yuyuedate=:y, paizhaodate=:p, xunpiandate=:x, qujiandate=:q "
                  "where kehuid=:a"),
              {{QStringLiteral(":y"), dates::typedDateOrNull(d.yuyuedate)},
               {QStringLiteral(":p"), dates::typedDateOrNull(d.paizhaodate)},
               {QStringLiteral(":x"), dates::typedDateOrNull(d.xunpiandate)},
               {QStringLiteral(":q"), dates::typedDateOrNull(d.qujiandate)},
               {QStringLiteral(":a"), kehuid}});
    change.record();
    tx.commit();
    return Status::success();
}

}  // namespace studio::orders
