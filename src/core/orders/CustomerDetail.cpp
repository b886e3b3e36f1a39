/*
 * Reads and writes the couple's contact data on orders and member rows, and changes card numbers.
 * Every couple read selects kCoupleColumns and turns the row into CoupleData with readCouple.
 * Every couple write binds coupleBinds into kCoupleAssignments, so these four must keep the same
 * thirteen columns. Each write runs in one Transaction and wraps its update in an
 * audit::OrderChange, built before the update and recorded after it, over the names from
 * coupleColumns. changeCardNumber rewrites the member column across a fixed list of tables.
 */
#include "core/orders/CustomerDetail.h"

#include "core/audit/AuditTrail.h"
#include "core/common/Dates.h"
#include "core/orders/OrderVersion.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace studio::orders {
namespace {

// The column order here fixes the indices readCouple uses: 0 is name, 6 jiehundate, 9 vbir and 12
// keyuandi.
const QString kCoupleColumns = QStringLiteral(
    "name, tel, addr, npostb, nwork, namev, jiehundate, vaddr, vwork, vbir, vtel, vpostb, "
    "keyuandi");

CoupleData readCouple(const QSqlQuery& q) {
    // Stored date text is parsed and formatted again, so both dates come out in the program's one
    // date format.
    auto dateText = [](const QVariant& v) { return dates::toText(dates::fromText(v.toString())); };
    CoupleData d;
    d.name = q.value(0).toString();
    d.tel = q.value(1).toString();
    d.addr = q.value(2).toString();
    d.npostb = q.value(3).toString();
    d.nwork = q.value(4).toString();
    d.namev = q.value(5).toString();
    d.jiehundate = dateText(q.value(6));
    d.vaddr = q.value(7).toString();
    d.vwork = q.value(8).toString();
    d.vbir = dateText(q.value(9));
    d.vtel = q.value(10).toString();
    d.vpostb = q.value(11).toString();
    d.keyuandi = q.value(12).toString();
    return d;
}

sql::Binds coupleBinds(const CoupleData& d) {
    // Both dates bind through dates::typedDateOrNull; the other eleven fields bind their text
    // unchanged.
    return {{QStringLiteral(":name"), d.name},
            {QStringLiteral(":tel"), d.tel},
            {QStringLiteral(":addr"), d.addr},
            {QStringLiteral(":npostb"), d.npostb},
            {QStringLiteral(":nwork"), d.nwork},
            {QStringLiteral(":namev"), d.namev},
            {QStringLiteral(":jiehundate"), dates::typedDateOrNull(d.jiehundate)},
            {QStringLiteral(":vaddr"), d.vaddr},
            {QStringLiteral(":vwork"), d.vwork},
            {QStringLiteral(":vbir"), dates::typedDateOrNull(d.vbir)},
            {QStringLiteral(":vtel"), d.vtel},
            {QStringLiteral(":vpostb"), d.vpostb},
            {QStringLiteral(":keyuandi"), d.keyuandi}};
}

QStringList coupleColumns() {
    // Splits the column list into bare, trimmed names for the audit change.
    QStringList columns = kCoupleColumns.split(u',');
    for (QString& c : columns) c = c.trimmed();
    return columns;
}

// Every placeholder here has a bind in coupleBinds; callers add :k or :card for the where clause.
const QString kCoupleAssignments = QStringLiteral(
    "name=:name, tel=:tel, addr=:addr, npostb=:npostb, nwork=:nwork, namev=:namev, "
    "jiehundate=:jiehundate, vaddr=:vaddr, vwork=:vwork, vbir=:vbir, vtel=:vtel, vpostb=:vpostb, "
    "keyuandi=:keyuandi");

}  // namespace

CoupleData coupleOfOrder(const QSqlDatabase& db, qint64 kehuid) {
    QSqlQuery q =
        sql::exec(db, QStringLiteral("select %1 from dingdan where kehuid=:k").arg(kCoupleColumns),
                  {{QStringLiteral(":k"), kehuid}});
    // An order that does not exist yields an empty CoupleData rather than an error.
    return q.next() ? readCouple(q) : CoupleData();
}

std::optional<CoupleData> earlierFinishedOrder(const QSqlDatabase& db, const QString& card,
                                               qint64 exceptKehuid) {
    // qjend=1 keeps finished orders only, the current order is excluded, and the lowest kehuid
    // wins, so the oldest finished order of the card is returned.
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select %1 from dingdan where member=:a and qjend=1 and "
                                           "kehuid<>:k order by kehuid limit 1")
                                .arg(kCoupleColumns),
                            {{QStringLiteral(":a"), card}, {QStringLiteral(":k"), exceptKehuid}});
    if (!q.next()) return std::nullopt;
    return readCouple(q);
}

QStringList customerOrigins(const QSqlDatabase& db) {
    return sql::column(db, QStringLiteral("select keyuandi from keyuandi order by id"));
}

