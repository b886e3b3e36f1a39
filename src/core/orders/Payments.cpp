/*
 * Takes each kind of payment on an order and corrects stage amounts, each in one database
 * transaction. Every take function checks its typed fields (the selection payment only after
 * reading the order), opens a Transaction and reads the order with paymentOrder under a row lock.
 * If the order is gone or its version differs from the window's, orderRefusal refuses the payment.
 * Otherwise the function writes the dingdan columns, a journal row in sk and, for supplements, a
 * bukuan row. It ends in committed, which stores the arrears, records the audit entry and commits;
 * every refusal returns before any write.
 */
#include "core/orders/Payments.h"

#include "core/audit/AuditTrail.h"
#include "core/common/Dates.h"
#include "core/orders/OrderFigures.h"
#include "core/orders/OrderVersion.h"
#include "core/store/Engine.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QSqlQuery>

namespace studio::orders {
namespace {

// Bind name for the order key, shared by both row inserts below.
const QString kKehuid = QStringLiteral(":kehuid");

// Whitespace-only text counts as blank, so "  " is refused like an empty field.
bool blank(const QString& s) {
    return s.trimmed().isEmpty();
}

// A journal row of the order; first-stage rows of an order whose staff are
// already recorded are counted as shot at once.
void addJournalRow(const QSqlDatabase& db, const PaymentOrder& o, const QString& item,
                   const Money& amount, const QString& date, const QString& employee,
                   const QString& performanceClass, const QString& branch) {
    // yipai is 1 only when the row is first-stage performance ("1") and the order's fuwurenyuanend
    // was nonzero when read; a "2" row always gets 0. The amount is bound as Money text and the
    // key as a number string.
    sql::exec(db,
              QStringLiteral(
                  "insert into sk (kehuid, xiangmu, bukuan, bukuandate, ren, kehuname, kehuname1, "
                  "member, gsid, yeji, yipai) values (:kehuid, :item, :amount, :date, :ren, :name, "
                  ":namev, :member, :gsid, :yeji, :yipai)"),
              {{kKehuid, QString::number(o.kehuid)},
               {QStringLiteral(":item"), item},
               {QStringLiteral(":amount"), amount.toString()},
               {QStringLiteral(":date"), date},
               {QStringLiteral(":ren"), employee},
               {QStringLiteral(":name"), o.name},
               {QStringLiteral(":namev"), o.namev},
               {QStringLiteral(":member"), o.member},
               {QStringLiteral(":gsid"), branch},
               {QStringLiteral(":yeji"), performanceClass},
               {QStringLiteral(":yipai"), performanceClass == u"1" && o.staffRecorded ? 1 : 0}});
}

// Writes the bukuan row for the two supplement payments; unlike the journal row the amount is
// bound as a double, and an empty qujiandate is bound as a null QVariant so the column gets NULL
// rather than empty text.
void addSupplementRow(const QSqlDatabase& db, const PaymentOrder& o, const QString& item,
                      const Money& amount, const QString& date) {
    sql::exec(db,
              QStringLiteral(
                  "insert into bukuan (kehuid, xiangmu, bukuan, bukuandate, kehuname, kehuname1, "
                  "qujiandate) values (:kehuid, :item, :amount, :date, :name, :namev, :pickup)"),
              {{kKehuid, QString::number(o.kehuid)},
               {QStringLiteral(":item"), item},
               {QStringLiteral(":amount"), amount.toDouble()},
               {QStringLiteral(":date"), date},
               {QStringLiteral(":name"), o.name},
               {QStringLiteral(":namev"), o.namev},
               {QStringLiteral(":pickup"),
                o.qujiandate.isEmpty() ? QVariant() : QVariant(o.qujiandate)}});
}

// Parses and reformats a typed or stored date through dates, so every date written here takes one
// text form.
QString dateText(const QString& text) {
    return dates::toText(dates::fromText(text));
}

// The order as it is inside the payment's transaction, or the refusal: gone, or
// changed since the window read it.
std::optional<PaymentResult> orderRefusal(const PaymentOrder& o, std::optional<qint64> expected) {
    if (!o.found)
        return PaymentResult::refused(QStringLiteral("错误"), QStringLiteral("找不到这个定单！"));
    // A missing expected version skips the staleness check; only a known version that differs from
    // the one just read under lock marks the result stale.
    if (expected && *expected != o.version) {
        PaymentResult r = PaymentResult::refused(QStringLiteral("提示"), staleOrderMessage());
        r.stale = true;
        return r;
    }
    return std::nullopt;
}

// Stores the order's arrears with the payment, records it in the audit trail and
// commits; the result the window shows.
PaymentResult committed(const QSqlDatabase& db, Transaction& tx, const PaymentOrder& o,
                        const QString& newTotal, audit::Entry entry) {
    PaymentResult r;
    r.ok = true;
    r.newTotal = newTotal;
    // Arrears are read back after the payment's own writes, so they include this payment; version
    // falls back to 0 when orderVersion gives nothing.
    r.arrears = storeArrears(db, o.kehuid);
    r.version = orderVersion(db, o.kehuid).value_or(0);
    entry.kehuid = o.kehuid;
    entry.card = o.member;
    // Both sides go through Money so the audit compares normalised amounts rather than the raw
    // stored texts.
    entry.before.insert(QStringLiteral("qiankuan"), Money::parse(o.qiankuan).toString());
    entry.after.insert(QStringLiteral("qiankuan"), Money::parse(r.arrears).toString());
    audit::changedFields(entry.before, entry.after);
    // The audit row is written before commit, through the same connection as the payment's writes.
    audit::record(db, entry);
    tx.commit();
    return r;
}

// Audit entry naming one changed stage column with its value before and after; committed adds the
// key, the card and qiankuan.
audit::Entry paymentEntry(const QString& action, const Money& amount, const QString& column,
                          const QString& was, const QString& now) {
    audit::Entry e;
    e.action = action;
    e.amount = amount;
    e.before.insert(column, was);
    e.after.insert(column, now);
    return e;
}

}  // namespace

// Reads the order row with lockForUpdate appended, so callers open their Transaction first. A
// missing row returns a default PaymentOrder with found false, which orderRefusal turns into a
// refusal.
PaymentOrder paymentOrder(const QSqlDatabase& db, qint64 kehuid, bool withPhotographer) {
    PaymentOrder o;
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral(
            "select member, name, namev, fuzeren, pzsk, xpsk, qjsk, qiankuan, zengsongzhangshu, "
            "xuanpianzhangshu, xuanpiandazhe, xunpiandate, qujiandate, fuwurenyuanend, version "
            "from dingdan "
            "where kehuid=:k") +
            // Another seat's payment on the order waits here until this one is stored.
            store::lockForUpdate(db),
        {{QStringLiteral(":k"), kehuid}});
    if (!q.next()) return o;
    o.found = true;
    o.kehuid = kehuid;
    o.member = q.value(0).toString();
    o.name = q.value(1).toString();
    o.namev = q.value(2).toString();
    o.fuzeren = q.value(3).toString();
    o.pzsk = q.value(4).toString();
    o.xpsk = q.value(5).toString();
    o.qjsk = q.value(6).toString();
    o.qiankuan = q.value(7).toString();
    o.zengsongzhangshu = q.value(8).toString();
    o.xuanpianzhangshu = q.value(9).toString();
    o.xuanpiandazhe = q.value(10).toString();
    // Both dates are normalised on reading, so addSupplementRow binds the same form the payments
    // write.
    o.xunpiandate = dateText(q.value(11).toString());
    o.qujiandate = dateText(q.value(12).toString());
    o.staffRecorded = q.value(13).toInt() != 0;
    o.version = q.value(14).toLongLong();
    // Only the selection path needs the photographer; the other payments pass false and skip the
    // second query.
    if (!withPhotographer) return o;
    // With several sheyingshiyeji rows for the order the lowest id is used, the same row
    // takeSelectionPayment updates.
    QSqlQuery s = sql::exec(
        db,
        QStringLiteral(
            "select sheyingshi, taoxiws from sheyingshiyeji where kehuid=:k order by id limit 1"),
        {{QStringLiteral(":k"), QString::number(kehuid)}});
    if (s.next()) {
        o.photographer = s.value(0).toString();
        o.extraPhotos = s.value(1).toString();
    }
    return o;
}

