// The customer searches find orders by numbers, names, phones and dates. Each
// exact search is an index lookup; a contains-search reads the trigram index or a
// narrow index of its column instead of every whole order row.
#include "core/customers/CustomerQuery.h"
#include "core/store/Schema.h"
#include "core/store/Sql.h"
#include "core/store/TextSearch.h"

namespace studio::schema {
namespace {

const QString kSurveyColumns = QStringLiteral(R"(
id autoinc
xiangmuid text(10) 项目编号
xiangmu text(50) 项目
cishu int32 次数
)");
const QString kLabelColumns = QStringLiteral(R"(
id autoinc
xiangmuid text(10) 项目编号
xiangmu text(50) 项目
)");

// The survey's answer options as a new studio offers them (the settings window
// renames them), the one survey counter and the five rating words.
void seedCare(const QSqlDatabase& db) {
    const QList<QStringList> options = {
        {QStringLiteral("朋友介绍"), QStringLiteral("路过看到"), QStringLiteral("网络宣传"),
         QStringLiteral("报纸杂志"), QStringLiteral("婚纱展会"), QStringLiteral("其他原因")},
        {QStringLiteral("没有比较"), QStringLiteral("影楼一"), QStringLiteral("影楼二"),
         QStringLiteral("影楼三"), QStringLiteral("影楼四"), QStringLiteral("影楼五"),
         QStringLiteral("影楼六"), QStringLiteral("影楼七"), QStringLiteral("影楼八"),
         QStringLiteral("影楼九"), QStringLiteral("影楼十"), QStringLiteral("其他影楼")},
        {QStringLiteral("价格合理"), QStringLiteral("样片满意"), QStringLiteral("服务周到"),
         QStringLiteral("朋友推荐"), QStringLiteral("品牌信誉")},
        {QStringLiteral("很好"), QStringLiteral("好"), QStringLiteral("一般"), QStringLiteral("差"),
         QStringLiteral("很差")},
    };
    for (int q = 0; q < options.size(); ++q) {
        for (int i = 0; i < options[q].size(); ++i) {
            const sql::Binds binds{{QStringLiteral(":id"), QString::number(i + 1)},
                                   {QStringLiteral(":x"), options[q][i]}};
            sql::exec(
                db,
                QStringLiteral("insert into dc%1 (xiangmuid, xiangmu, cishu) values (:id, :x, 0)")
                    .arg(q + 1),
                binds);
            sql::exec(db,
                      QStringLiteral("insert into dcfenlei%1 (xiangmuid, xiangmu) values (:id, :x)")
                          .arg(q + 1),
                      binds);
        }
    }
    sql::exec(db, QStringLiteral("insert into rc (renci) values (0)"));
    const std::pair<const char16_t*, const char*> scores[] = {{u"很满意", "100"},
                                                              {u"满意", "70"},
                                                              {u"一般", "40"},
                                                              {u"不满意", "10"},
                                                              {u"很不满意", "-20"}};
    for (const auto& [word, score] : scores)
        sql::exec(db, QStringLiteral("insert into manyidufenshu (xiangmu, fenshu) values (:x, :f)"),
                  {{QStringLiteral(":x"), QString::fromUtf16(word)},
                   {QStringLiteral(":f"), QString::fromLatin1(score)}});
}

}  // namespace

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
    // trigram index of the searched texts instead of reading every order.
    list.push_back({QStringLiteral("customers-2-trigram-search"),
                    DatabaseFile::Main,
                    {},
                    [](const QSqlDatabase& db) {
                        store::createTrigramIndex(db, customers::orderTextIndex());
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
    // Customer care: rebate goods of VIP cards, the store-visit survey's counters and
    // labels, satisfaction ratings and their scores, shooting-wish questions.
    list.push_back({QStringLiteral("customers-4-care"),
                    DatabaseFile::Main,
                    {declare(QStringLiteral("fanli"), QStringLiteral(R"(
id autoinc
taoxiid text(20) 套系编号
zspid3 text(20) 商品编号
kehuname text(50) 商品名称
shuliang text(10) 数量
jiage text(12) 单价
ren text(10) 服务人员
date1 datetime 日期
pdf bool
qjf bool
dayin bool
mianji text(20)
member text(50) 会员卡号
)")),
                     declare(QStringLiteral("dc1"), kSurveyColumns),
                     declare(QStringLiteral("dc2"), kSurveyColumns),
                     declare(QStringLiteral("dc3"), kSurveyColumns),
                     declare(QStringLiteral("dc4"), kSurveyColumns),
                     declare(QStringLiteral("dcfenlei1"), kLabelColumns),
                     declare(QStringLiteral("dcfenlei2"), kLabelColumns),
                     declare(QStringLiteral("dcfenlei3"), kLabelColumns),
                     declare(QStringLiteral("dcfenlei4"), kLabelColumns),
                     declare(QStringLiteral("rc"), QStringLiteral(R"(
id autoinc
renci int32 参加调查的人数
)")),
                     declare(QStringLiteral("manyidu"), QStringLiteral(R"(
id autoinc
kehuid text(20) 客户编号
sheyingshi text(10) 摄影师
huazhuangshi text(10) 化妆师
zaoxingshi text(10) 摄影助理
menshi text(10) 门市
st1 text(10) 摄影师分数
ht1 text(10) 化妆师分数
zt1 text(10) 摄影助理分数
mt1 text(10) 门市分数
zh text(10) 综合评定分数
date2 datetime 调查日期
beizhu memo 客户的意见和建议
)")),
                     declare(QStringLiteral("manyidufenshu"), QStringLiteral(R"(
id autoinc
xiangmu text(10) 客户评定
fenshu text(10) 对应分数
)")),
                     declare(QStringLiteral("kehuxiuqiu"), QStringLiteral(R"(
xqid text(10) 编号
xiuqiu text(100) 问题
)")),
                     declare(QStringLiteral("kehuxuqiudaan"), QStringLiteral(R"(
id autoinc
xqid text(10) 需求编号
daan text(100) 需求答案
)"))},
                    [](const QSqlDatabase& db) {
                        for (const char* s : {
                                 "CREATE INDEX ix_fanli_member ON fanli(member)",
                                 "CREATE INDEX ix_manyidu_kehuid ON manyidu(kehuid)",
                                 "CREATE INDEX ix_manyidu_date2 ON manyidu(date2)",
                                 "CREATE UNIQUE INDEX ux_kehuxiuqiu_xqid ON kehuxiuqiu(xqid)",
                                 "CREATE INDEX ix_kehuxuqiudaan_xqid ON kehuxuqiudaan(xqid)",
                                 // The points of a card sum its payments; this keeps that sum to
                                 // the card's own rows.
                                 "CREATE INDEX ix_sk_member_bukuan ON sk(member, bukuan)",
                             })
                            sql::exec(db, QString::fromLatin1(s));
                        seedCare(db);
                    }});
    list.push_back({QStringLiteral("customers-5-member-photos"),
                    DatabaseFile::Picture,
                    {declare(QStringLiteral("pic"), QStringLiteral(R"(
id autoinc
member text(50) 会员卡号
pic blob 照片
)"))},
                    [](const QSqlDatabase& db) {
                        sql::exec(db, QStringLiteral("CREATE INDEX ix_pic_member ON pic(member)"));
                    }});
    // The whole customer list reads its numbers in order from this narrow index
    // instead of walking every order row.
    list.push_back(
        {QStringLiteral("customers-6-number-index"),
         DatabaseFile::Main,
         {},
         [](const QSqlDatabase& db) {
             sql::exec(db, QStringLiteral("CREATE INDEX ix_dingdan_kehuid ON dingdan(kehuid)"));
         }});
    return list;
}

}  // namespace studio::schema
