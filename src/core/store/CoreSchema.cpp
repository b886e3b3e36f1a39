// The shared tables of the studio's data: orders and their money, goods lines,
// service staff and production steps, company settings, staff, operators and the
// catalogue.
#include "core/access/RightColumns.h"
#include "core/store/Engine.h"
#include "core/store/Schema.h"
#include "core/store/Sql.h"

namespace studio::schema {
namespace {

// Columns of an order; the cancelled-orders table mirrors them.
const char* const kOrderColumns = R"(
member text(50) 会员卡号
sgid text(20) 手工编号
gsid text(2) 分店编号
name text(10) 男宾姓名
namev text(10) 女宾姓名
tel text(15) 男宾电话
npostb text(11) 男宾手机
vtel text(50) 女宾电话
vpostb text(11) 女宾手机
addr text(50) 男宾地址
vaddr text(50) 女宾地址
nwork text(50) 男宾工作单位
vwork text(50) 女宾工作单位
nbir datetime 男宾生日
vbir datetime 女宾生日
jiehundate datetime 结婚日期
keyuandi text(20) 客源地
tuijianren text(15) 推荐人
yuyuedate datetime 预约日期
paizhaodate datetime 拍照日期
xunpiandate datetime 选片日期
qujiandate datetime 取件日期
taoxiid text(3) 套系编号
taoxiname text(10) 套系名称
jiage text(15) 套系价格
zengsongzhangshu text(5) 套系张数
paizhaozhangshu text(5) 拍照张数
xuanpianzhangshu text(5) 选片张数
dzjine text(12) 打折金额
dingjin text(12) 预约收款
pzsk text(12) 拍照收款
xpsk text(12) 选片收款
qjsk text(12) 取件收款
xuanpiandazhe text(12) 选片打折
qiankuan text(10) 欠款
yyskdate datetime 预约收款日期
pzskdate datetime 拍照收款日期
xpskdate datetime 选片收款日期
qjskdate datetime 取件收款日期
fuzeren text(8) 制单人
bumen text(12) 部门
pzskr text(50) 拍照收款人
er text(8) 二次制单
yyskr text(8) 预约收款人
shoukuanren text(8) 收款人
qujianfuzeren text(8) 取件负责人
shenheren text(8) 审核人
liuchengbeizhu memo 流程备注
shenhebeizhu memo 审核备注
yyend bool
fuwurenyuanend bool
xpend bool
qjend bool
pzend bool
drend bool
aend bool
xinniangzhuang bool
)";

// Goods lines copy the catalogue's goods number and name, so they are as wide as
// the catalogue's columns: any goods item can be sold, given or replaced.
std::vector<Table> orderTables() {
    std::vector<Table> t;
    // Each line of the text gives a column name and a type, most followed by a Chinese label. The
    // key line is put first so kehuid leads the columns. kOrderColumns is read as UTF-8, the
    // encoding its labels are written in.
    t.push_back(declare(QStringLiteral("dingdan"), QStringLiteral("kehuid autoinc 客户编号\n") +
                                                       QString::fromUtf8(kOrderColumns)));
    // Payments. Here the amount bukuan is text(50), while the bukuan table below stores its amount
    // as double. copyToServer's checksum runs cents() over every non-blob column of either kind.
    t.push_back(declare(QStringLiteral("sk"), QStringLiteral(R"(
id autoinc
kehuid text(20) 客户编号
member text(50) 会员卡号
kehuname text(10) 男宾姓名
kehuname1 text(10) 女宾姓名
xiangmu text(20) 收款项目
bukuan text(50) 金额
bukuandate datetime 收款日期
ren text(8) 收款人
yeji text(2) 业绩类别
yipai bool
gsid text(2) 分店编号
)")));
    t.push_back(declare(QStringLiteral("bukuan"), QStringLiteral(R"(
id autoinc
kehuid text(20) 客户编号
kehuname text(10) 男宾姓名
kehuname1 text(10) 女宾姓名
xiangmu text(80) 补款项目
bukuan double 补款金额
bukuandate datetime 补款日期
qujiandate datetime 取件日期
addr text(50) 地址
tel text(20) 电话
)")));
    // Goods lines come as three tables, each with its own numbered order and goods columns
    // (kehuid1/zspid1, kehuid2/zspid2, kehuid3/zspid3). createOrderIndexes names these columns, so
    // renaming one means changing its index too.
    t.push_back(declare(QStringLiteral("txzengjia1"), QStringLiteral(R"(
id autoinc
kehuid1 text(50) 客户编号
zspid1 text(50) 商品编号
kehuname text(50) 商品名称
shuliang text(15) 数量
taoxiid text(3) 套系编号
member text(50) 会员卡号
date1 datetime 日期
pdf bool
qjf bool
mianji text(20) 面积
houqi bool
houqidate datetime 制作完成日期
houqiren text(8) 后期负责人
)")));
    t.push_back(declare(QStringLiteral("txzengjia2"), QStringLiteral(R"(
id autoinc
kehuid2 text(50) 客户编号
zspid2 text(50) 商品编号
kehuname text(50) 商品名称
shuliang text(3) 数量
jiage text 单价
taoxiid text(3) 套系编号
qjf bool
mianji text(20) 面积
houqi bool
houqidate datetime 制作完成日期
houqiren text(8) 后期负责人
)")));
    t.push_back(declare(QStringLiteral("txzengjia3"), QStringLiteral(R"(
id autoinc
kehuid3 text(50) 客户编号
zspid3 text(50) 商品编号
kehuname text(50) 商品名称
shuliang text(50) 数量
jiage text(15) 单价
ren text(8) 服务人员
taoxiid text(3) 套系编号
member text(50) 会员卡号
date1 datetime 日期
pdf bool
qjf bool
mianji text(20) 面积
houqi bool
houqidate datetime 制作完成日期
houqiren text(8) 后期负责人
dayin bool
)")));
    // Production staff of an order's shoot, one name column per role. man and women have no label.
    t.push_back(declare(QStringLiteral("fuwurenyuan"), QStringLiteral(R"(
id autoinc
kehuid text(10) 客户编号
date2 datetime 拍照日期
sheyingshi text(10) 摄影师
zaoxingshi text(10) 摄影助理
huazhuangshi text(10) 化妆师
huazhuangzhuli text(8) 化妆师助理
houqi text(10) 数码美工
meigongzhuli text(8) 美工助理
man text(10)
women text(10)
)")));
    // liucheng carries an order's production steps as eight person/date pairs.
    QString liucheng = QStringLiteral("id autoinc\nkehuid text(50) 客户编号\n");
    // For example, i = 3 appends "ren3 text" and "date3 text". With id and kehuid the table has 2
    // + 16 = 18 columns.
    for (int i = 1; i <= 8; ++i) liucheng += QStringLiteral("ren%1 text\ndate%1 text\n").arg(i);
    t.push_back(declare(QStringLiteral("liucheng"), liucheng));
    // A cancelled order keeps the order's own number; the card is as wide as the
    // order's so every order can be archived.
    t.push_back(declare(QStringLiteral("td"), QStringLiteral("kehuid int32 客户编号\n") +
                                                  QString::fromUtf8(kOrderColumns)));
    // A catalogue-like table whose columns have no labels; all of them except id are text(50).
    t.push_back(declare(QStringLiteral("center"), QStringLiteral(R"(
id autoinc
spid1 text(50)
sl1 text(50)
spid2 text(50)
sl2 text(50)
spid3 text(50)
spname text(50)
jiage text(50)
sl3 text(50)
)")));
    return t;
}

// Although named settings, these tables go into the Main file together with the order and
// catalogue tables (see coreMigrations). Only iset lives in the Settings file.
std::vector<Table> settingTables() {
    std::vector<Table> t;
    // The company row's columns are assembled here: five base columns, then fd1 to fd5, then the
    // pairs addr1/tel1 to addr6/tel6, then four more.
    QString gs = QStringLiteral(
        "id autoinc\ngongsiname text(50)\ngsaddr text(50)\ngstel1 text(50)\n"
        "gstel2 text(50)\n");
    for (int i = 1; i <= 5; ++i) gs += QStringLiteral("fd%1 text(50)\n").arg(i);
    // This adds 12 columns, bringing the table to 5 + 5 + 12 + 4 = 26.
    for (int i = 1; i <= 6; ++i) gs += QStringLiteral("addr%1 text(50)\ntel%1 text(50)\n").arg(i);
    gs += QStringLiteral("yb text(50)\nchuanzhen text(50)\nemail text(50)\naweb text(50)\n");
    t.push_back(declare(QStringLiteral("gs"), gs));
    t.push_back(declare(QStringLiteral("gs2"), QStringLiteral("id autoinc\ngongsiname text")));
    // skin's id is a plain int32, not autoinc, so insertDefaultRows sets id 1 itself. openShared
    // selects from skin to confirm that the main file is whole.
    t.push_back(declare(QStringLiteral("skin"), QStringLiteral(R"(
id int32
skin1 bool
skin2 bool
skin3 bool
skin4 bool
skin5 bool
)")));
    // Staff. The wage and insurance amounts are held as text(10), not as numbers.
    t.push_back(declare(QStringLiteral("renyuan"), QStringLiteral(R"(
id autoinc
bm text(50) 员工编号
name text(50) 员工姓名
bm1 text(50) 部门
gsid text(2) 分店编号
jibie text(20) 岗位级别
age text(3) 年龄
shengri datetime 出生日期
shenfenzheng text(20) 身份证号
tel text(20) 联系电话
addr text(30) 通讯地址
xueli text(10) 学历
hetongdate datetime 合同日期
jibengongzi text(10) 基本工资
gangweigongzi text(10) 岗位工资
gonglinggongzi text(10) 工龄工资
peixunfei text(10) 培训费
yanglao text(10) 养老保险
yiliao text(10) 医疗保险
bz memo 备注
)")));
    t.push_back(
        declare(QStringLiteral("bumen"), QStringLiteral("id autoinc\nname text(50) 部门名称")));
    // The password column holds a salted hash, so it is wider than a typed password.
    QString czydmb = QStringLiteral(R"(
czybh text(3) 用户编号
czyxm text(8) 登陆名
czymm text(128) 用户密码
czyqx int16
dazhe text(10) 打折权限
name text(8) 真实姓名
)");
    // One bool column per right, appended after the fixed columns in the order
    // access::rightColumns() returns them.
    for (const QString& right : access::rightColumns()) czydmb += right + QStringLiteral(" bool\n");
    t.push_back(declare(QStringLiteral("czydmb"), czydmb));
    t.push_back(declare(QStringLiteral("zhiwei"), QStringLiteral(R"(
id autoinc
zhiwei text(20) 职位
dazhe text(10) 打折权限
zengjiasp bool
)")));
    // autoid and kctixing each get exactly one row from insertDefaultRows.
    t.push_back(declare(QStringLiteral("autoid"), QStringLiteral("leixing int32")));
    t.push_back(declare(QStringLiteral("kctixing"), QStringLiteral("id autoinc\ntixing int32")));
    return t;
}

// shangpin, taoxi and the two taoxishangpin tables have no autoinc key. They are found by spid and
// taoxiid, which are indexed below. taoxiid is text(3), as wide as the order's own taoxiid.
std::vector<Table> catalogueTables() {
    std::vector<Table> t;
    t.push_back(declare(QStringLiteral("shangpinlb"), QStringLiteral(R"(
id autoinc
name text(50) 商品类别名称
fenlei bool
)")));
    t.push_back(declare(QStringLiteral("shangpin"), QStringLiteral(R"(
spid text(50) 商品编号
spname text(50) 商品名称
splb text(50) 商品类别
spdanwei text(50) 商品单位
spjiaga1 text(20) 商品进价
spjiage2 text(50) 商品卖价
sl text(50) 数量
mianji text(20) 商品面积
bz bool
spbz memo 商品备注
)")));
    t.push_back(declare(QStringLiteral("taoxi"), QStringLiteral(R"(
taoxiid text(3) 套系编号
taoxiname text(10) 套系名称
taoxijiage text(9) 套系价格
zs text(5) 套系张数
)")));
    t.push_back(declare(QStringLiteral("taoxishangpin1"), QStringLiteral(R"(
taoxiid text(3) 套系编号
spid1 text(15) 商品编号
shuliang text(15) 数量
)")));
    t.push_back(declare(QStringLiteral("taoxishangpin2"), QStringLiteral(R"(
taoxiid text(3) 套系编号
spid2 text(15) 商品编号
shuliang text(15) 数量
)")));
    return t;
}

// Orders, payments and goods lines are found by card and order number and by the
// agreed dates every day; these keep those lookups from scanning history.
void createOrderIndexes(const QSqlDatabase& db) {
    // These are plain CREATE INDEX statements without IF NOT EXISTS, so they depend on the
    // core-1-tables migration running once on a fresh file. ix_dingdan_member also holds qjend, so
    // a card lookup can filter on it from the index. ix_shangpin_splb serves listings by category
    // in goods-number order.
    const char* const statements[] = {
        "CREATE INDEX ix_dingdan_member ON dingdan(member, qjend)",
        "CREATE INDEX ix_dingdan_paizhaodate ON dingdan(paizhaodate)",
        "CREATE INDEX ix_dingdan_xunpiandate ON dingdan(xunpiandate)",
        "CREATE INDEX ix_dingdan_qujiandate ON dingdan(qujiandate)",
        "CREATE INDEX ix_dingdan_yuyuedate ON dingdan(yuyuedate)",
        "CREATE INDEX ix_dingdan_jiehundate ON dingdan(jiehundate)",
        "CREATE INDEX ix_sk_kehuid ON sk(kehuid)",
        "CREATE INDEX ix_sk_member ON sk(member)",
        "CREATE INDEX ix_sk_bukuandate ON sk(bukuandate)",
        "CREATE INDEX ix_bukuan_kehuid ON bukuan(kehuid)",
        "CREATE INDEX ix_bukuan_bukuandate ON bukuan(bukuandate)",
        "CREATE INDEX ix_txzengjia1_kehuid1 ON txzengjia1(kehuid1)",
        "CREATE INDEX ix_txzengjia1_zspid1 ON txzengjia1(zspid1)",
        "CREATE INDEX ix_txzengjia2_kehuid2 ON txzengjia2(kehuid2)",
        "CREATE INDEX ix_txzengjia3_kehuid3 ON txzengjia3(kehuid3)",
        "CREATE INDEX ix_txzengjia3_zspid3 ON txzengjia3(zspid3)",
        "CREATE INDEX ix_fuwurenyuan_kehuid ON fuwurenyuan(kehuid)",
        "CREATE INDEX ix_liucheng_kehuid ON liucheng(kehuid)",
        "CREATE INDEX ix_td_kehuid ON td(kehuid)",
        "CREATE INDEX ix_shangpin_spid ON shangpin(spid)",
        "CREATE INDEX ix_shangpin_splb ON shangpin(splb, spid)",
        "CREATE INDEX ix_taoxishangpin1_taoxiid ON taoxishangpin1(taoxiid)",
        "CREATE INDEX ix_taoxishangpin2_taoxiid ON taoxishangpin2(taoxiid)",
        "CREATE INDEX ix_renyuan_bm ON renyuan(bm)",
        "CREATE INDEX ix_czydmb_czybh ON czydmb(czybh)",
    };
    // Latin-1 decoding is enough because every statement is plain ASCII.
    for (const char* s : statements) sql::exec(db, QString::fromLatin1(s));
}

// A new data folder's single rows.
void insertDefaultRows(const QSqlDatabase& db) {
    // Only skin1 and skin2 are given a value. skin3 to skin5 stay null.
    sql::exec(db, QStringLiteral("insert into skin (id, skin1, skin2) values (1, 0, 0)"));
    sql::exec(db, QStringLiteral("insert into autoid (leixing) values (0)"));
    // kctixing starts with 5 as its single value.
    sql::exec(db, QStringLiteral("insert into kctixing (tixing) values (5)"));
}

}  // namespace

// The list gives each migration an id, a target file, its tables and an optional step run against
// the file. The order and settings-named tables and the catalogue are merged into one Main
// migration.
std::vector<Migration> coreMigrations() {
    std::vector<Migration> list;
    std::vector<Table> main = orderTables();
    for (auto&& t : settingTables()) main.push_back(std::move(t));
    for (auto&& t : catalogueTables()) main.push_back(std::move(t));
    // The step creates indexes on tables of this same migration, so it can only run once those
    // tables exist.
    list.push_back({QStringLiteral("core-1-tables"), DatabaseFile::Main, std::move(main),
                    [](const QSqlDatabase& db) {
                        createOrderIndexes(db);
                        insertDefaultRows(db);
                    }});
    // iset is the Settings file's only table. openShared selects from it to confirm that the file
    // is whole.
    list.push_back({QStringLiteral("core-1-iset"),
                    DatabaseFile::Settings,
                    {declare(QStringLiteral("iset"), QStringLiteral(R"(
id autoinc
gsid text(50) 分店编号
gsname text(50) 影楼名称
gsaddr text(50) 影楼地址
gstel1 text(50) 联系电话
gstel2 text(50) 联系电话二
logo blob 影楼标志
neirong memo 抬头内容
path text(50)
backuppath text(50)
servername text(50)
)"))},
                    [](const QSqlDatabase& db) {
                        // The new settings file gets its one row with branch number '1'. All other
                        // columns stay null.
                        sql::exec(db, QStringLiteral("insert into iset (gsid) values ('1')"));
                    }});
    // Staff photos live in the separate Picture file. No step follows, so no default row is
    // written. pic is blob and is left out of the checksum.
    list.push_back({QStringLiteral("core-1-pictures"),
                    DatabaseFile::Picture,
                    {declare(QStringLiteral("yuangongpic"), QStringLiteral(R"(
id autoinc
renyuanid text(50) 员工编号
pic blob 照片
)"))},
                    {}});
    // Marks each file as this program's, so start-up can refuse a file that is not
    // (an empty file, another program's database). Studios made before the mark get
    // it on their next open.
    for (const DatabaseFile file :
         {DatabaseFile::Main, DatabaseFile::Settings, DatabaseFile::Picture}) {
        // The id is built from the file. For example, Settings gives "store-2-mark-settings", a
        // distinct id for each of the three files. The lambda captures file by value because the
        // loop variable changes.
        list.push_back(
            {QStringLiteral("store-2-mark-%1")
                 .arg(file == DatabaseFile::Main       ? QStringLiteral("main")
                      : file == DatabaseFile::Settings ? QStringLiteral("settings")
                                                       : QStringLiteral("pictures")),
             file,
             {},
             [file](const QSqlDatabase& db) {
                 // A schema on a server is its studio's by where it lives.
                 if (store::isPostgresql(db)) return;
                 // The value written is whatever applicationId(file) returns for this kind of
                 // file. Each file gets the mark for its own kind.
                 sql::exec(db,
                           QStringLiteral("PRAGMA application_id = %1").arg(applicationId(file)));
             }});
    }
    // The list is returned with the three table migrations first, followed by one mark migration
    // per file: Main, Settings, then Picture.
    return list;
}

}  // namespace studio::schema
