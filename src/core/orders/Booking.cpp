/*
 * Implements the booking window's data side: what a card already has, generated card numbers, form
 * defaults and checks, and saving a new order. book() puts the form through applyBookingDefaults,
 * validateBooking and checkBookingAmounts, rewrites the three amounts, checks the goods lines and
 * computes the figures before it opens a Transaction. Inside the Transaction it takes the card,
 * repeats openCard's unfinished-order count and inserts into dingdan, sk, the goods lines
 * (writeNewLines) and liucheng, then writes the audit entry and commits. openCard's answer only
 * guides the window, because it can be out of date by the time the order is saved.
 */
#include "core/orders/Booking.h"

#include "core/audit/AuditTrail.h"
#include "core/common/Dates.h"
#include "core/orders/BookingCards.h"
#include "core/orders/GoodsLinesMoney.h"
#include "core/store/Engine.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace studio::orders {

// openCard and book both use this refusal, so a card that still has a dingdan row with qjend=0
// gets the same text from each.
static QString cardHasOpenOrder() {
    return QStringLiteral(
        "该卡号的客户没有完成取件操作，不能在进行预约！同一卡号只有整个消费过程"
        "全部结束才能在次预约。更多信息请点“帮助”。");
}

// The LIKE only narrows the scan to cards that start with the day, and the regex then keeps exact
// matches. For a day D with cards D001, D012 and DA1, best is 12 and the result is D013. With no
// match the result is D001. After D999 the sequence simply grows to four digits (D1000).
QString nextGeneratedCard(const QSqlDatabase& db, const QDate& today) {
    const QString day = today.toString(QStringLiteral("yyyyMMdd"));
    const QStringList cards = sql::column(
        db, QStringLiteral("select member from dingdan where member like :p escape '\\'"),
        {{QStringLiteral(":p"), sql::likeStartsWith(day)}});
    // Anchored and applied to the trimmed card, so stored padding never hides a card. A sequence
    // longer than nine digits is ignored, which keeps toLongLong inside qint64.
    const QRegularExpression ours(QStringLiteral("^%1(\\d{3,9})$").arg(day));
    qint64 best = 0;
    for (const QString& card : cards) {
        const auto m = ours.match(card.trimmed());
        if (m.hasMatch()) best = std::max(best, m.captured(1).toLongLong());
    }
    const qint64 next = best + 1;
    return day + QStringLiteral("%1").arg(next, 3, 10, QLatin1Char('0'));
}

// Takes the larger of the engine's last issued key and the largest kehuid, plus one. If the
// sequence says 120 and rows end at 118, the prediction is 121. An invalid sequence value counts
// 0, so an empty table predicts 1.
qint64 predictedCustomerNumber(const QSqlDatabase& db) {
    const QVariant seq = store::lastIssuedKey(db, QStringLiteral("dingdan"));
    const qint64 largest =
        sql::scalar(db, QStringLiteral("select coalesce(max(kehuid), 0) from dingdan"))
            .toLongLong();
    return std::max(seq.isValid() ? seq.toLongLong() : 0, largest) + 1;
}

// Blank cards and cards with an unfinished order are refused. Otherwise a member row supplies the
// names and isMember, or failing that the earliest order (lowest kehuid) supplies the names only.
// An unknown card succeeds with empty names and nothing locked.
CardOpening openCard(const QSqlDatabase& db, const QString& card) {
    CardOpening result;
    if (card.trimmed().isEmpty()) {
        result.status = Status::failure(QStringLiteral("错误，会员卡号不能为空！"));
        return result;
    }
    const sql::Binds binds{{QStringLiteral(":a"), card}};
    if (sql::scalar(db, QStringLiteral("select count(*) from dingdan where member=:a and qjend=0"),
                    binds)
            .toInt() > 0) {
        result.status = Status::failure(cardHasOpenOrder());
        return result;
    }
    QSqlQuery m = sql::exec(
        db, QStringLiteral("select name, namev from member where member=:a order by id limit 1"),
        binds);
    // When several member rows share the card, the one with the lowest id wins.
    if (m.next()) {
        result.isMember = true;
        result.namesLocked = true;
        result.name = m.value(0).toString();
        result.namev = m.value(1).toString();
        return result;
    }
    QSqlQuery o = sql::exec(
        db,
        QStringLiteral("select name, namev from dingdan where member=:a order by kehuid limit 1"),
        binds);
    if (o.next()) {
        result.namesLocked = true;
        result.name = o.value(0).toString();
        result.namev = o.value(1).toString();
    }
    return result;
}

