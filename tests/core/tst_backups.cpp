/*
 * Tests backing up, restoring and pruning a studio folder. Each test builds a throwaway studio
 * with TempStudio and books orders through book. The restore tests compare, as text, the tables an
 * order touches before and after a backup is put back. Restore runs between closeShared and
 * openShared, so the shared connections are closed while the files are replaced. Pruning is
 * checked two ways: as a pure function over timestamps, and through backupGeneration writing real
 * generations with a keep count of two.
 */
#include "core/maintenance/Backups.h"
#include "core/orders/Booking.h"
#include "core/store/Connections.h"
#include "core/store/Sql.h"
#include "support/BookedOrder.h"
#include "support/TempStudio.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QtTest>

using namespace studio;
using namespace studio::maintenance;

namespace {

// Books an order on the given card with a deposit of 200 and returns what test::bookedOrder
// returns. Every other form field keeps its default.
qint64 book(const test::TempStudio& s, const QString& card) {
    orders::BookingForm f;
    f.member = card;
    f.dingjin = QStringLiteral("200");
    return test::bookedOrder(s.main(), f);
}

// Every row of the tables an order touches, as text, to compare whole states.
QStringList orderRows(const QSqlDatabase& db) {
    QStringList rows;
    // The four tables are read in a fixed order, and each is sorted by its first column, so the
    // list does not follow the physical order of rows.
    for (const char* t : {"dingdan", "sk", "liucheng", "bumen"}) {
        const auto set =
            sql::rowSet(db, QStringLiteral("select * from %1 order by 1").arg(QLatin1String(t)));
        for (const QVariantList& r : set.rows) {
            QStringList cells;
            for (const QVariant& v : r) cells << v.toString();
            // Each row becomes table:cell|cell|…, so a dingdan row with cells 1 and B1 reads
            // dingdan:1|B1. Null cells turn into empty text.
            rows << QLatin1String(t) + u':' + cells.join(u'|');
        }
    }
    return rows;
}

// Parses the minute-precision form used by the pruning data, such as "2026-12-10 10:00". Text in
// any other form gives an invalid QDateTime.
QDateTime at(const char* text) {
    return QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd HH:mm"));
}

}  // namespace

class TestBackups : public QObject {
    Q_OBJECT
private slots:
    void restoreBringsBackExactlyTheBackedUpRows();
    void restoreRefusesABackupOfANewerProgram();
    void pruning_data();
    void pruning();
    void generationsAndDailyBackup();
};

void TestBackups::restoreBringsBackExactlyTheBackedUpRows() {
    test::TempStudio s;
    QVERIFY2(s.ok(), qPrintable(s.error()));
    book(s, QStringLiteral("B1"));
    const QStringList backedUp = orderRows(s.main());
    // The backup is taken with one order booked, so its manifest must count one order and carry
    // this program's version.
    const auto backup = backupGeneration(s.folder(), QDateTime::currentDateTime());
    QVERIFY2(backup.status.ok(), qPrintable(backup.status.message()));
    const auto manifest = store::readManifest(backup.folder);
    QVERIFY(manifest);
    QCOMPARE(manifest->orders(), 1);
    QCOMPARE(manifest->version, store::programVersion());

    // Three changes follow the backup: a new order, an edited name and a deleted bumen row. A
    // restore that kept any of them fails the final comparison.
    book(s, QStringLiteral("B2"));
    s.exec(QStringLiteral("update dingdan set name = '改过' where member = 'B1'"));
    s.exec(QStringLiteral("delete from bumen where id = 1"));
    const QStringList changed = orderRows(s.main());
    QVERIFY(changed != backedUp);

    store::closeShared();
    QString safety;
    // restoreBackup fills safety with a folder path, which is read by the manifest check below.
    const Status r = restoreBackup(s.folder(), backup.folder, &safety);
    QVERIFY2(r.ok(), qPrintable(r.message()));
    QVERIFY(store::openShared(s.folder()).ok());
    QCOMPARE(orderRows(s.main()), backedUp);
    // What was there before the restore is kept as a backup of its own.
    QCOMPARE(store::readManifest(safety)->orders(), 2);
    // The backup taken above plus the one made by the restore.
    QCOMPARE(listBackups(s.folder()).size(), 2);
}