Status saveCustomerDetail(const QSqlDatabase& db, qint64 kehuid, const CoupleData& d,
                          bool vipUpgrade, std::optional<qint64> version) {
    // Both fields are required before any transaction is opened.
    if (d.vpostb.trimmed().isEmpty() || d.keyuandi.trimmed().isEmpty())
        return Status::failure(QStringLiteral("女宾移动电话和客源地必须填写，为售后服务做准备！"));
    Transaction tx(db);
    if (Status current = versionStatus(db, kehuid, version); !current) return current;
    const QString card =
        sql::scalar(db, QStringLiteral("select member from dingdan where kehuid=:k"),
                    {{QStringLiteral(":k"), kehuid}})
            .toString();
    // A member row is added only when the upgrade is asked for, the order has a card, and no
    // member row for that card exists yet. Repeating the save therefore adds nothing.
    if (vipUpgrade && !card.isEmpty() &&
        sql::scalar(db, QStringLiteral("select count(*) from member where member=:m"),
                    {{QStringLiteral(":m"), card}})
                .toInt() == 0) {
        sql::Binds binds = coupleBinds(d);
        binds.push_back({QStringLiteral(":member"), card});
        binds.push_back({QStringLiteral(":kehuid"), QString::number(kehuid)});
        sql::exec(db,
                  QStringLiteral(
                      "insert into member (kehuid, member, name, namev, tel, addr, npostb, nwork, "
                      "jiehundate, vaddr, vwork, keyuandi, vbir, vtel, vpostb) values (:kehuid, "
                      ":member, :name, :namev, :tel, :addr, :npostb, :nwork, :jiehundate, :vaddr, "
                      ":vwork, :keyuandi, :vbir, :vtel, :vpostb)"),
                  binds);
    }
    // Built before the update and recorded after it, inside the same transaction.
    audit::OrderChange change(db, QStringLiteral("修改客户资料"), kehuid, coupleColumns());
    sql::Binds binds = coupleBinds(d);
    binds.push_back({QStringLiteral(":k"), kehuid});
    sql::exec(db, QStringLiteral("update dingdan set %1 where kehuid=:k").arg(kCoupleAssignments),
              binds);
    change.record();
    tx.commit();
    return Status::success();
}

Status changeCardNumber(const QSqlDatabase& db, const QString& oldCard, const QString& newCard) {
    // These checks run outside the transaction: both numbers must be present, the old number must
    // be on some order, and the new one on no order and no member.
    if (oldCard.trimmed().isEmpty() || newCard.trimmed().isEmpty())
        return Status::failure(QStringLiteral("会员卡号不能为空！"));
    const sql::Binds oldBind{{QStringLiteral(":old"), oldCard}};
    const sql::Binds newBind{{QStringLiteral(":new"), newCard}};
    if (sql::scalar(db, QStringLiteral("select count(*) from dingdan where member=:old"), oldBind)
            .toInt() == 0)
        return Status::failure(QStringLiteral("请检查输入的原会员卡号！"));
    if (sql::scalar(db, QStringLiteral("select count(*) from dingdan where member=:new"), newBind)
                .toInt() > 0 ||
        sql::scalar(db, QStringLiteral("select count(*) from member where member=:new"), newBind)
                .toInt() > 0)
        return Status::failure(
            QStringLiteral("输入的“新会员卡号”已经存在，请输入没有人用过的新号码！"));
    Transaction tx(db);
    const sql::Binds both{{QStringLiteral(":old"), oldCard}, {QStringLiteral(":new"), newCard}};
    // Side-service tables join later; any that exist carry the card too. Names are
    // the program's own, never input.
    for (const char* table : {"dingdan", "member", "txzengjia1", "txzengjia3", "sk", "fanli",
                              "liuwai", "hscz", "hunlishexiang", "xinniangzhuang", "zhigui"}) {
        const QString name = QString::fromLatin1(table);
        // A table missing from the database gives an empty record, and a table without a member
        // column is skipped as well, so the list may name tables a given database lacks.
        if (db.record(name).isEmpty() || !db.record(name).contains(QStringLiteral("member")))
            continue;
        sql::exec(db, QStringLiteral("update %1 set member=:new where member=:old").arg(name),
                  both);
    }
    // After the update, the entry is filed under the newest order now carrying the new card, with
    // the old and new numbers as before and after.
    audit::Entry entry{QStringLiteral("修改卡号"),
                       sql::scalar(db,
                                   QStringLiteral("select max(kehuid) from dingdan where "
                                                  "member=:new"),
                                   newBind)
                           .toLongLong(),
                       newCard};
    entry.before.insert(QStringLiteral("member"), oldCard);
    entry.after.insert(QStringLiteral("member"), newCard);
    audit::record(db, entry);
    tx.commit();
    return Status::success();
}

std::optional<CoupleData> coupleOfCard(const QSqlDatabase& db, const QString& card) {
    // The order with the lowest kehuid carrying the card supplies the data.
    QSqlQuery q =
        sql::exec(db,
                  QStringLiteral("select %1 from dingdan where member=:id order by kehuid limit 1")
                      .arg(kCoupleColumns),
                  {{QStringLiteral(":id"), card}});
    if (!q.next()) return std::nullopt;
    return readCouple(q);
}

void saveCoupleOfCard(const QSqlDatabase& db, const QString& card, const CoupleData& d) {
    Transaction tx(db);
    // The card's orders all take the same data; the newest stands for them in the trail.
    const qint64 newest =
        sql::scalar(db, QStringLiteral("select max(kehuid) from dingdan where member=:card"),
                    {{QStringLiteral(":card"), card}})
            .toLongLong();
    audit::OrderChange change(db, QStringLiteral("修改客户资料"), newest, coupleColumns());
    sql::Binds binds = coupleBinds(d);
    binds.push_back({QStringLiteral(":card"), card});
    // The same binds feed both updates, so every order of the card and its member row end up with
    // identical data. A card without a member row simply updates no member row.
    sql::exec(db,
              QStringLiteral("update dingdan set %1 where member=:card").arg(kCoupleAssignments),
              binds);
    sql::exec(db, QStringLiteral("update member set %1 where member=:card").arg(kCoupleAssignments),
              binds);
    change.record();
    tx.commit();
}

}  // namespace studio::orders
