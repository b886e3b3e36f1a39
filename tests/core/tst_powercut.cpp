/*
 * Runs three hundred rounds in which a simulated disk loses power at a random write while orders
 * are booked and paid, then reopens the data folder and checks it. saveUntilThePowerGoes books
 * orders until the PowerCutVfs reports the power off, and adds to reported_ each order whose save
 * returned success. The main test then closes the shared connection, restores the disk and calls
 * checkAfterRestart. That call checks the database's integrity, that every order is whole and that
 * every reported order is still there. One seed drives both the cut points and the generator, so a
 * failing round repeats.
 */
#include "core/catalogue/DemoStudio.h"
#include "core/catalogue/Packages.h"
#include "core/common/Dates.h"
#include "core/orders/Booking.h"
#include "core/orders/GoodsLines.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/orders/Payments.h"
#include "core/store/Connections.h"
#include "core/store/DataFolderSetup.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"
#include "support/BookedOrder.h"
#include "support/PowerCutVfs.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace studio;

namespace {

// What a save reported as stored: the order and how much went with it.
struct Reported {
    // Package goods lines the booking held when it returned; after the restart the stored count
    // must equal it exactly.
    int lines = 0;
    // Payments that returned ok; the stored count need only reach this, since a payment the cut
    // stopped may still have committed.
    int payments = 0;
};

}  // namespace

// The power goes off at a random write while orders are booked and paid; after the
// restart nothing a save reported as stored is missing and every order is whole.
// SIGKILL of the writer (tst_crash) leaves the system's cache intact; this is what
// only a durable commit (synchronous=FULL) survives.
class TestPowerCut : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void reportedSavesSurvivePowerCuts();

private:
    void saveUntilThePowerGoes(const test::PowerCutVfs& vfs, QRandomGenerator& random);
    void checkAfterRestart(int round);
    QTemporaryDir dir_;
    DataFolder folder_;
    std::vector<catalogue::Package> packages_;
    // Keyed by the order key bookedOrder returned and kept across rounds, so each restart checks
    // every earlier round's saves too.
    QHash<qint64, Reported> reported_;
    // Numbers the CUT member names across all rounds; those names also pick out this test's orders
    // in the package-lines check.
    int saves_ = 0;
};

// Creates and seeds the data folder once; checkAfterRestart(0) is what first opens it.
void TestPowerCut::initTestCase() {
    store::SetupOptions options;
    options.seed = catalogue::seedDemoStudio;
    folder_ = DataFolder(dir_.filePath(QStringLiteral("studio")));
    const Status made = store::createDataFolder(folder_.path(), options);
    QVERIFY2(made.ok(), qPrintable(made.message()));
}

void TestPowerCut::saveUntilThePowerGoes(const test::PowerCutVfs& vfs, QRandomGenerator& random) {
    const QSqlDatabase db = store::mainDb();
    const QDate today(2026, 12, 13);
    try {
        while (!vfs.isOff()) {
            // bounded(n) yields 0 to n-1, so any package can be picked; the main test has already
            // checked that the list is not empty.
            const auto& pkg = packages_[random.bounded(int(packages_.size()))];
            orders::GoodsLines lines(db, orders::GoodsVariant::booking());
            lines.fillFromPackage(pkg.taoxiid, today);
            orders::BookingForm f;
            f.member = QStringLiteral("CUT%1").arg(++saves_);
            f.name = f.namev = QStringLiteral("测试");
            f.taoxiid = pkg.taoxiid;
            f.taoxiname = pkg.taoxiname;
            f.jiage = pkg.taoxijiage;
            f.zengsongzhangshu = pkg.zs;
            f.yuyuedate = dates::toText(today);
            f.bumen = QStringLiteral("1");
            f.fuzeren = QStringLiteral("张丽");
            f.dingjin = QStringLiteral("100");
            // An order key of 0 means the booking did not report success, so nothing is recorded
            // for it.
            const qint64 k = test::bookedOrder(db, f, &lines);
            if (k == 0) return;
            // Recorded only after the booking returned a key, with no payments yet; a booking cut
            // short never reaches here.
            reported_[k] = {lines.dataRows(orders::GoodsGrid::Package), 0};
            // Zero to two payments per order, as bounded(3) yields 0, 1 or 2.
            for (int p = int(random.bounded(3)); p > 0; --p) {
                const auto paid = orders::takeShootingPayment(
                    db, k, {QStringLiteral("张丽"), dates::toText(today), QStringLiteral("50")},
                    QStringLiteral("1"));
                if (!paid.ok) return;
                ++reported_[k].payments;
            }
        }
    } catch (const DbError&) {
        // The save the power cut short: it reported nothing.
    }
}