// Only fields that are blank after trimming are replaced; a filled field keeps its text untrimmed.
void applyBookingDefaults(BookingForm& f, const QDate& today) {
    if (f.name.trimmed().isEmpty()) f.name = QStringLiteral("未填写");
    if (f.namev.trimmed().isEmpty()) f.namev = QStringLiteral("未填写");
    if (f.dzjine.trimmed().isEmpty()) f.dzjine = QStringLiteral("0.00");
    if (f.dingjin.trimmed().isEmpty()) f.dingjin = QStringLiteral("0.00");
    if (f.yuyuedate.trimmed().isEmpty()) f.yuyuedate = dates::toText(today);
}

// The first blank field stops the loop, and the message is the same whichever field is missing.
Status validateBooking(const BookingForm& f) {
    for (const QString* required :
         {&f.taoxiid, &f.jiage, &f.zengsongzhangshu, &f.fuzeren, &f.bumen, &f.member}) {
        if (required->trimmed().isEmpty())
            return Status::failure(
                QStringLiteral("提示：套系名称、套系价格、套系张数、定单部门、定单人员不能为空！"));
    }
    return Status::success();
}

// The threshold comes from the lowest-id mbmoney row. No row or an unparsable value gives false.
// The test is >=, so a receivable equal to the threshold qualifies.
bool reachesVipThreshold(const QSqlDatabase& db, Money receivable) {
    const QVariant threshold =
        sql::scalar(db, QStringLiteral("select mbmoney from mbmoney order by id limit 1"));
    const auto value = Money::tryParse(threshold.toString());
    return value.has_value() && receivable >= *value;
}

