#include "catalogue/DemoStudio.h"

#include "store/Sql.h"

namespace studio::catalogue {

void seedDemoStudio(const QSqlDatabase& main, const QSqlDatabase& settings) {
    (void)main;
    sql::exec(settings,
              QStringLiteral("update iset set gsname=:name, gsaddr=:addr, gstel1=:tel1, gstel2=:tel2"),
              {{QStringLiteral(":name"), QStringLiteral("玫瑰婚纱摄影")},
               {QStringLiteral(":addr"), QStringLiteral("幸福路88号")},
               {QStringLiteral(":tel1"), QStringLiteral("0571-88886666")},
               {QStringLiteral(":tel2"), QStringLiteral("13800001234")}});
}

}  // namespace studio::catalogue
