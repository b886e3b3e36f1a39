// A studio's SQLite folder copied to a server keeps every row and every amount; a
// copy that cannot be completed leaves the server and the folder as they were.
// Runs when the tests have a server (YINGLOU_TEST_POSTGRESQL).
#include "core/finance/DemoFinance.h"
#include "core/maintenance/Backups.h"
#include "core/store/Connections.h"
#include "core/store/CopyToServer.h"
#include "core/store/DataFolderSetup.h"
#include "core/store/Engine.h"
#include "core/store/Sql.h"
#include "support/RawSqlite.h"
#include "support/TempStudio.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace studio;

class TestServerCopy : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void demoStudioKeepsEveryRowAndAmount();
    void refusedRowLeavesNothingBehind();
    void fileToolsSayTheDataIsOnTheServer();

private:
    // A demo studio on SQLite, made before the test points anything at the server.
    bool makeSqliteStudio(const QString& path);
    store::ServerSettings server_;
};

void TestServerCopy::init() {
    const auto server = test::testServer();
    if (!server) QSKIP("no server for the tests (YINGLOU_TEST_POSTGRESQL)");
    server_ = test::newTestDatabase(*server);
    QVERIFY(!server_.database.isEmpty());
}

void TestServerCopy::cleanup() {
    store::closeShared();
    test::dropTestDatabase(server_);
    server_ = {};
}

bool TestServerCopy::makeSqliteStudio(const QString& path) {
    store::SetupOptions o;
    o.seed = finance::seedDemoStudioWithBusiness;
    const Status s = store::createDataFolder(path, o);
    if (!s) qWarning("%s", qPrintable(s.message()));
    return s.ok();
}

void TestServerCopy::demoStudioKeepsEveryRowAndAmount() {
    QTemporaryDir dir;
    QVERIFY(makeSqliteStudio(dir.path()));
    // Enough payments that their table goes over in several full batches and a part one.
    QCOMPARE(test::RawSqlite(DataFolder(dir.path()).mainDatabase())
                 .exec(QStringLiteral(
                     "with recursive n(i) as (select 1 union all select i + 1 from n where i < "
                     "1234) insert into sk (kehuid, xiangmu, bukuan, bukuandate) select '1', "
                     "'套系补款', printf('%d.%02d', i, i % 100), '2026-12-01' from n")),
             QString());
    // Figures read on SQLite before the copy, to be read again on the server.
    const QStringList checks{
        QStringLiteral("select count(*) from dingdan"),
        QStringLiteral("select money(sum(cents(bukuan))) from sk"),
        QStringLiteral("select money(sum(cents(qiankuan))) from dingdan"),
        QStringLiteral("select count(*) from txzengjia1"),
    };
    QStringList before;
    QVERIFY(store::openShared(DataFolder(dir.path())));
    for (const QString& c : checks) before << sql::scalar(store::mainDb(), c).toString();
    store::closeShared();
    QVERIFY(before[0].toInt() > 0);

    QStringList told;
    const store::CopyReport report =
        store::copyToServer(dir.path(), server_, [&told](const store::TableCopy& t, bool finished) {
            told << (finished ? QStringLiteral("done ") : QStringLiteral("start ")) + t.table;
        });
    QVERIFY2(report.status.ok(), qPrintable(report.status.message()));
    QVERIFY(report.tables.size() > 20);
    // Each table is told of as it starts and again when it is compared.
    QCOMPARE(told.size(), 2 * report.tables.size());
    QCOMPARE(told.indexOf(QStringLiteral("start sk")) + 1, told.indexOf(QStringLiteral("done sk")));
    bool anyAmount = false;
    for (const store::TableCopy& t : report.tables) {
        QVERIFY2(t.matches(), qPrintable(t.table));
        anyAmount = anyAmount || t.copiedTotal != u"0.00";
    }
    QVERIFY(anyAmount);

    // The folder now opens on the server, with the same figures, and takes new rows
    // after the copied keys.
    QCOMPARE(store::engineOf(dir.path()).engine, store::Engine::Postgresql);
    const Status opened = store::openShared(DataFolder(dir.path()));
    QVERIFY2(opened.ok(), qPrintable(opened.message()));
    QVERIFY(store::isPostgresql(store::mainDb()));
    for (int i = 0; i < checks.size(); ++i)
        QCOMPARE(sql::scalar(store::mainDb(), checks[i]).toString(), before[i]);
    const qint64 last =
        sql::scalar(store::mainDb(), QStringLiteral("select max(id) from sk")).toLongLong();
    const qint64 added = sql::insert(
        store::mainDb(), QStringLiteral("insert into sk (kehuid, bukuan) values ('1', '1.00')"));
    QVERIFY(added > last);
}

void TestServerCopy::refusedRowLeavesNothingBehind() {
    QTemporaryDir dir;
    QVERIFY(makeSqliteStudio(dir.path()));
    // SQLite keeps a text in a number column; the server refuses it.
    QCOMPARE(test::RawSqlite(DataFolder(dir.path()).mainDatabase())
                 .exec(QStringLiteral("update dingdan set version = 'x' where kehuid = "
                                      "(select min(kehuid) from dingdan)")),
             QString());

    const store::CopyReport report = store::copyToServer(dir.path(), server_);
    QVERIFY(!report.status.ok());
    QCOMPARE(store::engineOf(dir.path()).engine, store::Engine::Sqlite);
    const QString probe = QStringLiteral("probe");
    {
        QSqlDatabase db = store::serverConnection(probe, server_, server_.database);
        QVERIFY(db.open());
        QCOMPARE(sql::scalar(db,
                             QStringLiteral("select count(*) from pg_namespace where nspname "
                                            "like 'studio\\_%' and nspname <> :f"),
                             {{QStringLiteral(":f"), store::functionSchema()}})
                     .toInt(),
                 0);
        db.close();
    }
    QSqlDatabase::removeDatabase(probe);
    QVERIFY(store::openShared(DataFolder(dir.path())));
    QVERIFY(!store::isPostgresql(store::mainDb()));
}

// A folder whose data is on the server has no database files to back up, restore
// or compact: the tools say so instead of copying nothing and calling it a backup.
void TestServerCopy::fileToolsSayTheDataIsOnTheServer() {
    QTemporaryDir dir;
    store::SetupOptions o;
    o.engine = {store::Engine::Postgresql, server_};
    const Status made = store::createDataFolder(dir.path(), o);
    QVERIFY2(made.ok(), qPrintable(made.message()));
    const DataFolder folder(dir.path());

    const store::BackupResult backup =
        maintenance::backupGeneration(folder, QDateTime::currentDateTime());
    QVERIFY(!backup.status);
    QVERIFY2(backup.status.message().contains(QStringLiteral("PostgreSQL 服务器")),
             qPrintable(backup.status.message()));
    QVERIFY(maintenance::listBackups(folder).isEmpty());
    QVERIFY(!maintenance::dailyBackupDue(folder, QDate::currentDate()));
    QCOMPARE(maintenance::restoreBackup(folder, dir.path()).message(), backup.status.message());
}

QTEST_GUILESS_MAIN(TestServerCopy)
#include "tst_server_copy.moc"