void TestBackups::restoreRefusesABackupOfANewerProgram() {
    test::TempStudio s;
    QVERIFY2(s.ok(), qPrintable(s.error()));
    // The backup folder is written directly, then edited so that its schema_migrations table holds
    // an id this program does not know.
    const auto backup = store::backupDatabases(s.folder(), QDateTime::currentDateTime());
    QVERIFY(backup.status.ok());
    {
        const QString name = QStringLiteral("newer");
        {
            // A connection with its own name leaves the shared ones untouched. The inner scope
            // ends before removeDatabase so that no QSqlDatabase object still refers to the
            // connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(QDir(backup.folder).filePath(QStringLiteral("sysdata.dll")));
            QVERIFY(db.open());
            sql::exec(db, QStringLiteral("insert into schema_migrations (id, applied) values "
                                         "('from-a-later-version', '2030-01-01')"));
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    // An order booked after the backup shows whether the live data survived the refused restore:
    // exactly one dingdan row must remain.
    book(s, QStringLiteral("B1"));
    store::closeShared();
    const Status r = restoreBackup(s.folder(), backup.folder);
    QVERIFY(!r.ok());
    QVERIFY2(r.message().contains(QStringLiteral("较新版本")), qPrintable(r.message()));
    QVERIFY(store::openShared(s.folder()).ok());
    QCOMPARE(s.count(QStringLiteral("dingdan")), 1);
    QCOMPARE(listBackups(s.folder()).size(), 1);  // refused before the safety backup
}

void TestBackups::pruning_data() {
    // pruned holds indices into times for the entries that go, counted in the order the times are
    // listed.
    QTest::addColumn<QStringList>("times");
    QTest::addColumn<int>("keep");
    QTest::addColumn<QList<int>>("pruned");
    // With fewer entries than keep, nothing is pruned.
    QTest::newRow("fewer than kept")
        << QStringList{"2026-12-01 10:00", "2026-12-02 10:00"} << 3 << QList<int>{};
    // The newest two stay; of the rest, the newest of each month of the last year.
    QTest::newRow("monthly ones stay for a year")
        << QStringList{"2026-12-10 10:00", "2026-12-09 10:00", "2026-12-08 10:00",
                       "2026-11-30 10:00", "2026-11-02 10:00", "2026-01-15 10:00",
                       "2025-12-31 10:00"}
        << 2 << QList<int>{2, 4, 6};
    // Input need not be sorted: with keep 1 the 18:00 entry at index 1 stays, and the other two
    // from the same day go.
    QTest::newRow("same day, newest kept")
        << QStringList{"2026-12-10 09:00", "2026-12-10 18:00", "2026-12-10 12:00"} << 1
        << QList<int>{0, 2};
}

void TestBackups::pruning() {
    QFETCH(QStringList, times);
    QFETCH(int, keep);
    QFETCH(QList<int>, pruned);
    QList<QDateTime> t;
    // at takes a const char*, so each QString is converted to Latin-1 first. The times are plain
    // ASCII.
    for (const QString& s : times) t << at(s.toLatin1().constData());
    // The reference date is fixed, so the month window does not depend on the clock.
    QCOMPARE(backupsToPrune(t, keep, QDate(2026, 12, 13)), pruned);
}

void TestBackups::generationsAndDailyBackup() {
    test::TempStudio s;
    QVERIFY2(s.ok(), qPrintable(s.error()));
    // A new studio keeps 30 generations.
    QCOMPARE(backupsToKeep(s.folder()), 30);
    setBackupsToKeep(s.folder(), 2);
    const QDate today(2026, 12, 13);
    // No backup exists yet, so one is due.
    QVERIFY(dailyBackupDue(s.folder(), today));
    // Four generations are written with keep 2, and only three are listed afterwards, so writing
    // generations prunes older ones. 10-05 stays as the newest of October.
    for (const char* when :
         {"2026-10-05 09:00", "2026-12-11 09:00", "2026-12-12 09:00", "2026-12-13 09:00"})
        QVERIFY(backupGeneration(s.folder(), at(when)).status.ok());
    // A generation dated today means no daily backup is due today, but one is due tomorrow.
    QVERIFY(!dailyBackupDue(s.folder(), today));
    QVERIFY(dailyBackupDue(s.folder(), today.addDays(1)));
    QStringList left;
    // listBackups lists the newest first, as the expected order shows.
    for (const BackupEntry& e : listBackups(s.folder()))
        left << e.time.toString(QStringLiteral("MMdd"));
    // 12-11 is neither among the newest two nor the newest of its month.
    QCOMPARE(left, (QStringList{"1213", "1212", "1005"}));
}

QTEST_GUILESS_MAIN(TestBackups)
#include "tst_backups.moc"
