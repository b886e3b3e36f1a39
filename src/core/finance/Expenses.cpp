/*
 * Checks and stores cash expenses in zhichu and day costs in gudingfeiyong, and keeps the list of
 * cost item names. Every check runs before the transaction opens, so a refusal writes nothing.
 * Each stored row is written together with an audit entry holding the negated amount, in one
 * transaction, so the row and its journal entry are kept or dropped together.
 */
#include "core/finance/Expenses.h"

#include "core/audit/AuditTrail.h"
#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QSqlQuery>

namespace studio::finance {
namespace {

// Length is counted in QString units against the column width; a 41-character reason fails against
// a width of 40, and the message names the field and its limit.
Status tooLong(const QString& text, const char16_t* caption, int width) {
    if (text.size() <= width) return Status::success();
    return Status::failure(
        QStringLiteral("%1太长，最多只能有%2个字。").arg(QString::fromUtf16(caption)).arg(width));
}

}  // namespace

Status addCashExpense(const QSqlDatabase& db, const CashExpenseDraft& d) {
    const QString reason = d.reason.trimmed(), amount = d.amount.trimmed(),
                  drawnBy = d.drawnBy.trimmed(), manager = d.manager.trimmed();
    // Only reason, amount and drawer are required; the manager's signature may be empty.
    if (reason.isEmpty() || amount.isEmpty() || drawnBy.isEmpty())
        return Status::failure(
            QStringLiteral("支出原因、支出金额、支款人怎么能空呢？回去重新填写！"));
    // No sign check is made, so a negative amount passes and is stored as a correction.
    const auto money = Money::tryParse(amount);
    if (!money) return Status::failure(QStringLiteral("支出金额必须是数字！"));
    const QDate day = dates::fromText(d.date);
    if (!day.isValid())
        return Status::failure(QStringLiteral("支出日期必须是日期，如2026-12-13！"));
    // The three length checks run in this order and the first failure is returned.
    for (const Status& s : {tooLong(reason, u"支出原因", 40), tooLong(drawnBy, u"支款人", 8),
                            tooLong(manager, u"经 理", 8)})
        if (!s) return s;
    Transaction tx(db);
    sql::exec(db,
              QStringLiteral("insert into zhichu (yuanyin, jine, zdate, zhikuanren, jingliqianzi, "
                             "gsid) values (:r, :j, :d, :z, :m, :g)"),
              {{QStringLiteral(":r"), reason},
               {QStringLiteral(":j"), money->toString()},
               {QStringLiteral(":d"), dates::toText(day)},
               {QStringLiteral(":z"), drawnBy},
               {QStringLiteral(":m"), manager},
               {QStringLiteral(":g"), d.branch}});
    // The audit amount is negated, so an expense of 45 is journalled as -45 and a correction of
    // -10 as +10.
    audit::Entry entry{QStringLiteral("现金支出"), 0, {}, -*money};
    entry.after = {{QStringLiteral("yuanyin"), reason}, {QStringLiteral("zhikuanren"), drawnBy}};
    audit::record(db, entry);
    tx.commit();
    return Status::success();
}

QList<CostItem> costItems(const QSqlDatabase& db) {
    QSqlQuery q =
        sql::exec(db, QStringLiteral("select id, xiangmu from gudingfeiyongxiangmu order by id"));
    QList<CostItem> items;
    while (q.next()) items.append({q.value(0).toLongLong(), q.value(1).toString()});
    return items;
}

qint64 addCostItem(const QSqlDatabase& db, const QString& name) {
    const QString item = name.trimmed();
    // An empty name returns 0 without touching the database; a repeated name is inserted again.
    if (item.isEmpty()) return 0;
    return sql::insert(db, QStringLiteral("insert into gudingfeiyongxiangmu (xiangmu) values (:x)"),
                       {{QStringLiteral(":x"), item}});
}

// Costs already booked keep their item, since addCost stores the item's name as text and not this
// id.
void deleteCostItem(const QSqlDatabase& db, qint64 id) {
    sql::exec(db, QStringLiteral("delete from gudingfeiyongxiangmu where id=:id"),
              {{QStringLiteral(":id"), id}});
}

Status addCost(const QSqlDatabase& db, const CostDraft& d) {
    const QString amount = d.amount.trimmed(), item = d.item.trimmed();
    // Checks run in order: amount present, amount numeric, item present, valid date, item length;
    // the first failure is returned.
    if (amount.isEmpty()) return Status::failure(QStringLiteral("金额不能为空，请检查！"));
    const auto money = Money::tryParse(amount);
    if (!money) return Status::failure(QStringLiteral("金额必须是数字！"));
    if (item.isEmpty()) return Status::failure(QStringLiteral("项目不能为空，请检查！"));
    const QDate day = dates::fromText(d.date);
    if (!day.isValid()) return Status::failure(QStringLiteral("日期必须是日期，如2026-12-13！"));
    if (Status s = tooLong(item, u"项目", 50); !s) return s;
    Transaction tx(db);
    // The full date goes into the yue column, and the audit entry below records the same text.
    sql::exec(db,
              QStringLiteral(
                  "insert into gudingfeiyong (xiangmu, jine, yue, gsid) values (:x, :j, :y, :g)"),
              {{QStringLiteral(":x"), item},
               {QStringLiteral(":j"), money->toString()},
               {QStringLiteral(":y"), dates::toText(day)},
               {QStringLiteral(":g"), d.branch}});
    audit::Entry entry{QStringLiteral("固定费用"), 0, {}, -*money};
    entry.after = {{QStringLiteral("xiangmu"), item}, {QStringLiteral("yue"), dates::toText(day)}};
    audit::record(db, entry);
    tx.commit();
    return Status::success();
}

}  // namespace studio::finance
