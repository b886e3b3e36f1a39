/*
 * Seeds a fresh data folder with a complete sample studio by driving the same catalogue and
 * side-service calls the windows use, so every row passes their checks. The data sits in compact
 * text tables split at run time on '|', ' ' or ':'. A refusal from any call becomes a DbError
 * through must, which aborts the surrounding creation. The order of the steps matters: categories
 * precede their goods, goods precede the packages that list them, and departments precede staff,
 * whose department field takes the new department's id.
 */
#include "core/catalogue/DemoStudio.h"

#include "core/catalogue/Categories.h"
#include "core/catalogue/Goods.h"
#include "core/catalogue/Packages.h"
#include "core/catalogue/Staff.h"
#include "core/catalogue/StudioSettings.h"
#include "core/sideservices/ServiceBookings.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"

#include <QHash>

namespace studio::catalogue {
namespace {

// A refusal here is a fault in the demo data itself.
void must(const Status& s, const QString& what) {
    // what names the failing item (a category, a goods number, a package number, a department, a
    // kind) so the error points at the bad entry.
    if (!s) throw DbError(what, s.message());
}

// One category with its goods; physical is passed both to the category and to each of its goods
// items.
struct DemoCategory {
    const char16_t* name;
    bool physical;
    // "number|name|unit|purchase|sale|quantity|area" per goods item
    std::initializer_list<const char16_t*> goods;
};

// Goods numbers must be unique across all categories because addGoods refuses duplicates; here the
// first digit follows the category. Categories that are not physical carry a quantity of 0.
const DemoCategory kCategories[] = {
    {u"相册",
     true,
     {u"101|韩式水晶相册|本|180|680|20|12", u"102|欧式皮质相册|本|260|980|15|14",
      u"103|时尚杂志册|本|120|480|30|10", u"104|迷你相册|本|40|168|50|6",
      u"105|胶装纪念册|本|90|380|3|8"}},
    {u"放大相片",
     true,
     {u"201|24寸放大照|张|45|280|60|24", u"202|30寸放大照|张|60|380|40|30",
      u"203|36寸放大照|张|85|520|25|36", u"204|16寸放大照|张|30|160|80|16",
      u"205|12寸放大照|张|18|98|100|12", u"206|20寸放大照|张|38|220|4|20"}},
    {u"相框",
     true,
     {u"301|24寸实木相框|个|80|360|12|24", u"302|30寸欧式相框|个|120|480|8|30",
      u"303|36寸油画框|个|160|680|4|36", u"304|12寸桌面相框|个|25|120|40|12",
      u"305|7寸小相框|个|10|50|60|7"}},
    {u"水晶摆台",
     true,
     {u"401|8寸水晶摆台|个|35|198|25|8", u"402|10寸水晶摆台|个|55|268|18|10",
      u"403|心形水晶摆台|个|60|298|2|10", u"404|拼图摆台|个|40|168|10|12",
      u"405|钢琴烤漆摆台|个|70|320|6|12"}},
    {u"服务项目",
     false,
     {u"501|精修入册照片|张|5|50|0|0", u"502|底片光盘|张|3|100|0|0",
      u"503|电子相册制作|套|20|200|0|0", u"504|外景拍摄|次|200|800|0|0",
      u"505|加选精修照片|张|5|60|0|0"}},
    {u"外加工",
     false,
     {u"601|油画放大|张|150|680|0|24", u"602|丝绸画|张|80|380|0|20",
      u"603|婚纱照挂历|本|30|198|0|0", u"604|台历制作|本|25|158|0|0"}},
    {u"化妆造型",
     false,
     {u"701|新娘化妆造型|次|50|300|0|0", u"702|伴娘化妆|次|20|120|0|0",
      u"703|加换造型|套|30|150|0|0"}},
};

// One package: price and photo count are text that addPackage checks, and goods lists the included
// items.
struct DemoPackage {
    const char16_t* number;
    const char16_t* name;
    const char16_t* price;
    const char16_t* photos;
    const char16_t* goods;  // "number:quantity ..."
};

// Every goods number in these lists exists in kCategories, and every quantity is a whole number as
// savePackageGoods requires. The package "10" coming after "6" keeps numeric and text ordering
// apart: sorted as text, "10" would come before "2".
const DemoPackage kPackages[] = {
    {u"1", u"浪漫经典", u"1999", u"20", u"101:1 201:1 304:1 401:1 501:20 502:1"},
    {u"2", u"唯美韩式", u"2999", u"30", u"101:1 104:2 201:1 301:1 402:1 501:30 502:1 701:1"},
    {u"3", u"欧式宫廷", u"3999", u"40", u"102:1 202:1 302:1 402:2 501:40 502:1 503:1 701:1"},
    {u"4", u"海景旅拍", u"5999", u"50",
     u"102:1 103:1 203:1 303:1 403:1 501:50 502:1 504:1 701:1 702:1"},
    {u"5", u"至尊婚典", u"8888", u"80",
     u"102:2 103:1 203:1 303:1 601:1 403:1 501:80 502:1 503:1 504:1 701:1 702:2"},
    {u"6", u"简约时尚", u"999", u"10", u"104:1 204:1 305:2 501:10"},
    {u"10", u"儿童写真", u"699", u"12", u"104:1 205:2 305:1 501:12"},
};

// These names must match the department field of kStaff exactly; an unmatched name maps to id 0
// through QHash::value.
const char16_t* const kDepartments[] = {u"门市部", u"摄影部",     u"化妆部",
                                        u"数码部", u"后期制作部", u"财务部"};

// "number|name|department|grade|birthday|identity|telephone|address|contract|base|position"
const char16_t* const kStaff[] = {
    u"001|李婷|门市部|店长|1985-03-12|330102198503120022|13805710001|杭州市西湖区文三路18号|2015-"
    u"06-01|4500|1500",
    u"002|王芳|门市部|门市顾问|1992-07-08|33010619920708004X|13805710002|杭州市拱墅区湖墅南路66号|"
    u"2018-03-01|3000|600",
    u"003|陈建国|摄影部|首席摄影师|1983-11-20|330103198311200015|13805710003|"
    u"杭州市上城区解放路120号|2014-09-01|5000|2000",
    u"004|刘洋|摄影部|摄影师|1990-01-25|330104199001250031|13805710004|杭州市江干区凯旋路9号|2017-"
    u"04-15|3800|1000",
    u"005|赵敏|化妆部|化妆主管|1988-05-30|330105198805300026|13805710005|杭州市滨江区江南大道3号|"
    u"2016-02-20|4000|1200",
    u"006|孙丽|化妆部|化妆师|1995-09-14|330106199509140028|13805710006|杭州市西湖区古墩路201号|"
    u"2019-07-01|3200|600",
    u"007|周杰|数码部|数码主管|1987-12-03|330107198712030017|13805710007|杭州市下城区朝晖路45号|"
    u"2015-11-01|4200|1200",
    u"008|吴倩|数码部|数码美工|1994-04-18|330108199404180041|13805710008|杭州市萧山区市心路77号|"
    u"2020-03-01|3300|500",
    u"009|郑浩|后期制作部|后期主管|1986-08-09|330109198608090019|13805710009|"
    u"杭州市余杭区临平大道8号|2016-05-10|3900|1000",
    u"010|冯雪|后期制作部|装裱师|1993-02-27|330110199302270024|13805710010|"
    u"杭州市西湖区天目山路300号|2019-01-15|3000|400",
    u"011|蒋晓燕|财务部|会计|1984-10-06|330111198410060043|13805710011|杭州市拱墅区莫干山路50号|"
    u"2014-08-01|3800|800",
    u"012|韩磊|摄影部|摄影助理|1998-06-21|330112199806210011|13805710012|杭州市上城区望江路12号|"
    u"2021-09-01|2800|300",
};

// Where the demo studio's couples come from: the customer detail after a booking
// asks for one.
const char16_t* const kOrigins[] = {u"西湖区", u"拱墅区", u"上城区",   u"滨江区",
                                    u"萧山区", u"余杭区", u"朋友介绍", u"网络"};

// Splits one table line on '|'; callers index the parts by position, so each line must carry every
// field.
QStringList fields(const char16_t* line) {
    return QString::fromUtf16(line).split(u'|');
}

}  // namespace

// The stored company settings are read first and only the named fields are overwritten, so the
// other settings survive the save.
void seedDemoStudio(const QSqlDatabase& main, const QSqlDatabase& settings) {
    CompanySettings company = companySettings(settings);
    company.gsname = QStringLiteral("玫瑰婚纱摄影");
    company.gsaddr = QStringLiteral("杭州市西湖区幸福路88号");
    company.gstel1 = QStringLiteral("0571-88886666");
    company.gstel2 = QStringLiteral("13800001234");
    company.neirong =
        QStringLiteral("玫瑰婚纱摄影 · 用心记录您的幸福时刻。营业时间：每天9:00-21:00。");
    saveCompanySettings(settings, company);

    for (const DemoCategory& c : kCategories) {
        const QString category = QString::fromUtf16(c.name);
        must(addCategory(main, category, c.physical), category);
        for (const char16_t* line : c.goods) {
            const QStringList f = fields(line);
            Goods g;
            // Field positions follow the layout comment on DemoCategory, from 0 (number) to 6
            // (area); splb takes the category name because goods refer to categories by name.
            g.spid = f[0];
            g.spname = f[1];
            g.spdanwei = f[2];
            g.spjiaga1 = f[3];
            g.spjiage2 = f[4];
            g.sl = f[5];
            g.mianji = f[6];
            g.splb = category;
            g.physical = c.physical;
            // addGoods fills defaults and formats prices, so a sale price of "680" is stored as
            // "680.00".
            must(addGoods(main, g), g.spid);
        }
    }

    for (const DemoPackage& p : kPackages) {
        const Package package{QString::fromUtf16(p.number), QString::fromUtf16(p.name),
                              QString::fromUtf16(p.price), QString::fromUtf16(p.photos)};
        must(addPackage(main, package), package.taoxiid);
        std::vector<PackageGoodsLine> lines;
        // Package goods are space-separated "number:quantity" pairs, so "501:20" becomes goods 501
        // with quantity 20. Name and price stay empty because savePackageGoods stores only the
        // number and quantity.
        for (const QString& item : QString::fromUtf16(p.goods).split(u' ', Qt::SkipEmptyParts)) {
            const QStringList parts = item.split(u':');
            lines.push_back({parts[0], parts[1], QString(), QString()});
        }
        must(savePackageGoods(main, package.taoxiid, lines), package.taoxiid);
    }

    // Maps each department name to the id addDepartment returned, for the staff loop below.
    QHash<QString, qint64> departmentIds;
    for (const char16_t* name : kDepartments) {
        qint64 id = 0;
        must(addDepartment(main, QString::fromUtf16(name), &id), QString::fromUtf16(name));
        departmentIds.insert(QString::fromUtf16(name), id);
    }
    for (const char16_t* line : kStaff) {
        const QStringList f = fields(line);
        Employee e;
        e.bm = f[0];
        e.name = f[1];
        // bm1 holds the department's id as text, not its name.
        e.bm1 = QString::number(departmentIds.value(f[2]));
        e.jibie = f[3];
        e.shengri = f[4];
        e.shenfenzheng = f[5];
        e.tel = f[6];
        e.addr = f[7];
        e.hetongdate = f[8];
        e.jibengongzi = f[9];
        e.gangweigongzi = f[10];
        // These three fixed amounts are the same for every demo employee.
        e.yanglao = QStringLiteral("320");
        e.yiliao = QStringLiteral("120");
        e.gonglinggongzi = QStringLiteral("100");
        // Employees have no photographs here; the picture database is not touched.
        must(addEmployee(main, QSqlDatabase(), e), e.bm);
    }
    // Origins go straight into keyuandi with no check, one row per entry.
    for (const char16_t* origin : kOrigins)
        sql::exec(main, QStringLiteral("insert into keyuandi (keyuandi) values (:k)"),
                  {{QStringLiteral(":k"), QString::fromUtf16(origin)}});

    using sideservices::Service;
    // Each service's kinds come from a space-separated list; the video entry gives three kinds.
    for (const auto& [service, kinds] :
         {std::pair{Service::BridalMakeup, QStringLiteral("韩式新娘妆 中式新娘妆 晚宴妆")},
          std::pair{Service::WeddingVideo, QStringLiteral("单机位 双机位 全程跟拍")}})
        for (const QString& kind : kinds.split(u' '))
            must(sideservices::addServiceType(main, service, kind), kind);
}

}  // namespace studio::catalogue
