// Stock figures are derived from every goods line an order ever had. Summing that
// history for each goods list grows with the studio's years, so the sums are kept
// per goods item by triggers, in the same transaction as the lines themselves;
// the figure stays derived, never typed or stored by a window.
#include "core/store/Schema.h"
#include "core/store/Sql.h"

namespace studio::schema {
namespace {

void createUsageTriggers(const QSqlDatabase& db, const QString& table, const QString& spid) {
    const QString add = QStringLiteral(
                            "insert or ignore into goods_usage (spid) values (new.%1); "
                            "update goods_usage set produced = produced + case when new.houqi = 1 "
                            "then cents(new.shuliang) else 0 end, "
                            "pending = pending + case when new.pdf = 0 then cents(new.shuliang) "
                            "else 0 end where spid = new.%1;")
                            .arg(spid);
    const QString remove = QStringLiteral(
                               "update goods_usage set produced = produced - case when old.houqi = "
                               "1 then cents(old.shuliang) else 0 end, "
                               "pending = pending - case when old.pdf = 0 then cents(old.shuliang) "
                               "else 0 end where spid = old.%1;")
                               .arg(spid);
    sql::exec(db, QStringLiteral("CREATE TRIGGER tr_%1_usage_insert AFTER INSERT ON %1 WHEN new.%2 "
                                 "IS NOT NULL BEGIN %3 END")
                      .arg(table, spid, add));
    sql::exec(db, QStringLiteral("CREATE TRIGGER tr_%1_usage_delete AFTER DELETE ON %1 WHEN old.%2 "
                                 "IS NOT NULL BEGIN %3 END")
                      .arg(table, spid, remove));
    sql::exec(
        db,
        QStringLiteral(
            "CREATE TRIGGER tr_%1_usage_update_old AFTER UPDATE OF %2, shuliang, houqi, pdf ON %1 "
            "WHEN old.%2 IS NOT NULL BEGIN %3 END")
            .arg(table, spid, remove));
    sql::exec(
        db,
        QStringLiteral(
            "CREATE TRIGGER tr_%1_usage_update_new AFTER UPDATE OF %2, shuliang, houqi, pdf ON %1 "
            "WHEN new.%2 IS NOT NULL BEGIN %3 END")
            .arg(table, spid, add));
}

}  // namespace

std::vector<Migration> stockMigrations() {
    std::vector<Migration> list;
    list.push_back(
        {QStringLiteral("stock-1-usage"), DatabaseFile::Main, {}, [](const QSqlDatabase& db) {
             sql::exec(
                 db,
                 QStringLiteral(
                     "CREATE TABLE goods_usage (spid TEXT NOT NULL PRIMARY KEY, "
                     "produced INTEGER NOT NULL DEFAULT 0, pending INTEGER NOT NULL DEFAULT 0)"));
             sql::exec(db,
                       QStringLiteral(
                           "insert into goods_usage (spid, produced, pending) select spid, sum(p), "
                           "sum(q) from ("
                           "select zspid1 as spid, case when houqi = 1 then cents(shuliang) else 0 "
                           "end as p, "
                           "case when pdf = 0 then cents(shuliang) else 0 end as q from txzengjia1 "
                           "where zspid1 is not null union all "
                           "select zspid3, case when houqi = 1 then cents(shuliang) else 0 end, "
                           "case when pdf = 0 then cents(shuliang) else 0 end from txzengjia3 "
                           "where zspid3 is not null) group by spid"));
             createUsageTriggers(db, QStringLiteral("txzengjia1"), QStringLiteral("zspid1"));
             createUsageTriggers(db, QStringLiteral("txzengjia3"), QStringLiteral("zspid3"));
         }});
    return list;
}

}  // namespace studio::schema
