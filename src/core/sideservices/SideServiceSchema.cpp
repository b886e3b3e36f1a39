// The studio's services beside the photo packages: bridal make-up, wedding video
// and dress rental, each with its own bookings; their payments go to the journal sk.
#include "core/store/Schema.h"
#include "core/store/Sql.h"

namespace studio::schema {
namespace {

// Make-up and video bookings share one shape.
Table serviceBookings(const QString& name, const QString& dateCaption, const QString& staffCaption,
                      const QString& typeCaption) {
    return declare(name, QStringLiteral(R"(
kehuid autoinc 客户编号
name text(8) 男宾姓名
namev text(8) 女宾姓名
yuyuedate datetime 预约日期
jiehundate datetime 结婚日期
paishedate datetime %1
dingjin text(10) 预约定金
addr text(50) 男宾地址
addrv text(50) 女宾地址
tel text(15) 男宾电话
tel1 text(15) 女宾电话
handset text(15)
handset1 text(15)
shexiangshi text(50) %2
leixing text(50) %3
jiage text(10) 总体价格
guangpan text(10) 光盘张数
bukuan text(10) 补款汇总
beizhu memo 流程备注
)")
                             .arg(dateCaption, staffCaption, typeCaption));
}

}  // namespace

std::vector<Migration> sideServiceMigrations() {
    std::vector<Migration> list;
    list.push_back(
        {QStringLiteral("sideservices-1-bookings"),
         DatabaseFile::Main,
         {serviceBookings(QStringLiteral("xinniangzhuang"), QStringLiteral("化妆时间"),
                          QStringLiteral("化妆师"), QStringLiteral("化妆类型")),
          declare(QStringLiteral("xinniangzhuangleixing"), QStringLiteral(R"(
id autoinc
leixing text(50) 化妆类型
)")),
          serviceBookings(QStringLiteral("hunlishexiang"), QStringLiteral("拍摄日期"),
                          QStringLiteral("摄像师"), QStringLiteral("拍摄类型")),
          declare(QStringLiteral("hunlishexiangleixing"), QStringLiteral(R"(
id autoinc
leixing text(50) 拍摄类型
)")),
          declare(QStringLiteral("hscz"), QStringLiteral(R"(
kehuid autoinc 客户编号
sgid text(30) 手工编号
name text(8) 男宾姓名
namev text(8) 女宾姓名
tel text(15) 女宾手机
addr text(30) 联系地址
hsbh text(50) 婚纱编号
trydate datetime 试穿时间
jiehundate datetime 结婚时间
qujiandate datetime 取件时间
huanjiandate datetime 还件时间
asize text(50) 礼服尺寸
yajin text(10) 押金
huanyajin text(10) 返还押金
zujin1 text(10) 一次交款
zujin2 text(10) 二次交款
zujin3 text(10) 三次交款
jiage text(10) 实际租价
beizhu memo 流程备注
menshi text(8) 门市负责
qjend bool 还件
)"))},
         // The reminders, the calendar and the period lists read the service dates
         // day by day; the turnover groups by the staff name.
         [](const QSqlDatabase& db) {
             for (const char* statement :
                  {"CREATE INDEX ix_xinniangzhuang_paishedate ON xinniangzhuang(paishedate)",
                   "CREATE INDEX ix_hunlishexiang_paishedate ON hunlishexiang(paishedate)",
                   "CREATE INDEX ix_hscz_trydate ON hscz(trydate)"})
                 sql::exec(db, QString::fromLatin1(statement));
         }});
    return list;
}

}  // namespace studio::schema
