// Stock figures are derived from every goods line an order ever had. Summing that
// history for each goods list grows with the studio's years, so the sums are kept
// per goods item by triggers, in the same transaction as the lines themselves;
// the figure stays derived, never typed or stored by a window.
#include "core/store/Engine.h"
#include "core/store/PlainSql.h"
#include "core/store/Schema.h"
#include "core/store/Sql.h"

#include <functional>
#include <utility>

namespace studio::schema {
namespace {

// centsOf writes the SQL that reads a quantity text as whole hundredths.
void createUsageTriggers(const QSqlDatabase& db, const QString& table, const QString& spid,
                         const std::function<QString(const QString&)>& centsOf) {
    // Makes sure the line's goods number has a goods_usage row (insert or ignore, since spid is
    // the key). It then adds the quantity in hundredths to produced when houqi = 1 and to pending
    // when pdf = 0; one line can count in both. Example: shuliang "2" with houqi 1 and pdf 0 adds
    // 200 to each sum.
    const QString add = QStringLiteral(
                            "insert or ignore into goods_usage (spid) values (new.%1); "
                            "update goods_usage set produced = produced + case when new.houqi = 1 "
                            "then %2 else 0 end, "
                            "pending = pending + case when new.pdf = 0 then %2 "
                            "else 0 end where spid = new.%1;")
                            .arg(spid, centsOf(QStringLiteral("new.shuliang")));
    // Subtracts exactly what add contributed for the same column values, so inserting a line and
    // then deleting it leaves both sums where they were.
    const QString remove = QStringLiteral(
                               "update goods_usage set produced = produced - case when old.houqi = "
                               "1 then %2 else 0 end, "
                               "pending = pending - case when old.pdf = 0 then %2 "
                               "else 0 end where spid = old.%1;")
                               .arg(spid, centsOf(QStringLiteral("old.shuliang")));
    // Each trigger fires only for a non-null goods number, matching the initial fill, which skips
    // lines without one.
    store::createTrigger(db, QStringLiteral("tr_%1_usage_insert").arg(table),
                         QStringLiteral("INSERT"), table,
                         QStringLiteral("new.%1 IS NOT NULL").arg(spid), add);
    store::createTrigger(db, QStringLiteral("tr_%1_usage_delete").arg(table),
                         QStringLiteral("DELETE"), table,
                         QStringLiteral("old.%1 IS NOT NULL").arg(spid), remove);
    // An update of the goods number, quantity, houqi or pdf is handled as removing the old values
    // and adding the new ones, through two triggers. This also moves a quantity from one goods
    // item to another when the number changes. The sums are plain additions and subtractions, so
    // the result does not depend on which of the two fires first. Updates of other columns fire
    // neither.
    store::createTrigger(db, QStringLiteral("tr_%1_usage_update_old").arg(table),
                         QStringLiteral("UPDATE OF %1, shuliang, houqi, pdf").arg(spid), table,
                         QStringLiteral("old.%1 IS NOT NULL").arg(spid), remove);
    store::createTrigger(db, QStringLiteral("tr_%1_usage_update_new").arg(table),
                         QStringLiteral("UPDATE OF %1, shuliang, houqi, pdf").arg(spid), table,
                         QStringLiteral("new.%1 IS NOT NULL").arg(spid), add);
}

// Builds the same four names createUsageTriggers gives a table, so every usage trigger on that
// table is dropped.
void dropUsageTriggers(const QSqlDatabase& db, const QString& table) {
    for (const char* when : {"insert", "delete", "update_old", "update_new"})
        store::dropTrigger(db, QStringLiteral("tr_%1_usage_%2").arg(table, QLatin1String(when)),
                           table);
}

// Wraps the operand in the program's cents() SQL function, the same reading kSelect uses for sl.
QString programCents(const QString& operand) {
    return QStringLiteral("cents(%1)").arg(operand);
}

}  // namespace

std::vector<Migration> stockMigrations() {
    std::vector<Migration> list;
    list.push_back(
        {QStringLiteral("stock-1-usage"), DatabaseFile::Main, {}, [](const QSqlDatabase& db) {
             // One row per goods number; both sums are hundredths and start at 0.
             sql::exec(
                 db,
                 QStringLiteral(
                     "CREATE TABLE goods_usage (spid TEXT NOT NULL PRIMARY KEY, "
                     "produced INTEGER NOT NULL DEFAULT 0, pending INTEGER NOT NULL DEFAULT 0)"));
             // The initial fill sums every existing line of both tables with the same houqi and
             // pdf rules as the triggers, so the stored sums match the history when the triggers
             // take over. Goods numbers without lines get no row, and kSelect's coalesce reads
             // them as 0.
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
                           "where zspid3 is not null) as lines group by spid"));
             // Both line tables feed the same goods_usage sums: txzengjia1 through zspid1 and
             // txzengjia3 through zspid3.
             createUsageTriggers(db, QStringLiteral("txzengjia1"), QStringLiteral("zspid1"),
                                 programCents);
             createUsageTriggers(db, QStringLiteral("txzengjia3"), QStringLiteral("zspid3"),
                                 programCents);
         }});
    // The same sums in plain SQL: the goods lines stay writable by tools that do not
    // have the program's cents() (the sqlite3 shell, a repair, an export).
    list.push_back({QStringLiteral("stock-2-plain-sql-triggers"),
                    DatabaseFile::Main,
                    {},
                    [](const QSqlDatabase& db) {
                        // Only the triggers change here: each table's four triggers are dropped,
                        // because their names are reused, and made again with sql::plainCents in
                        // place of cents(). The sums already stored in goods_usage are left as
                        // they are.
                        for (const auto& [table, spid] :
                             {std::pair{QStringLiteral("txzengjia1"), QStringLiteral("zspid1")},
                              std::pair{QStringLiteral("txzengjia3"), QStringLiteral("zspid3")}}) {
                            dropUsageTriggers(db, table);
                            // db is captured by reference; the lambda is called only inside
                            // createUsageTriggers during this step.
                            createUsageTriggers(db, table, spid, [&db](const QString& operand) {
                                return sql::plainCents(db, operand);
                            });
                        }
                    }});
    return list;
}

}  // namespace studio::schema
