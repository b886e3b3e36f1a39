// Tables and changes of this area, appended to the data folder's history.
#include "core/store/Schema.h"
#include "core/store/Sql.h"

namespace studio::schema {

std::vector<Migration> catalogueMigrations() {
    std::vector<Migration> list;
    // Goods refer to their category by name and order lines to goods and packages
    // by number, so these must stay unique. Earlier copies of a category name are
    // merged into the first (goods already share the name).
    list.push_back(
        {QStringLiteral("catalogue-1-unique"), DatabaseFile::Main, {}, [](const QSqlDatabase& db) {
             sql::exec(db, QStringLiteral("delete from shangpinlb where id not in "
                                          "(select min(id) from shangpinlb group by name)"));
             sql::exec(
                 db, QStringLiteral("CREATE UNIQUE INDEX ux_shangpinlb_name ON shangpinlb(name)"));
             sql::exec(db,
                       QStringLiteral("CREATE UNIQUE INDEX ux_shangpin_spid ON shangpin(spid)"));
             sql::exec(db,
                       QStringLiteral("CREATE UNIQUE INDEX ux_taoxi_taoxiid ON taoxi(taoxiid)"));
         }});
    return list;
}

}  // namespace studio::schema