// Both texts go through Money::parse; stored "500" and payment "300" give Money's text for 800.
QString runningTotal(const QString& stored, const QString& payment) {
    return (Money::parse(stored) + Money::parse(payment)).toString();
}

PaymentResult takeShootingPayment(const QSqlDatabase& db, qint64 kehuid,
                                  const ShootingPaymentInput& in, const QString& branch) {
    // Input checks come before the Transaction, so a bad entry never locks the order; the employee
    // is checked first, then the amount, then the date.
    if (blank(in.employee))
        return PaymentResult::refused(QStringLiteral("录入不完整"),
                                      QStringLiteral("拍照收款和拍照收款人不能空！请检查。"));
    const auto amount = Money::tryParse(in.amount);
    if (!amount) return PaymentResult::refused(QString(), QStringLiteral("套系补款不能为空！"));
    if (!dates::isValidText(in.date))
        return PaymentResult::refused(QStringLiteral("录入不完整"),
                                      QStringLiteral("收款时间不是正确的日期！"));
    Transaction tx(db);
    const PaymentOrder o = paymentOrder(db, kehuid, false);
    if (auto refusal = orderRefusal(o, in.version)) return *refusal;
    // The total builds on pzsk as read under the lock, not on the window's copy, so two seats
    // paying in turn both add up.
    const QString total = runningTotal(o.pzsk, in.amount);
    sql::exec(
        db,
        QStringLiteral(
            "update dingdan set pzskdate=:date, pzend=1, pzskr=:ren, pzsk=:total where kehuid=:k"),
        {{QStringLiteral(":date"), dateText(in.date)},
         {QStringLiteral(":ren"), in.employee},
         {QStringLiteral(":total"), total},
         {QStringLiteral(":k"), kehuid}});
    // Journal class "1" makes this row's yipai follow the order's staff flag.
    addJournalRow(db, o, QStringLiteral("套系补款"), *amount, dateText(in.date), in.employee,
                  QStringLiteral("1"), branch);
    return committed(db, tx, o, total,
                     paymentEntry(QStringLiteral("套系补款"), *amount, QStringLiteral("pzsk"),
                                  Money::parse(o.pzsk).toString(), total));
}

