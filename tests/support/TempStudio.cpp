/*
 * Sets up a fresh studio in a temporary directory and opens it as the shared store for a test.
 * When YINGLOU_TEST_POSTGRESQL is set and SQLite was requested, it creates a uniquely named
 * database on that server and uses it instead. It drops that database again when the studio is
 * destroyed. Through the maintenance database it also creates and drops databases, and it offers
 * helpers for counting rows and reading values.
 */
#include "support/TempStudio.h"

#include "core/store/Connections.h"
#include "core/store/Engine.h"
#include "core/store/Sql.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

namespace studio::test {

std::optional<store::ServerSettings> testServer() {
    // The value is space-separated key=value pairs, for example "host=h port=5433 user=u". Other
    // keys are ignored, and a non-numeric port becomes 0.
    const QString connection = qEnvironmentVariable("YINGLOU_TEST_POSTGRESQL");
    if (connection.isEmpty()) return std::nullopt;
    store::ServerSettings server;
    for (const QString& pair : connection.split(u' ', Qt::SkipEmptyParts)) {
        // Everything after the first '=' is the value, so a value may itself contain '='.
        const QString key = pair.section(u'=', 0, 0), value = pair.section(u'=', 1);
        if (key == u"host") server.host = value;
        if (key == u"port") server.port = value.toInt();
        if (key == u"user") server.user = value;
    }
    return server;
}

QStringList rowTexts(const QSqlDatabase& db, const QString& statement, const QString& separator) {
    QSqlQuery q = sql::exec(db, statement);
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i) values << q.value(i).toString();
        rows << values.join(separator);
    }
    return rows;
}

namespace {

bool onMaintenanceDb(const store::ServerSettings& server, const QString& statement) {
    const QString name = QStringLiteral("test-maintenance");
    bool ok = false;
    {
        QSqlDatabase db = store::serverConnection(name, server, QStringLiteral("postgres"));
        if (db.open()) ok = QSqlQuery(db).exec(statement);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

}  // namespace

store::ServerSettings newTestDatabase(const store::ServerSettings& server) {
    static int counter = 0;
    store::ServerSettings made = server;
    // The name joins the process id, the epoch milliseconds modulo 100000 and a counter. Process
    // 4242 at a time ending in 12345, on the first call, gives yl_test_4242_12345_1. The counter
    // separates calls made within the same millisecond.
    made.database = QStringLiteral("yl_test_%1_%2_%3")
                        .arg(QCoreApplication::applicationPid())
                        .arg(QDateTime::currentMSecsSinceEpoch() % 100000)
                        .arg(++counter);
    // The name is made here of digits, never typed.
    if (!onMaintenanceDb(server, QStringLiteral("create database ") + made.database))
        made.database.clear();
    // An empty database name tells the caller creation failed, and dropTestDatabase then does
    // nothing.
    return made;
}

void dropTestDatabase(const store::ServerSettings& server) {
    // Does nothing for an empty name, so a studio that never got a database skips the drop.
    if (server.database.isEmpty()) return;
    onMaintenanceDb(server,
                    QStringLiteral("drop database if exists %1 with (force)").arg(server.database));
}

TempStudio::TempStudio(store::SetupOptions options) {
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary directory");
        return;
    }
    // The switch to PostgreSQL happens only for studios that asked for SQLite; an explicitly
    // chosen engine is left as it is.
    if (const auto server = testServer();
        server && options.engine.engine == store::Engine::Sqlite) {
        server_ = newTestDatabase(*server);
        if (server_.database.isEmpty()) {
            error_ = QStringLiteral("no test database on the server");
            return;
        }
        options.engine = {store::Engine::Postgresql, server_};
    }
    const Status created = store::createDataFolder(dir_.path(), options);
    if (!created) {
        error_ = created.message();
        qWarning("%s", qPrintable(error_));
        return;
    }
    const Status opened = store::openShared(DataFolder(dir_.path()));
    if (!opened) {
        error_ = opened.message();
        qWarning("%s", qPrintable(error_));
        return;
    }
    // Set only once the folder is both created and opened, and on each earlier exit error_ says
    // why.
    ok_ = true;
}

TempStudio::~TempStudio() {
    // The program's connections are closed before the database they use is dropped.
    store::closeShared();
    dropTestDatabase(server_);
}

QSqlDatabase TempStudio::main() const {
    return store::mainDb();
}

QSqlDatabase TempStudio::settings() const {
    return store::settingsDb();
}

int TempStudio::count(const QString& table, const QString& where) const {
    // For example, count("t", "x = 1") runs select count(*) from t where x = 1; an empty where
    // counts every row.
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
