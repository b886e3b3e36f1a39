// Tables and changes of this area, appended to the data folder's history.
#include "core/store/Schema.h"
#include "core/store/Sql.h"

namespace studio::schema {

std::vector<Migration> accessMigrations() {
    std::vector<Migration> list;
    // Every rights check finds its operator by number and the login by name, so
    // neither may ever match two rows.
    list.push_back(
        {QStringLiteral("access-1-unique-operators"),
         DatabaseFile::Main,
         {},
         [](const QSqlDatabase& db) {
             sql::exec(db, QStringLiteral("CREATE UNIQUE INDEX ux_czydmb_czybh ON czydmb(czybh)"));
             sql::exec(db, QStringLiteral("CREATE UNIQUE INDEX ux_czydmb_czyxm ON czydmb(czyxm)"));
         }});
    return list;
}

}  // namespace studio::schema
