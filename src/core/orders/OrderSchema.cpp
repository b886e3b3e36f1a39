// Tables the order windows need beside the shared ones: VIP members and the VIP
// threshold (kept here until the VIP windows add their own), customer origins.
#include "core/orders/OrderVersion.h"
#include "core/store/Engine.h"
#include "core/store/Schema.h"
#include "core/store/Sql.h"

namespace studio::schema {

std::vector<Migration> orderMigrations() {
    std::vector<Migration> list;
    list.push_back(
        {QStringLiteral("orders-1-members"),
         DatabaseFile::Main,
         {declare(QStringLiteral("member"), QStringLiteral(R"(
id autoinc
kehuid text(20) 客户编号
member text(50) 会员卡号
shenfenzheng text(20) 身份证号
name text(10) 男宾姓名
namev text(10) 女宾姓名
tel text(15) 男宾电话
addr text(50) 男宾地址
npostb text(11) 男宾手机
nwork text(50) 男宾工作单位
jiehundate datetime 结婚日期
vaddr text(50) 女宾地址
vwork text(50) 女宾工作单位
keyuandi text(20) 客源地
vbir datetime 女宾生日
vtel text(50) 女宾电话
vpostb text(11) 女宾手机
)")),
          declare(QStringLiteral("mbmoney"), QStringLiteral(R"(
id autoinc
mbmoney text(12) 升级为贵宾所消费的金额
jifen text(12) 每消费多少元为1分
)")),
          declare(QStringLiteral("keyuandi"), QStringLiteral(R"(
id autoinc
keyuandi text(20) 客源地
)"))},
         [](const QSqlDatabase& db) {
             sql::exec(db, QStringLiteral("CREATE INDEX ix_member_member ON member(member)"));
             // One threshold row, empty: no booking is upgraded until one is set.
             sql::exec(db,
                       QStringLiteral("insert into mbmoney (mbmoney, jifen) values (null, null)"));
         }});
    // The photographer's sales per order, written by the selection payment and the
    // shooting service staff.
    list.push_back(
        {QStringLiteral("orders-2-photographer-sales"),
         DatabaseFile::Main,
         {declare(QStringLiteral("sheyingshiyeji"), QStringLiteral(R"(
id autoinc
kehuid text(20) 客户编号
sheyingshi text(50) 摄影师
goumai text(10) 摄影师卖片张数
taoxizs text(10) 套系赠送张数
taoxiws text(10) 套系外赠送张数
date1 datetime 选片时间
)"))},
         [](const QSqlDatabase& db) {
             sql::exec(db, QStringLiteral(
                               "CREATE INDEX ix_sheyingshiyeji_kehuid ON sheyingshiyeji(kehuid)"));
             sql::exec(db, QStringLiteral(
                               "CREATE INDEX ix_sheyingshiyeji_date1 ON sheyingshiyeji(date1)"));
         }});
    list.push_back(
        {QStringLiteral("orders-3-shoot-and-cancellation"),
         DatabaseFile::Main,
         {declare(QStringLiteral("maopian"), QStringLiteral(R"(
id autoinc
kehuid text(20) 客户编号
pszs text(10) 拍照张数
)")),
          declare(QStringLiteral("tdyuanyin"), QStringLiteral(R"(
id autoinc
tdyuanyin text(50) 退单原因
)")),
          declare(QStringLiteral("tdyuanyintongji"), QStringLiteral(R"(
id autoinc
kehuid text(20) 客户编号
name text(10) 男宾姓名
namev text(10) 女宾姓名
tdyuanyin text(10) 退单原因
date1 datetime 退单日期
)"))},
         [](const QSqlDatabase& db) {
             sql::exec(db, QStringLiteral("CREATE INDEX ix_maopian_kehuid ON maopian(kehuid)"));
             sql::exec(db, QStringLiteral(
                               "CREATE INDEX ix_tdyuanyintongji_date1 ON tdyuanyintongji(date1)"));
         }});
    // Open orders are a small part of a studio's history; lists of them (overdue
    // pickups) start from this index instead of scanning every date.
    list.push_back(
        {QStringLiteral("orders-4-open-orders-index"),
         DatabaseFile::Main,
         {},
         [](const QSqlDatabase& db) {
             sql::exec(
                 db, QStringLiteral("CREATE INDEX ix_dingdan_open ON dingdan(qjend, qujiandate)"));
         }});
    // Every order carries a change counter. Triggers raise it in the same transaction
    // as any write to the order row or its goods lines, so a window can tell whether
    // the order it loaded is still the stored one, across windows and processes.
    // Plain SQL only, so the standard sqlite3 shell can still write these tables.
    list.push_back(
        {QStringLiteral("orders-5-order-versions"),
         DatabaseFile::Main,
         {},
         [](const QSqlDatabase& db) {
             sql::exec(db,
                       QStringLiteral(
                           "ALTER TABLE dingdan ADD COLUMN version INTEGER NOT NULL DEFAULT 0"));
             orders::createOrderVersionTrigger(db);
             const struct {
                 const char* table;
                 const char* key;
             } lineTables[] = {
                 {"txzengjia1", "kehuid1"}, {"txzengjia2", "kehuid2"}, {"txzengjia3", "kehuid3"}};
             for (const auto& t : lineTables) {
                 const QString table = QString::fromLatin1(t.table);
                 const QString key = QString::fromLatin1(t.key);
                 const QString raise = QStringLiteral(
                     "UPDATE dingdan SET version = version + 1 WHERE kehuid = cast(%1.%2 as "
                     "integer);");
                 store::createTrigger(db, QStringLiteral("tr_%1_version_insert").arg(table),
                                      QStringLiteral("INSERT"), table, {},
                                      raise.arg(QStringLiteral("new"), key));
                 store::createTrigger(db, QStringLiteral("tr_%1_version_delete").arg(table),
                                      QStringLiteral("DELETE"), table, {},
                                      raise.arg(QStringLiteral("old"), key));
                 // A line moved to another order raises both orders.
                 store::createTrigger(db, QStringLiteral("tr_%1_version_update").arg(table),
                                      QStringLiteral("UPDATE"), table, {},
                                      raise.arg(QStringLiteral("new"), key) + u' ' +
                                          QStringLiteral("UPDATE dingdan SET version = version + 1 "
                                                         "WHERE kehuid = cast(old.%1 as integer) "
                                                         "AND old.%1 IS NOT new.%1;")
                                              .arg(key));
             }
         }});
    // A card holds one unfinished order: the store enforces it too, beside the booking's
    // own check. A studio whose data already breaks the rule keeps working; the index
    // comes as soon as the duplicates are settled (see orders::ensureOneOpenOrderPerCard).
    list.push_back({QStringLiteral("orders-6-one-open-order-per-card"),
                    DatabaseFile::Main,
                    {},
                    [](const QSqlDatabase& db) { orders::ensureOneOpenOrderPerCard(db); }});
    // The daily reminder counts birthdays and anniversaries by month and day across
    // every year; these indexes hold that key, so the count reads only today's rows.
    list.push_back(
        {QStringLiteral("orders-7-birthday-indexes"),
         DatabaseFile::Main,
         {},
         [](const QSqlDatabase& db) {
             sql::exec(db, QStringLiteral(
                               "CREATE INDEX ix_dingdan_vbir_md ON dingdan(substr(vbir, 6, 5))"));
             sql::exec(db, QStringLiteral("CREATE INDEX ix_dingdan_jiehundate_md ON "
                                          "dingdan(substr(jiehundate, 6, 5))"));
             sql::exec(db, QStringLiteral("CREATE INDEX ix_renyuan_shengri_md ON "
                                          "renyuan(substr(shengri, 6, 5))"));
         }});
    return list;
}

}  // namespace studio::schema