// QVERIFY and QCOMPARE return from this helper only, so the caller must test
// QTest::currentTestFailed afterwards.
void TestPowerCut::checkAfterRestart(int round) {
    const QString where = QStringLiteral("after cut %1").arg(round);
    const Status opened = store::openShared(folder_);
    QVERIFY2(opened.ok(), qPrintable(where + u'\n' + opened.message()));
    const QSqlDatabase db = store::mainDb();
    QCOMPARE(sql::scalar(db, QStringLiteral("PRAGMA integrity_check")).toString(),
             QStringLiteral("ok"));
    auto count = [&](const char* statement) {
        return sql::scalar(db, QString::fromUtf8(statement)).toInt();
    };
    // Every order is whole: its deposit row, its workflow row and its package lines.
    QCOMPARE(count("select count(*) from dingdan d where not exists (select 1 from sk where "
                   "sk.kehuid = cast(d.kehuid as text) and sk.xiangmu = '预约收款')"),
             0);
    QCOMPARE(count("select count(*) from dingdan d where not exists (select 1 from liucheng l "
                   "where l.kehuid = cast(d.kehuid as text))"),
             0);
    // Limited to CUT members so the seeded orders stay out; each test order's saved lines must
    // match its package's item count.
    QCOMPARE(count("select count(*) from dingdan d where d.member like 'CUT%' and (select "
                   "count(*) from txzengjia1 where kehuid1 = cast(d.kehuid as text)) <> (select "
                   "count(*) from taoxishangpin1 t where t.taoxiid = d.taoxiid)"),
             0);
    // Every reported save is there.
    QSqlQuery q = sql::exec(
        db, QStringLiteral("select d.kehuid, (select count(*) from txzengjia1 where kehuid1 = "
                           "cast(d.kehuid as text)), (select count(*) from sk where sk.kehuid = "
                           "cast(d.kehuid as text) and sk.xiangmu = '套系补款') from dingdan d"));
    QHash<qint64, Reported> stored;
    while (q.next()) stored[q.value(0).toLongLong()] = {q.value(1).toInt(), q.value(2).toInt()};
    for (auto it = reported_.constBegin(); it != reported_.constEnd(); ++it) {
        const QString order = where + QStringLiteral(": order %1").arg(it.key());
        QVERIFY2(stored.contains(it.key()), qPrintable(order + QStringLiteral(" is lost")));
        QVERIFY2(stored[it.key()].lines == it->lines,
                 qPrintable(order + QStringLiteral(" lost goods lines")));
        QVERIFY2(stored[it.key()].payments >= it->payments,
                 qPrintable(order + QStringLiteral(" lost a payment")));
    }
}

void TestPowerCut::reportedSavesSurvivePowerCuts() {
    const quint32 seed = 2612;
    test::PowerCutVfs vfs(seed);
    QRandomGenerator random(seed);
    // Opens the freshly made folder and checks the seeded state before any cut; packages_ can only
    // be read once the database is open.
    checkAfterRestart(0);
    packages_ = catalogue::packages(store::mainDb(), true);
    QVERIFY(!packages_.empty());
    const int rounds = 300;
    for (int round = 1; round <= rounds; ++round) {
        // A booking with its lines is some tens of writes; a checkpoint some hundreds.
        vfs.cutAtWrite(int(random.bounded(1, 400)));
        saveUntilThePowerGoes(vfs, random);
        // Fails if saving stopped for any reason other than the cut.
        QVERIFY(vfs.isOff());
        // Closed while the power is off, then the disk is restored and the folder reopened, as
        // after a restart.
        store::closeShared();
        vfs.restore();
        checkAfterRestart(round);
        if (QTest::currentTestFailed()) return;
    }
    store::closeShared();
    qInfo("%d saves, %lld reported orders, %lld writes, %lld syncs, %lld torn writes", saves_,
          qint64(reported_.size()), vfs.writes(), vfs.syncs(), vfs.tornWrites());
    // Guards against a run that tested little: more reported orders than rounds, and more torn
    // writes than half the rounds, here over 150.
    QVERIFY(reported_.size() > rounds);
    QVERIFY(vfs.tornWrites() > rounds / 2);
}

QTEST_GUILESS_MAIN(TestPowerCut)
#include "tst_powercut.moc"