PaymentResult takeSelectionPayment(const QSqlDatabase& db, qint64 kehuid,
                                   const SelectionPaymentInput& in, const QString& branch) {
    // The Transaction opens before any check because the photographer test needs the locked order;
    // every refusal below still returns before a write.
    Transaction tx(db);
    const PaymentOrder o = paymentOrder(db, kehuid);
    if (auto refusal = orderRefusal(o, in.version)) return *refusal;
    if (blank(o.photographer))
        return PaymentResult::refused(QStringLiteral("摄影师不能为空"),
                                      QStringLiteral("请到拍照流程录入摄影师!"));
    const QString incomplete = QStringLiteral("除套系外赠送张数可以为空，其他的都填！");
    // Every field except extraPhotos must be non-blank, and all of them share the one refusal
    // text.
    for (const QString* f : {&in.amount, &in.photosBought, &in.discount, &in.selectionDate,
                             &in.payDate, &in.pickupDate, &in.employee}) {
        if (blank(*f)) return PaymentResult::refused(QStringLiteral("提示"), incomplete);
    }
    const auto amount = Money::tryParse(in.amount);
    const auto discount = Money::tryParse(in.discount);
    // photosBought and a non-blank extraPhotos must parse as numbers but are stored as their
    // trimmed text; the discount is stored as its Money text.
    if (!amount || !discount || !Decimal::tryParse(in.photosBought) ||
        (!blank(in.extraPhotos) && !Decimal::tryParse(in.extraPhotos)))
        return PaymentResult::refused(QStringLiteral("提示"), incomplete);
    for (const QString* d : {&in.selectionDate, &in.payDate, &in.pickupDate}) {
        if (!dates::isValidText(*d))
            return PaymentResult::refused(QStringLiteral("提示"),
                                          QStringLiteral("日期格式不正确，请按“年-月-日”填写！"));
    }
    const QString total = runningTotal(o.xpsk, in.amount);
    sql::exec(db,
              QStringLiteral("update dingdan set xpskdate=:paydate, qujiandate=:pickup, er=:er, "
                             "xpend=1, xpsk=:total, "
                             "xuanpianzhangshu=:bought, xunpiandate=:seldate, "
                             "xuanpiandazhe=:discount where kehuid=:k"),
              {{QStringLiteral(":paydate"), dateText(in.payDate)},
               {QStringLiteral(":pickup"), dateText(in.pickupDate)},
               {QStringLiteral(":er"), in.employee},
               {QStringLiteral(":total"), total},
               {QStringLiteral(":bought"), in.photosBought.trimmed()},
               {QStringLiteral(":seldate"), dateText(in.selectionDate)},
               {QStringLiteral(":discount"), discount->toString()},
               {QStringLiteral(":k"), kehuid}});
    addJournalRow(db, o, QStringLiteral("选片收款"), *amount, dateText(in.payDate), in.employee,
                  QStringLiteral("2"), branch);
    const QString key = QString::number(kehuid);
    // Finds or creates the photographer's sales row, then reads the id again so the update below
    // hits the lowest-id row whether it existed or was just inserted.
    const QVariant existing = sql::scalar(
        db, QStringLiteral("select id from sheyingshiyeji where kehuid=:k order by id limit 1"),
        {{QStringLiteral(":k"), key}});
    if (!existing.isValid())
        sql::exec(db, QStringLiteral("insert into sheyingshiyeji (kehuid) values (:k)"),
                  {{QStringLiteral(":k"), key}});
    const QVariant rowId = sql::scalar(
        db, QStringLiteral("select id from sheyingshiyeji where kehuid=:k order by id limit 1"),
        {{QStringLiteral(":k"), key}});
    // With a blank extraPhotos :keep is 1 and taoxiws keeps its value; otherwise it takes the
    // trimmed typed text. goumai and date1 follow the selection just stored, and taoxizs follows
    // the order's zengsongzhangshu.
    sql::exec(
        db,
        QStringLiteral(
            "update sheyingshiyeji set sheyingshi=:who, goumai=:bought, taoxizs=:zs, date1=:date, "
            "taoxiws=case when :keep = 1 then taoxiws else :ws end where id=:id"),
        {{QStringLiteral(":who"), o.photographer},
         {QStringLiteral(":bought"), in.photosBought.trimmed()},
         {QStringLiteral(":zs"), o.zengsongzhangshu},
         {QStringLiteral(":date"), dateText(in.selectionDate)},
         {QStringLiteral(":keep"), blank(in.extraPhotos) ? 1 : 0},
         {QStringLiteral(":ws"), in.extraPhotos.trimmed()},
         {QStringLiteral(":id"), rowId}});
    return committed(db, tx, o, total,
                     paymentEntry(QStringLiteral("选片收款"), *amount, QStringLiteral("xpsk"),
                                  Money::parse(o.xpsk).toString(), total));
}

