#include "support/TempStudio.h"

#include "core/store/Connections.h"
#include "core/store/Sql.h"

#include <QSqlQuery>

namespace studio::test {

TempStudio::TempStudio(store::SetupOptions options) {
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary directory");
        return;
    }
    const Status created = store::createDataFolder(dir_.path(), options);
    if (!created) {
        error_ = created.message();
        return;
    }
    const Status opened = store::openShared(DataFolder(dir_.path()));
    if (!opened) {
        error_ = opened.message();
        return;
    }
    ok_ = true;
}

TempStudio::~TempStudio() {
    store::closeShared();
}

QSqlDatabase TempStudio::main() const {
    return store::mainDb();
}

QSqlDatabase TempStudio::settings() const {
    return store::settingsDb();
}

int TempStudio::count(const QString& table, const QString& where) const {
    QString statement = QStringLiteral("select count(*) from ") + table;
    if (!where.isEmpty()) statement += QStringLiteral(" where ") + where;
    return sql::scalar(main(), statement).toInt();
}

QVariant TempStudio::value(const QString& statement) const {
    return sql::scalar(main(), statement);
}

void TempStudio::exec(const QString& statement) const {
    sql::exec(main(), statement);
}

}  // namespace studio::test
