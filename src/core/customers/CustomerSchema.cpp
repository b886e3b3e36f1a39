// The customer searches find orders by numbers, names, phones and dates. Each
// exact search is an index lookup; a contains-search reads the trigram index or a
// narrow index of its column instead of every whole order row.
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
    // Contains-searches of three characters or more find their candidates in a
    // trigram index of the searched texts instead of reading every order; the
    // index takes its texts from dingdan itself (so a rebuild can always redo it)
    // and follows every write through plain-SQL triggers, whatever program writes.
    list.push_back(
        {QStringLiteral("customers-2-trigram-search"),
         DatabaseFile::Main,
         {},
         [](const QSqlDatabase& db) {
             for (const char* s : {
                      "CREATE VIRTUAL TABLE dingdan_search USING fts5(name, namev, sgid, member, "
                      "content='dingdan', content_rowid='kehuid', tokenize='trigram', "
                      "columnsize=0)",
                      "CREATE TRIGGER tr_dingdan_search_insert AFTER INSERT ON dingdan BEGIN "
                      "INSERT INTO dingdan_search (rowid, name, namev, sgid, member) "
                      "VALUES (new.kehuid, new.name, new.namev, new.sgid, new.member); END",
                      "CREATE TRIGGER tr_dingdan_search_delete AFTER DELETE ON dingdan BEGIN "
                      "INSERT INTO dingdan_search (dingdan_search, rowid, name, namev, sgid, "
                      "member) VALUES ('delete', old.kehuid, old.name, old.namev, old.sgid, "
                      "old.member); END",
                      "CREATE TRIGGER tr_dingdan_search_update AFTER UPDATE OF kehuid, name, "
                      "namev, sgid, member ON dingdan BEGIN "
                      "INSERT INTO dingdan_search (dingdan_search, rowid, name, namev, sgid, "
                      "member) VALUES ('delete', old.kehuid, old.name, old.namev, old.sgid, "
                      "old.member); "
                      "INSERT INTO dingdan_search (rowid, name, namev, sgid, member) "
                      "VALUES (new.kehuid, new.name, new.namev, new.sgid, new.member); END",
                      "INSERT INTO dingdan_search (dingdan_search) VALUES ('rebuild')",
                  })
                 sql::exec(db, QString::fromLatin1(s));
         }});
    // The arrears list and its total read the booking date and the arrears of a
    // period from one index, never the order rows.
    list.push_back({QStringLiteral("customers-3-arrears-index"),
                    DatabaseFile::Main,
                    {},
                    [](const QSqlDatabase& db) {
                        sql::exec(db, QStringLiteral("CREATE INDEX ix_dingdan_yuyuedate_qiankuan "
                                                     "ON dingdan(yuyuedate, qiankuan)"));
                    }});
    return list;
}

}  // namespace studio::schema