PaymentResult takePickupPayment(const QSqlDatabase& db, qint64 kehuid, const PickupPaymentInput& in,
                                const QString& branch) {
    const QString incomplete =
        QStringLiteral("取件收款，取件时间，取件收款人，收款时间不能空！请检查。");
    const auto amount = Money::tryParse(in.amount);
    if (!amount || blank(in.employee) || !dates::isValidText(in.pickupDate) ||
        !dates::isValidText(in.payDate))
        return PaymentResult::refused(QStringLiteral("提示"), incomplete);
    Transaction tx(db);
    const PaymentOrder o = paymentOrder(db, kehuid, false);
    if (auto refusal = orderRefusal(o, in.version)) return *refusal;
    // qjsk is replaced by this amount rather than added to, and the result's newTotal is that
    // amount.
    sql::exec(db,
              QStringLiteral("update dingdan set qjsk=:amount, qjskdate=:paydate, "
                             "qujiandate=:pickup, qjend=1 where kehuid=:k"),
              {{QStringLiteral(":amount"), amount->toString()},
               {QStringLiteral(":paydate"), dateText(in.payDate)},
               {QStringLiteral(":pickup"), dateText(in.pickupDate)},
               {QStringLiteral(":k"), kehuid}});
    // The journal row carries card, branch and performance class like every other
    // payment, so the daily and period reports count it.
    addJournalRow(db, o, QStringLiteral("取件收款"), *amount, dateText(in.payDate), in.employee,
                  QStringLiteral("2"), branch);
    const QString key = QString::number(kehuid);
    // Sets pdf=1 on the order's lines in txzengjia1 and txzengjia3 that are still at pdf=0 and
    // whose goods have shangpin.bz=0; all other lines are left as they are.
    sql::exec(
        db,
        QStringLiteral("update txzengjia1 set pdf=1 where kehuid1=:key and pdf=0 and zspid1 in "
                       "(select spid from shangpin where bz=0)"),
        {{QStringLiteral(":key"), key}});
    sql::exec(
        db,
        QStringLiteral("update txzengjia3 set pdf=1 where kehuid3=:key and pdf=0 and zspid3 in "
                       "(select spid from shangpin where bz=0)"),
        {{QStringLiteral(":key"), key}});
    return committed(db, tx, o, amount->toString(),
                     paymentEntry(QStringLiteral("取件收款"), *amount, QStringLiteral("qjsk"),
                                  Money::parse(o.qjsk).toString(), amount->toString()));
}

