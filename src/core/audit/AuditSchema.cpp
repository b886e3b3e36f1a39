// The audit trail's table and the right that opens its window.
#include "core/access/Operators.h"
#include "core/store/Schema.h"
#include "core/store/Sql.h"

namespace studio::schema {

// Returns the audit migrations. The one here is keyed audit-1-trail and applied to the main
// database file. It declares the trail table, adds the caozuorizhi right to czydmb, then runs its
// function to create indexes and grant the right to the super user.
std::vector<Migration> auditMigrations() {
    std::vector<Migration> list;
    list.push_back(
        {QStringLiteral("audit-1-trail"),
         DatabaseFile::Main,
         {declare(QStringLiteral("audit_trail"), QStringLiteral(R"(
id autoinc
shijian datetime 时间
czybh text(10) 操作员编号
czyname text(20) 操作员
action text(20) 操作
kehuid int32 定单编号
member text(50) 会员卡号
amount text(14) 金额
before memo 改动前
after memo 改动后
hash text(64) 校验
)")),
          declare(QStringLiteral("czydmb"), QStringLiteral("caozuorizhi bool"))},
         [](const QSqlDatabase& db) {
             // The czybh and shijian pair lets operators() find an operator's newest row by
             // walking the index. The action index serves the distinct-value walk in actions().
             for (const char* s : {
                      "CREATE INDEX ix_audit_trail_shijian ON audit_trail(shijian)",
                      "CREATE INDEX ix_audit_trail_member ON audit_trail(member, shijian)",
                      "CREATE INDEX ix_audit_trail_kehuid ON audit_trail(kehuid)",
                      "CREATE INDEX ix_audit_trail_czybh ON audit_trail(czybh, shijian)",
                      "CREATE INDEX ix_audit_trail_action ON audit_trail(action, shijian)",
                  })
                 sql::exec(db, QString::fromLatin1(s));
             // The super user holds every right, this new one too.
             sql::exec(db, QStringLiteral("update czydmb set caozuorizhi=1 where czybh=:super"),
                       {{QStringLiteral(":super"), access::superUserNumber()}});
         }});
    // The list holds one migration, with its name, file, declarations and follow-up function in
    // that order.
    return list;
}

}  // namespace studio::schema
