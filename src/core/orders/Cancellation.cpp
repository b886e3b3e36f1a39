/*
 * Removes orders in two ways and keeps the list of cancellation reasons and their tally.
 * withdrawBooking and cancelOrder each open a Transaction and check the caller's order version
 * inside it. Each builds its audit entry while the order still exists, copies the dingdan row into
 * the td archive, deletes it, and records the audit entry just before committing. An early return
 * leaves the transaction uncommitted. A withdrawal also deletes the order's child rows. A
 * cancellation instead adds a negative sk journal row and tallies up to two tdyuanyin reasons in
 * tdyuanyintongji. cancelledOrders reads the archive back.
 */
#include "core/orders/Cancellation.h"

#include "core/audit/AuditTrail.h"
#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "core/orders/OrderCorrection.h"
#include "core/orders/OrderVersion.h"
#include "core/store/Schema.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

namespace studio::orders {
namespace {

// Copies the order's dingdan row into td with one insert-select over td's column list from the
// schema. The same list names both sides, so every td column must also exist in dingdan under the
// same name.
void archive(const QSqlDatabase& db, qint64 kehuid) {
    // The archive mirrors the order's columns; the list is the program's own.
    QStringList columns;
    for (const schema::Column& c : schema::findTable(QStringLiteral("td"))->columns)
        columns << c.name;
    const QString list = columns.join(QStringLiteral(", "));
    sql::exec(
        db, QStringLiteral("insert into td (%1) select %1 from dingdan where kehuid=:k").arg(list),
        {{QStringLiteral(":k"), kehuid}});
}

int refundNoteLimit() {
    // The note is checked against the declared width of sk.xiangmu, the column it is written into.
    return schema::columnWidth(QStringLiteral("sk"), QStringLiteral("xiangmu"));
}

}  // namespace

int journalRowsOf(const QSqlDatabase& db, qint64 kehuid) {
    // Counts the sk journal rows carrying this kehuid, bound as text as the sk inserts below write
    // it.
    return sql::scalar(db, QStringLiteral("select count(*) from sk where kehuid=:key"),
                       {{QStringLiteral(":key"), QString::number(kehuid)}})
        .toInt();
}

Status withdrawBooking(const QSqlDatabase& db, qint64 kehuid, std::optional<qint64> version) {
    Transaction tx(db);
    if (Status current = versionStatus(db, kehuid, version); !current) return current;
    // The entry is built before anything is deleted, because the card, the journal total and the
    // snapshot are read from rows the next steps remove. Its amount is the negated journal total
    // of the order.
    audit::Entry entry{QStringLiteral("删除约单"), kehuid, audit::cardOf(db, kehuid),
                       -audit::journalTotal(db, kehuid), audit::orderSnapshot(db, kehuid)};
    // Archiving must come before the delete, since it copies from the dingdan row itself.
    archive(db, kehuid);
    deleteOrderChildRows(db, kehuid);
    sql::exec(db, QStringLiteral("delete from dingdan where kehuid=:k"),
              {{QStringLiteral(":k"), kehuid}});
    audit::record(db, entry);
    tx.commit();
    return Status::success();
}

Status cancelOrder(const QSqlDatabase& db, qint64 kehuid, const CancellationInput& in,
                   const QString& branch) {
    // These checks run before any transaction opens, in this order: blank amount, blank note,
    // non-numeric amount, over-long note, bad date.
    if (in.amount.trimmed().isEmpty()) return Status::failure(QStringLiteral("退款金额不能为空！"));
    if (in.note.trimmed().isEmpty()) return Status::failure(QStringLiteral("退款备注不能为空！"));
    const auto amount = Money::tryParse(in.amount);
    if (!amount) return Status::failure(QStringLiteral("退款金额必须是数字！"));
    // The note becomes the journal row's item, which has a fixed width.
    if (in.note.trimmed().size() > refundNoteLimit())
        return Status::failure(QStringLiteral("退款备注不能超过%1个字！").arg(refundNoteLimit()));
    const QDate day = dates::fromText(in.date);
    if (!day.isValid()) return Status::failure(QStringLiteral("退单日期不是正确的日期！"));
    // The refund is always zero or negative whatever sign was typed: 300.00 becomes -300.00, and
    // -300.00 stays -300.00.
    const Money refund = amount->cents() > 0 ? -*amount : *amount;
    Transaction tx(db);
    // The version check and every write below share one transaction.
    if (Status current = versionStatus(db, kehuid, in.version); !current) return current;
    QSqlQuery o = sql::exec(
        db, QStringLiteral("select member, name, namev, fuzeren from dingdan where kehuid=:k"),
        {{QStringLiteral(":k"), kehuid}});
    // Without the order row nothing is written and the transaction is left uncommitted.
    if (!o.next()) return Status::failure(QStringLiteral("找不到这个定单！"));
    const QString member = o.value(0).toString(), name = o.value(1).toString(),
                  namev = o.value(2).toString(), fuzeren = o.value(3).toString();
    audit::Entry entry{QStringLiteral("退单"), kehuid, member, refund,
                       audit::orderSnapshot(db, kehuid)};
    // The trail keeps the trimmed note, the same text that becomes the journal row's item.
    entry.after.insert(QStringLiteral("note"), in.note.trimmed());
    archive(db, kehuid);
    // The refund row is written under the order's card and names, with fuzeren as ren, yeji '1'
    // and the caller's branch as gsid. It stays after the order row is deleted.
    sql::exec(db,
              QStringLiteral(
                  "insert into sk (kehuid, bukuandate, bukuan, ren, xiangmu, kehuname, kehuname1, "
                  "member, yeji, gsid) "
                  "values (:key, :date, :amount, :ren, :note, :name, :namev, :member, '1', :gsid)"),
              {{QStringLiteral(":key"), QString::number(kehuid)},
               {QStringLiteral(":date"), dates::toText(day)},
               {QStringLiteral(":amount"), refund.toString()},
               {QStringLiteral(":ren"), fuzeren},
               {QStringLiteral(":note"), in.note.trimmed()},
               {QStringLiteral(":name"), name},
               {QStringLiteral(":namev"), namev},
               {QStringLiteral(":member"), member},
               {QStringLiteral(":gsid"), branch}});
    sql::exec(db, QStringLiteral("delete from dingdan where kehuid=:k"),
              {{QStringLiteral(":k"), kehuid}});
    // Each reason id above zero adds one tally row stamped with the cancellation date. An id of 0
    // or below means no reason was given.
    for (qint64 reason : {in.reason1, in.reason2}) {
        if (reason <= 0) continue;
        sql::exec(db,
                  QStringLiteral("insert into tdyuanyintongji (kehuid, name, namev, tdyuanyin, "
                                 "date1) values (:key, :name, :namev, :r, :date)"),
                  {{QStringLiteral(":key"), QString::number(kehuid)},
                   {QStringLiteral(":name"), name},
                   {QStringLiteral(":namev"), namev},
                   {QStringLiteral(":r"), QString::number(reason)},
                   {QStringLiteral(":date"), dates::toText(day)}});
    }
    audit::record(db, entry);
    tx.commit();
    return Status::success();
}

QList<Reason> cancellationReasons(const QSqlDatabase& db) {
    // Reasons come back in id order.
    QSqlQuery q = sql::exec(db, QStringLiteral("select id, tdyuanyin from tdyuanyin order by id"));
    QList<Reason> list;
    while (q.next()) list.append({q.value(0).toLongLong(), q.value(1).toString()});
    return list;
}

qint64 addCancellationReason(const QSqlDatabase& db, const QString& text) {
    return sql::insert(db, QStringLiteral("insert into tdyuanyin (tdyuanyin) values (:t)"),
                       {{QStringLiteral(":t"), text}});
}

void deleteCancellationReason(const QSqlDatabase& db, qint64 id) {
    sql::exec(db, QStringLiteral("delete from tdyuanyin where id=:a"),
              {{QStringLiteral(":a"), id}});
}

QList<ReasonCount> reasonTally(const QSqlDatabase& db, const QDate& from, const QDate& to) {
    // tdyuanyintongji keeps the reason id as text, so the join casts r.id to text. When that
    // reason has since been deleted, coalesce falls back to the stored id text. The upper bound is
    // the day after `to` with a strict less-than, so rows dated `to` itself are counted.
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("select coalesce(r.tdyuanyin, t.tdyuanyin), count(*) from tdyuanyintongji t "
                       "left join tdyuanyin r on cast(r.id as text) = t.tdyuanyin "
                       "where t.date1 >= :a1 and t.date1 < :a2 group by t.tdyuanyin, r.tdyuanyin "
                       "order by count(*) desc"),
        {{QStringLiteral(":a1"), dates::toText(from)},
         {QStringLiteral(":a2"), dates::toText(to.addDays(1))}});
    QList<ReasonCount> list;
    while (q.next()) list.append({q.value(0).toString(), q.value(1).toInt()});
    return list;
}

QList<OrderRow> cancelledOrders(const QSqlDatabase& db) {
    // Reads the td archive, newest kehuid first; readOrderRows maps the selected columns onto
    // OrderRow.
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral(
            "select kehuid, sgid, member, name, namev, jiehundate, tel, addr, npostb, nwork, "
            "taoxiname, jiage, yuyuedate, paizhaodate, xunpiandate, qujiandate, xuanpianzhangshu, "
            "dingjin, pzsk, xpsk, qjsk, fuzeren from td order by kehuid desc"));
    return readOrderRows(q);
}

}  // namespace studio::orders
