/*
 * Read helpers used by the stage windows to show an order, its payments and a branch's order list,
 * plus the goods save of the shooting and selection windows. saveStageGoods checks the goods lines
 * before opening the transaction, so a rejected line never touches the database. It then checks
 * the order version, saves the changed lines and the optional clerk, recomputes and stores the
 * arrears, and returns the new version for the next save.
 */
#include "core/orders/StageOrder.h"

#include "core/audit/AuditTrail.h"
#include "core/common/Dates.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/orders/OrderFigures.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

namespace studio::orders {

QSqlQuery selectOrder(const QSqlDatabase& db, qint64 kehuid) {
    return sql::exec(db, QStringLiteral("select * from dingdan where kehuid=:id"),
                     {{QStringLiteral(":id"), kehuid}});
}

QSqlRecord orderRecord(const QSqlDatabase& db, qint64 kehuid) {
    QSqlQuery q = selectOrder(db, kehuid);
    // The record is empty when no order has this number.
    return q.next() ? q.record() : QSqlRecord();
}

QString shownDate(const QVariant& stored) {
    return dates::toText(dates::fromText(stored.toString()));
}

bool isVipCard(const QSqlDatabase& db, const QString& card) {
    // A blank card returns false without a query.
    if (card.trimmed().isEmpty()) return false;
    return sql::scalar(db, QStringLiteral("select count(*) from member where member=:m"),
                       {{QStringLiteral(":m"), card}})
               .toInt() > 0;
}

StageGoodsResult saveStageGoods(const QSqlDatabase& db, const StageGoodsDraft& d) {
    StageGoodsResult result;
    // The line check needs no database write, so it runs before the transaction is opened.
    if (auto issue = checkBeforeSave(*d.lines, SaveCheck::Stage)) {
        result.goodsIssue = issue;
        result.status = Status::failure(issue->text);
        return result;
    }
    Transaction tx(db);
    if (auto refusal = versionRefusal(db, d.kehuid, d.version)) {
        // Only the SaveOutcome part is copied, so goodsIssue and keys stay empty on a refusal.
        static_cast<SaveOutcome&>(result) = *refusal;
        return result;
    }
    const QString member = audit::cardOf(db, d.kehuid);
    const QJsonObject was = audit::orderSnapshot(db, d.kehuid);
    // The old clerk is read before the update so the trail can show both values.
    const QString fuzerenWas =
        sql::scalar(db, QStringLiteral("select fuzeren from dingdan where kehuid=:k"),
                    {{QStringLiteral(":k"), d.kehuid}})
            .toString();
    if (d.fuzeren)
        sql::exec(db, QStringLiteral("update dingdan set fuzeren=:f where kehuid=:k"),
                  {{QStringLiteral(":f"), *d.fuzeren}, {QStringLiteral(":k"), d.kehuid}});
    result.keys = saveLineChanges(db, *d.lines, d.kehuid, member);
    result.arrears = storeArrears(db, d.kehuid);
    // The version is re-read after the writes so the caller can use it for its next save.
    result.version = orderVersion(db, d.kehuid).value_or(0);
    audit::Entry entry{QStringLiteral("修改商品"), d.kehuid, member};
    // The trail compares only the arrears and, when it was changed, the clerk.
    entry.before = {{QStringLiteral("qiankuan"), was.value(QStringLiteral("qiankuan"))}};
    entry.after = {{QStringLiteral("qiankuan"), result.arrears}};
    if (d.fuzeren) {
        entry.before.insert(QStringLiteral("fuzeren"), fuzerenWas);
        entry.after.insert(QStringLiteral("fuzeren"), *d.fuzeren);
    }
    audit::changedFields(entry.before, entry.after);
    // The goods changes are added after changedFields, so they are recorded as given and never
    // compared.
    entry.after.insert(QStringLiteral("goods"), d.lines->changed());
    audit::record(db, entry);
    tx.commit();
    return result;
}

namespace {

// Rows of (id, xiangmu, bukuan, bukuandate, ren) of one order.
QList<PaymentRow> paymentRows(const QSqlDatabase& db, const QString& statement, qint64 kehuid) {
    // The order number is bound as text.
    QSqlQuery q = sql::exec(db, statement, {{QStringLiteral(":id"), QString::number(kehuid)}});
    QList<PaymentRow> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString(),
                     Money::parse(q.value(2).toString()), dates::fromText(q.value(3).toString()),
                     q.value(4).toString()});
    return rows;
}

}  // namespace

QList<PaymentRow> orderPayments(const QSqlDatabase& db, qint64 kehuid) {
    return paymentRows(db,
                       QStringLiteral("select id, xiangmu, bukuan, bukuandate, ren from sk where "
                                      "kehuid=:id order by id"),
                       kehuid);
}

QList<PaymentRow> orderSupplements(const QSqlDatabase& db, qint64 kehuid) {
    return paymentRows(db,
                       QStringLiteral("select id, xiangmu, bukuan, bukuandate, '' from bukuan "
                                      "where kehuid=:id order by id"),
                       kehuid);
}

QString photographerSold(const QSqlDatabase& db, qint64 kehuid) {
    // Only the first row by id is read. With no row the result is "".
    return sql::scalar(db,
                       QStringLiteral(
                           "select goumai from sheyingshiyeji where kehuid=:k order by id limit 1"),
                       {{QStringLiteral(":k"), QString::number(kehuid)}})
        .toString();
}

QList<qint64> branchOrderNumbers(const QSqlDatabase& db, const QString& branch) {
    QSqlQuery q = sql::exec(
        db, QStringLiteral("select kehuid from dingdan where gsid=:gsid order by kehuid desc"),
        {{QStringLiteral(":gsid"), branch}});
    QList<qint64> numbers;
    while (q.next()) numbers.append(q.value(0).toLongLong());
    return numbers;
}

}  // namespace studio::orders
