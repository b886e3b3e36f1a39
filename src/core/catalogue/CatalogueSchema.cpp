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
    // A package may hold any catalogue goods: its goods numbers are as wide as the
    // catalogue's (text(50)), not text(15).
    {
        const Table first = declare(QStringLiteral("taoxishangpin1"), QStringLiteral(R"(
taoxiid text(3) 套系编号
spid1 text(50) 商品编号
shuliang text(15) 数量
)"));
        const Table second = declare(QStringLiteral("taoxishangpin2"), QStringLiteral(R"(
taoxiid text(3) 套系编号
spid2 text(50) 商品编号
shuliang text(15) 数量
)"));
        list.push_back({QStringLiteral("catalogue-2-package-goods-width"),
                        DatabaseFile::Main,
                        {first, second},
                        [first, second](const QSqlDatabase& db) {
                            rebuildTable(db, first);
                            rebuildTable(db, second);
                        }});
    }
    return list;
}

}  // namespace studio::schema
