// Tables of single-item business, cash expenses and operating costs.
#include "core/store/Schema.h"
#include "core/store/Sql.h"

namespace studio::schema {

std::vector<Migration> financeMigrations() {
    std::vector<Migration> list;
    list.push_back(
        {QStringLiteral("finance-1-tables"),
         DatabaseFile::Main,
         {declare(QStringLiteral("liuwai"), QStringLiteral(R"(
id autoinc
kehuid text(50) 客户编号
name text(8) 客户姓名
tel text 客户电话
addr text(30) 会员卡号
sk text(10) 定金收款
skdate datetime 定金收款时间
qjdate datetime 取件日期
sk2 text(10) 取件收款
sk2date datetime 取件收款时间
qiankuan text(10) 客户欠款
qjf bool
ren text(8) 门市人员
beizhu memo 备注
)")),
          declare(QStringLiteral("zhichu"), QStringLiteral(R"(
id autoinc
yuanyin text(40) 支出原因
jine text(10) 支出金额
zdate datetime 支出日期
zhikuanren text(8) 支款人
jingliqianzi text(8) 经理
gsid text(2) 分店编号
)")),
          declare(QStringLiteral("gudingfeiyongxiangmu"), QStringLiteral(R"(
id autoinc
xiangmu text(50) 费用项目
)")),
          declare(QStringLiteral("gudingfeiyong"), QStringLiteral(R"(
id autoinc
xiangmu text(50) 费用项目
jine text(10) 金额
yue datetime 日期
gsid text(2) 分店编号
)"))},
         [](const QSqlDatabase& db) {
             for (const char* s : {
                      "CREATE INDEX ix_liuwai_kehuid ON liuwai(kehuid)",
                      "CREATE INDEX ix_liuwai_name ON liuwai(name)",
                      "CREATE INDEX ix_liuwai_skdate ON liuwai(skdate)",
                      "CREATE INDEX ix_liuwai_open ON liuwai(qjf, qjdate)",
                      "CREATE INDEX ix_zhichu_zdate ON zhichu(zdate)",
                      "CREATE INDEX ix_gudingfeiyong_yue ON gudingfeiyong(yue)",
                      // The reports read a period's payments by day, branch and class
                      // and sum their amounts: all of it from the index, none from the
                      // table, however many years the journal holds.
                      "CREATE INDEX ix_sk_report ON sk(bukuandate, gsid, yeji, ren, bukuan)",
                  })
                 sql::exec(db, QString::fromLatin1(s));
         }});
    return list;
}

}  // namespace studio::schema
