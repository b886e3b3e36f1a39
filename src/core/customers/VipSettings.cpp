/*
 * Reads and writes the VIP conditions kept in the mbmoney table, always working on its lowest-id
 * row. vipSettings returns that row's two values as stored. saveVipSettings trims and checks both
 * values, binds empty ones as NULL and others in Money's text form, then updates the row or
 * inserts one inside a single transaction.
 */
#include "core/customers/VipSettings.h"

#include "core/common/Money.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QSqlQuery>

namespace studio::customers {

VipSettings vipSettings(const QSqlDatabase& db) {
    QSqlQuery q =
        sql::exec(db, QStringLiteral("select mbmoney, jifen from mbmoney order by id limit 1"));
    // An empty table yields default settings with both fields empty, meaning no upgrade and no
    // points.
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

Status saveVipSettings(const QSqlDatabase& db, const VipSettings& settings) {
    const QString threshold = settings.mbmoney.trimmed();
    const QString rate = settings.jifen.trimmed();
    const auto thresholdValue = Money::tryParse(threshold);
    // Zero passes as a threshold while a negative or non-numeric one is refused; an empty
    // threshold skips the check and is later stored as NULL.
    if (!threshold.isEmpty() && (!thresholdValue || thresholdValue->cents() < 0))
        return Status::failure(QStringLiteral("升级为贵宾所消费的金额必须是数字！"));
    const auto rateValue = Money::tryParse(rate);
    // The rate must be strictly above zero because points divide payments by it, so "0" and "-1"
    // are both refused here.
    if (!rate.isEmpty() && (!rateValue || rateValue->cents() <= 0))
        return Status::failure(QStringLiteral("每消费多少元为1分必须是大于0的数字！"));
    const sql::Binds binds{
        {QStringLiteral(":m"), threshold.isEmpty() ? QVariant() : thresholdValue->toString()},
        {QStringLiteral(":j"), rate.isEmpty() ? QVariant() : rateValue->toString()}};
    Transaction tx(db);
    // One row; a studio whose row went missing gets it back.
    const QVariant id =
        sql::scalar(db, QStringLiteral("select id from mbmoney order by id limit 1"));
    if (id.isValid()) {
        sql::Binds withId = binds;
        withId.push_back({QStringLiteral(":id"), id});
        sql::exec(db, QStringLiteral("update mbmoney set mbmoney=:m, jifen=:j where id=:id"),
                  withId);
    } else {
        sql::exec(db, QStringLiteral("insert into mbmoney (mbmoney, jifen) values (:m, :j)"),
                  binds);
    }
    tx.commit();
    return Status::success();
}

}  // namespace studio::customers