BookingResult book(const QSqlDatabase& db, const BookingDraft& draft) {
    BookingResult result;
    result.form = draft.form;
    BookingForm& f = result.form;
    applyBookingDefaults(f, draft.today);
    // Validation sees the form after defaults, so names, amounts and the booking date never count
    // as missing. fieldsMissing lets the caller tell this refusal apart from the amount and goods
    // refusals.
    if (Status s = validateBooking(f); !s) {
        result.status = s;
        result.fieldsMissing = true;
        return result;
    }
    if (Status s = checkBookingAmounts(f); !s) {
        result.status = s;
        return result;
    }
    // checkBookingAmounts has passed and the defaults have filled the blanks, so each amount
    // parses. Rewriting them in Money's text form makes the stored, figured and audited values
    // agree.
    f.jiage = Money::parse(f.jiage).toString();
    f.dzjine = Money::parse(f.dzjine).toString();
    f.dingjin = Money::parse(f.dingjin).toString();
    // When the draft has no lines, an empty GoodsLines on db is checked and figured, so the rest
    // of the path is the same either way.
    const GoodsLines none(db);
    const GoodsLines& lines = draft.lines ? *draft.lines : none;
    if (auto issue = checkBeforeSave(lines, SaveCheck::Booking)) {
        result.goodsIssue = issue;
        result.status = Status::failure(issue->text);
        return result;
    }
    OrderAmounts amounts;
    amounts.jiage = f.jiage;
    amounts.dzjine = f.dzjine;
    amounts.dingjin = f.dingjin;
    // A missing receivable becomes a zero Money. The arrears text is what goes into
    // dingdan.qiankuan and the audit entry.
    const MoneyFigures figures = computeMoneyFigures(lines, amounts);
    result.receivable = figures.receivable.value_or(Money());
    result.arrears = figures.arrearsText();

    Transaction tx(db);
    // The card is checked and taken here, inside the write lock: whatever "开 单"
    // found, another seat may have booked it since.
    if (draft.generatedCard) f.member = nextGeneratedCard(db, draft.today);
    // For a typed card this catches a booking made by another seat after openCard ran.
    if (sql::scalar(db, QStringLiteral("select count(*) from dingdan where member=:m and qjend=0"),
                    {{QStringLiteral(":m"), f.member}})
            .toInt() > 0) {
        result.status = Status::failure(cardHasOpenOrder());
        return result;
    }
    // Every new order is written with yyend 1 and xinniangzhuang 0. The returned key is the
    // order's kehuid and is what ties the sk, goods and liucheng rows to it.
    const qint64 kehuid = sql::insert(
        db,
        QStringLiteral(
            "insert into dingdan (member, sgid, gsid, name, namev, taoxiid, taoxiname, jiage, "
            "zengsongzhangshu, yuyuedate, paizhaodate, jiehundate, bumen, fuzeren, dzjine, "
            "dingjin, yyskdate, tuijianren, liuchengbeizhu, qiankuan, yyend, xinniangzhuang) "
            "values (:member, :sgid, :gsid, :name, :namev, :taoxiid, :taoxiname, :jiage, :zs, "
            ":yuyuedate, :paizhaodate, :jiehundate, :bumen, :fuzeren, :dzjine, :dingjin, "
            ":yyskdate, :tuijianren, :beizhu, :qiankuan, 1, 0)"),
        {{QStringLiteral(":member"), f.member},
         {QStringLiteral(":sgid"), f.sgid},
         {QStringLiteral(":gsid"), draft.branch},
         {QStringLiteral(":name"), f.name},
         {QStringLiteral(":namev"), f.namev},
         {QStringLiteral(":taoxiid"), f.taoxiid},
         {QStringLiteral(":taoxiname"), f.taoxiname},
         {QStringLiteral(":jiage"), f.jiage},
         {QStringLiteral(":zs"), f.zengsongzhangshu},
         {QStringLiteral(":yuyuedate"), dates::typedDateOrNull(f.yuyuedate)},
         {QStringLiteral(":paizhaodate"), dates::typedDateOrNull(f.paizhaodate)},
         {QStringLiteral(":jiehundate"), dates::typedDateOrNull(f.jiehundate)},
         {QStringLiteral(":bumen"), f.bumen},
         {QStringLiteral(":fuzeren"), f.fuzeren},
         {QStringLiteral(":dzjine"), f.dzjine},
         {QStringLiteral(":dingjin"), f.dingjin},
         {QStringLiteral(":yyskdate"), dates::typedDateOrNull(f.yyskdate)},
         {QStringLiteral(":tuijianren"), f.tuijianren},
         {QStringLiteral(":beizhu"), f.liuchengbeizhu},
         {QStringLiteral(":qiankuan"), result.arrears}});
    const QString key = QString::number(kehuid);
    // The deposit payment row carries the dingjin amount, dated with the booking date, under the
    // same card and branch as the order.
    sql::exec(
        db,
        QStringLiteral("insert into sk (kehuid, ren, xiangmu, bukuandate, bukuan, kehuname, "
                       "kehuname1, member, yeji, gsid) values (:kehuid, :ren, '预约收款', :date, "
                       ":bukuan, :name, :namev, :member, '1', :gsid)"),
        {{QStringLiteral(":kehuid"), key},
         {QStringLiteral(":ren"), f.fuzeren},
         {QStringLiteral(":date"), dates::typedDateOrNull(f.yuyuedate)},
         {QStringLiteral(":bukuan"), f.dingjin},
         {QStringLiteral(":name"), f.name},
         {QStringLiteral(":namev"), f.namev},
         {QStringLiteral(":member"), f.member},
         {QStringLiteral(":gsid"), draft.branch}});
    // This has to follow the dingdan insert because it needs the new kehuid.
    writeNewLines(db, lines, kehuid, f.member);
    sql::exec(db, QStringLiteral("insert into liucheng (kehuid) values (:kehuid)"),
              {{QStringLiteral(":kehuid"), key}});
    // The VIP check is evaluated inside the transaction but only reported in the result; nothing
    // is written for it here.
    const bool vip = reachesVipThreshold(db, result.receivable);
    // The audit amount is the deposit, and the after map holds the values exactly as they were
    // stored.
    audit::Entry entry{QStringLiteral("预约开单"), kehuid, f.member, Money::parse(f.dingjin)};
    entry.after = {
        {QStringLiteral("name"), f.name},       {QStringLiteral("taoxiname"), f.taoxiname},
        {QStringLiteral("jiage"), f.jiage},     {QStringLiteral("dzjine"), f.dzjine},
        {QStringLiteral("dingjin"), f.dingjin}, {QStringLiteral("qiankuan"), result.arrears}};
    audit::record(db, entry);
    tx.commit();
    // kehuid is set only after commit, so ok() is true only for a committed order.
    result.kehuid = kehuid;
    result.member = f.member;
    result.vipUpgrade = vip;
    return result;
}

// Matches the department on bm1 and the branch on gsid, and orders by bm.
QStringList staffOfDepartment(const QSqlDatabase& db, const QString& departmentId,
                              const QString& branch) {
    return sql::column(
        db,
        QStringLiteral("select name from renyuan where (bm1=:bumenid) and (gsid=:gid) order by bm"),
        {{QStringLiteral(":bumenid"), departmentId}, {QStringLiteral(":gid"), branch}});
}

// Reads the lowest-id iset row; a missing row or an empty gsid gives "1".
QString branchId(const QSqlDatabase& settings) {
    const QString id =
        sql::scalar(settings, QStringLiteral("select gsid from iset order by id limit 1"))
            .toString();
    return id.isEmpty() ? QStringLiteral("1") : id;
}

}  // namespace studio::orders
