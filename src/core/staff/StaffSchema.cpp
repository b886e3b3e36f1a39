// Tables of staff pay (commission schemes, rewards and penalties, the salary sheet)
// and of counter duty.
#include "core/store/Schema.h"
#include "core/store/Sql.h"

namespace studio::schema {
namespace {

QString rewardColumns() {
    return QStringLiteral(R"(
id autoinc
name text(8) 员工姓名
yuanyin text(30) 原因
jine text(10) 金额
qianzi text(8) 经理签字
jdate datetime 日期
gsid text(2) 分店编号
)");
}

QString schemeColumns() {
    return QStringLiteral(R"(
id autoinc
jine text(30) 满以下金额（或员工姓名）
ti text(20) 提成比例
)");
}

}  // namespace

std::vector<Migration> staffMigrations() {
    std::vector<Migration> list;
    list.push_back({QStringLiteral("staff-1-tables"),
                    DatabaseFile::Main,
                    {declare(QStringLiteral("jiangli"), rewardColumns()),
                     declare(QStringLiteral("chufa"), rewardColumns()),
                     declare(QStringLiteral("ticheng1"), schemeColumns()),
                     declare(QStringLiteral("ticheng2"), schemeColumns()),
                     declare(QStringLiteral("gongzi1"), QStringLiteral(R"(
name text(50) 员工姓名
ye1 text(20) 一次业绩
ye2 text(20) 二次业绩
jiangli text(20) 奖励
chufa text(20) 处罚
)")),
                     // The sheet also keeps the period it was computed for, so a new run of the
                     // same period can ask before the entered commissions are thrown away.
                     declare(QStringLiteral("gongzi2"), QStringLiteral(R"(
id autoinc
name text(50) 员工姓名
ye1 text(20) 一次业绩
ye2 text(20) 二次业绩
t1 text(20) 一次提成
t2 text(20) 二次提成
jiangli text(20) 奖励
chufa text(20) 处罚
jiaban text(20) 加班费
kaoqin text(20) 考勤（旷工）
qdate1 datetime 起始时间
qdate2 datetime 结束时间
)")),
                     declare(QStringLiteral("zhigui"), QStringLiteral(R"(
id autoinc
name text(20) 男宾姓名
namev text(20) 女宾姓名
tel text(50) 客人电话
jiehundate datetime 结婚日期
worker text(50) 工作单位
addr text(100) 住址
zixunneirong memo 咨询记录
bijiaoguojijia memo 比较过几家影楼
vic text(10) 签单可能
lianxi bool
menshi text(8) 值柜门市
adate datetime 来店日期
)"))},
                    [](const QSqlDatabase& db) {
                        for (const char* s : {
                                 "CREATE INDEX ix_jiangli_jdate ON jiangli(jdate)",
                                 "CREATE INDEX ix_chufa_jdate ON chufa(jdate)",
                                 "CREATE INDEX ix_zhigui_adate ON zhigui(adate)",
                                 // Goods performance reads a period's added lines by date.
                                 "CREATE INDEX ix_txzengjia3_date1 ON txzengjia3(date1)",
                             })
                            sql::exec(db, QString::fromLatin1(s));
                    }});
    return list;
}

}  // namespace studio::schema