PaymentResult takeGoodsSupplement(const QSqlDatabase& db, qint64 kehuid,
                                  const GoodsSupplementInput& in, const QString& branch) {
    // Not const, because a refund flips its sign below.
    auto amount = Money::tryParse(in.amount);
    if (!amount)
        return PaymentResult::refused(QStringLiteral("提示"),
                                      QStringLiteral("补款金额不能为空，请检查！"));
    if (blank(in.employee))
        return PaymentResult::refused(QStringLiteral("提示"),
                                      QStringLiteral("二次消费人员不能为空，请检查！"));
    if (!dates::isValidText(in.date))
        return PaymentResult::refused(
            QStringLiteral("提示"),
            in.refund ? QStringLiteral("退款时间不是正确的日期，请按“年-月-日”填写！")
                      : QStringLiteral("补款时间不是正确的日期，请按“年-月-日”填写！"));
    // A refund is typed without its sign.
    if (in.refund && amount->cents() > 0) *amount = -*amount;
    // From here the amount carries its sign: a refund typed as 50 became -50, while one typed as
    // -50 or 0 was left unchanged.
    Transaction tx(db);
    const PaymentOrder o = paymentOrder(db, kehuid, false);
    if (auto refusal = orderRefusal(o, in.version)) return *refusal;
    // The bukuan row names refunds separately, while the journal row below keeps the item 商品补款 for
    // both kinds, with the signed amount.
    addSupplementRow(db, o, in.refund ? QStringLiteral("商品退款") : QStringLiteral("商品补款"),
                     *amount, dateText(in.date));
    addJournalRow(db, o, QStringLiteral("商品补款"), *amount, dateText(in.date), in.employee,
                  QStringLiteral("2"), branch);
    // The entry names no stage column; committed adds only qiankuan before and after.
    audit::Entry entry;
    entry.action = in.refund ? QStringLiteral("商品退款") : QStringLiteral("商品补款");
    entry.amount = *amount;
    return committed(db, tx, o, amount->toString(), entry);
}

PaymentResult takePickupSupplement(const QSqlDatabase& db, qint64 kehuid,
                                   const PickupSupplementInput& in, const QString& branch) {
    const auto amount = Money::tryParse(in.amount);
    if (!amount || blank(in.employee) || !dates::isValidText(in.date))
        return PaymentResult::refused(QStringLiteral("提示"),
                                      QStringLiteral("补款金额、补款时间、门市不能为空，请检查！"));
    // Any class other than "1", blank included, is credited as "2".
    const QString performance =
        in.performanceClass == u"1" ? QStringLiteral("1") : QStringLiteral("2");
    Transaction tx(db);
    const PaymentOrder o = paymentOrder(db, kehuid, false);
    if (auto refusal = orderRefusal(o, in.version)) return *refusal;
    addSupplementRow(db, o, QStringLiteral("取件补款"), *amount, dateText(in.date));
    addJournalRow(db, o, QStringLiteral("取件补款"), *amount, dateText(in.date), in.employee,
                  performance, branch);
    // What remains owed is the order's own figure, recomputed with this payment,
    // never the stored text less the amount (which may be stale).
    audit::Entry entry;
    entry.action = QStringLiteral("取件补款");
    entry.amount = *amount;
    // committed gets an empty newTotal, which is then replaced by the arrears it read back.
    PaymentResult r = committed(db, tx, o, QString(), entry);
    r.newTotal = r.arrears;
    return r;
}

