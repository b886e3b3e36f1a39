// The chosen photos of each order and the choices the picture viewer offers for
// them: usages and the two categories.
#include "core/store/Schema.h"
#include "core/store/Sql.h"

namespace studio::schema {

std::vector<Migration> productionMigrations() {
    std::vector<Migration> list;
    list.push_back(
        {QStringLiteral("production-1-chosen-photos"),
         DatabaseFile::Main,
         {declare(QStringLiteral("pic"), QStringLiteral(R"(
id autoinc
kehuid text(50) 客户编号
fname text(50) 图片文件
yongtu text(100) 图片用途
dalei text(50) 图片大类
beizhu memo 备注信息
)")),
          declare(QStringLiteral("yongtu"), QStringLiteral(R"(
id autoinc
yongtu text(100) 图片用途
)")),
          declare(QStringLiteral("dalei"), QStringLiteral(R"(
id autoinc
dalei text(50) 图片大类
)"))},
         [](const QSqlDatabase& db) {
             sql::exec(db,
                       QStringLiteral("CREATE INDEX ix_pic_kehuid_fname ON pic(kehuid, fname)"));
             // The settings window only renames categories, so both rows exist
             // from the start.
             sql::exec(db,
                       QStringLiteral("insert into dalei (dalei) values ('入册'), ('买片刻盘')"));
         }});
    return list;
}

}  // namespace studio::schema
