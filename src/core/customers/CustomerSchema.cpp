// The customer searches find orders by numbers, names, phones and dates. Each
// exact search is an index lookup; a contains-search reads a narrow index of its
// column instead of every whole order row.
#include "core/store/Schema.h"
#include "core/store/Sql.h"

namespace studio::schema {

std::vector<Migration> customerMigrations() {
    std::vector<Migration> list;
    list.push_back({QStringLiteral("customers-1-search-indexes"),
                    DatabaseFile::Main,
                    {},
                    [](const QSqlDatabase& db) {
                        for (const char* s : {
                                 "CREATE INDEX ix_dingdan_sgid ON dingdan(sgid)",
                                 "CREATE INDEX ix_dingdan_name ON dingdan(name)",
                                 "CREATE INDEX ix_dingdan_namev ON dingdan(namev)",
                                 "CREATE INDEX ix_dingdan_vpostb ON dingdan(vpostb)",
                                 "CREATE INDEX ix_dingdan_npostb ON dingdan(npostb)",
                                 "CREATE INDEX ix_dingdan_xpskdate ON dingdan(xpskdate)",
                                 "CREATE INDEX ix_dingdan_taoxiid ON dingdan(taoxiid, yuyuedate)",
                                 "CREATE INDEX ix_fuwurenyuan_date2 ON fuwurenyuan(date2)",
                             })
                            sql::exec(db, QString::fromLatin1(s));
                    }});
    return list;
}

}  // namespace studio::schema