QString stageJournalItem(StageAmount stage) {
    // Indexed by the StageAmount value, so the items must follow the enum order Deposit, Shooting,
    // Selection, Pickup.
    static const char16_t* const kItems[] = {u"预约收款", u"套系补款", u"选片收款", u"取件收款"};
    return QString::fromUtf16(kItems[static_cast<int>(stage)]);
}

PaymentResult correctStageAmount(const QSqlDatabase& db, qint64 kehuid, StageAmount stage,
                                 const QString& amount, std::optional<qint64> version) {
    const auto value = Money::tryParse(amount);
    if (!value)
        return PaymentResult::refused(QStringLiteral("提示"), QStringLiteral("金额必须是数字！"));
    // Same enum order as kItems; the column name comes only from this table before it is spliced
    // into the SQL.
    static const char* const kColumns[] = {"dingjin", "pzsk", "xpsk", "qjsk"};
    const QString column = QString::fromLatin1(kColumns[static_cast<int>(stage)]);
    const QString item = stageJournalItem(stage);
    Transaction tx(db);
    const PaymentOrder o = paymentOrder(db, kehuid, false);
    if (auto refusal = orderRefusal(o, version)) return *refusal;
    // The old amount is read from the column itself because PaymentOrder carries no dingjin.
    const Money old = Money::parse(
        sql::scalar(db, QStringLiteral("select %1 from dingdan where kehuid=:k").arg(column),
                    {{QStringLiteral(":k"), kehuid}})
            .toString());
    // Stored 300 and new 500 give a difference of 200, which moves the stage's journal row by 200
    // and becomes the audit amount.
    const Money difference = *value - old;
    sql::exec(db, QStringLiteral("update dingdan set %1=:v where kehuid=:k").arg(column),
              {{QStringLiteral(":v"), value->toString()}, {QStringLiteral(":k"), kehuid}});
    // Only the lowest-id sk row with the stage's item is moved, and it is rewritten even when the
    // difference is 0.
    const QVariant row = sql::scalar(
        db,
        QStringLiteral("select id from sk where kehuid=:key and xiangmu=:item order by id limit 1"),
        {{QStringLiteral(":key"), QString::number(kehuid)}, {QStringLiteral(":item"), item}});
    if (row.isValid()) {
        const Money was =
            Money::parse(sql::scalar(db, QStringLiteral("select bukuan from sk where id=:id"),
                                     {{QStringLiteral(":id"), row}})
                             .toString());
        sql::exec(
            db, QStringLiteral("update sk set bukuan=:b where id=:id"),
            {{QStringLiteral(":b"), (was + difference).toString()}, {QStringLiteral(":id"), row}});
    } else if (!difference.isZero()) {
        // With no journal row, one is added only for a nonzero difference, dated today, under the
        // order's fuzeren, as first-stage performance for deposit and shooting, and with the
        // branch read from dingdan.gsid.
        addJournalRow(db, o, item, difference, dates::todayText(), o.fuzeren,
                      stage == StageAmount::Deposit || stage == StageAmount::Shooting
                          ? QStringLiteral("1")
                          : QStringLiteral("2"),
                      sql::scalar(db, QStringLiteral("select gsid from dingdan where kehuid=:k"),
                                  {{QStringLiteral(":k"), kehuid}})
                          .toString());
    }
    PaymentResult r = committed(db, tx, o, QString(),
                                paymentEntry(QStringLiteral("修改收款"), difference, column,
                                             old.toString(), value->toString()));
    // As with the pickup supplement, the result shows the recomputed arrears in newTotal.
    r.newTotal = r.arrears;
    return r;
}

}  // namespace studio::orders
