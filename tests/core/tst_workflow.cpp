/*
 * Tests the order workflow functions against a temporary studio database. Each test builds its own
 * TempStudio, seeds one order through anOrder, calls one workflow function on the main connection,
 * and then reads the tables back through value and count. The cases check that a production step
 * and a VIP promotion are each stored only once, and that a package change sets the arrears with
 * or without a payment. The last case checks that a package change whose line write fails leaves
 * no trace.
 */
#include "core/orders/GoodsLinesStore.h"
#include "core/orders/OrderFigures.h"
#include "core/orders/Workflow.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"
#include "support/RefusedWrite.h"
#include "support/TempStudio.h"

#include <QtTest>

using namespace studio;
using namespace studio::orders;

namespace {

// Seeds one order with a price of 2000 and a deposit of 500, plus its matching liucheng row. The
// key comes from max(kehuid), so it is the newest order in the fresh database.
qint64 anOrder(test::TempStudio& s) {
    s.exec(
        QStringLiteral("insert into dingdan (member, name, namev, jiage, dingjin, taoxiid, "
                       "taoxiname, yyend, keyuandi) "
                       "values ('C1', '王强', '李梅', '2000', '500', '1', '旧套系', 1, '城东')"));
    const qint64 k = s.value(QStringLiteral("select max(kehuid) from dingdan")).toLongLong();
    s.exec(QStringLiteral("insert into liucheng (kehuid) values ('%1')").arg(k));
    return k;
}

}  // namespace

class TestWorkflow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aProductionStepIsStoredOnce();
    void promotionToVipHappensOnce();
    void packageChangeWithAndWithoutPayment_data();
    void packageChangeWithAndWithoutPayment();
    void failedPackageChangeLeavesTheOrder();
};

void TestWorkflow::aProductionStepIsStoredOnce() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = anOrder(s);
    // An empty person is refused with a message, and the next save for step 3 still succeeds.
    QCOMPARE(saveProductionStep(s.main(), k, 3, QString(), QStringLiteral("2026-12-13")).message(),
             QStringLiteral("不能有空的！"));
    QVERIFY(
        saveProductionStep(s.main(), k, 3, QStringLiteral("赵调色"), QStringLiteral("2026-12-13"))
            .ok());
    // A second save of the same step, with another person and date, is refused, so the first
    // values must remain.
    QVERIFY(
        !saveProductionStep(s.main(), k, 3, QStringLiteral("别人"), QStringLiteral("2026-12-14"))
             .ok());
    const auto steps = productionSteps(s.main(), k);
    // Step 3 is read at index 2, so the returned list is indexed from zero while step numbers
    // start at one.
    QCOMPARE(steps[2].person, QStringLiteral("赵调色"));
    QCOMPARE(steps[2].date, QStringLiteral("2026-12-13"));
    QCOMPARE(productionStepCaption(3), QStringLiteral("调色"));
}

void TestWorkflow::promotionToVipHappensOnce() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = anOrder(s);
    QVERIFY(promoteToVip(s.main(), k).ok());
    // The second call reports that the order is already VIP. The count then proves that only one
    // member row was created from the order's member, name and keyuandi.
    QCOMPARE(promoteToVip(s.main(), k).message(), QStringLiteral("已经为贵宾了,不用在提升了!"));
    QCOMPARE(s.count(QStringLiteral("member"),
                     QStringLiteral("member='C1' and name='王强' and keyuandi='城东'")),
             1);
}

void TestWorkflow::packageChangeWithAndWithoutPayment_data() {
    QTest::addColumn<bool>("payNow");
    QTest::addColumn<int>("paymentRows");
    QTest::addColumn<QString>("arrears");
    // The arrears fit the new price of 3000 minus the 500 deposit, which gives 2500.00. Paying
    // 1000 now lowers this to 1500.00.
    QTest::newRow("without payment") << false << 0 << "2500.00";
    QTest::newRow("with payment") << true << 1 << "1500.00";
}

void TestWorkflow::packageChangeWithAndWithoutPayment() {
    QFETCH(bool, payNow);
    QFETCH(int, paymentRows);
    QFETCH(QString, arrears);
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = anOrder(s);
    const StageGoodsResult st = changePackage(
        s.main(), k,
        {QStringLiteral("3"), QStringLiteral("欧式宫廷"), QStringLiteral("3000"),
         QStringLiteral("40"), payNow, QStringLiteral("1000"), QStringLiteral("张丽")},
        QStringLiteral("1"), QDate(2026, 12, 13));
    QVERIFY(st.ok());
    const QString stored = st.arrears;
    QCOMPARE(stored, arrears);
    QCOMPARE(s.value(QStringLiteral("select taoxiid || taoxiname || jiage || zengsongzhangshu || "
                                    "qiankuan from dingdan"))
                 .toString(),
             QStringLiteral("3欧式宫廷3000.0040") + arrears);  // the price as an amount
    // A payment is recorded both in sk, with yeji '2' and the amount as 1000.00, and in bukuan.
    // Without a payment, both counts are zero.
    QCOMPARE(s.count(QStringLiteral("sk"),
                     QStringLiteral("xiangmu='更换套系补款' and yeji='2' and bukuan='1000.00'")),
             paymentRows);
    QCOMPARE(s.count(QStringLiteral("bukuan"), QStringLiteral("xiangmu='更换套系补款'")),
             paymentRows);
}

void TestWorkflow::failedPackageChangeLeavesTheOrder() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = anOrder(s);
    // Paying now with an empty amount is refused with a message instead of a throw.
    QCOMPARE(changePackage(s.main(), k,
                           {QStringLiteral("3"), QStringLiteral("X"), QStringLiteral("3000"),
                            QStringLiteral("40"), true, QString(), QStringLiteral("张丽")},
                           QStringLiteral("1"), QDate(2026, 12, 13))
                 .status.message(),
             QStringLiteral("补款金额不能为空!"));
    // The package lines cannot be written: nothing of the change may stay.
    GoodsLines lines(s.main(), GoodsVariant::shooting());
    loadLines(lines, k);
    lines.setRows(GoodsGrid::Package,
                  {{QStringLiteral("N1"), QStringLiteral("新相册"), QStringLiteral("1")}});
    // Makes INSERTs into txzengjia1 fail on the main connection, so that writing the package lines
    // raises an error.
    test::refuseWrites(s.main(), QStringLiteral("fail_lines"), QStringLiteral("INSERT"),
                       QStringLiteral("txzengjia1"), {}, QStringLiteral("disk I/O error"));
    PackageChange change{QStringLiteral("3"),
                         QStringLiteral("X"),
                         QStringLiteral("3000"),
                         QStringLiteral("40"),
                         true,
                         QStringLiteral("100"),
                         QStringLiteral("张丽")};
    change.lines = &lines;
    // The failure surfaces as a DbError thrown out of changePackage.
    QVERIFY_THROWS_EXCEPTION(
        DbError, changePackage(s.main(), k, change, QStringLiteral("1"), QDate(2026, 12, 13)));
    // The old package name and price remain and no sk row exists, so the order update and the
    // payment were rolled back with the lines.
    QCOMPARE(s.value(QStringLiteral("select taoxiname || jiage from dingdan")).toString(),
             QStringLiteral("旧套系2000"));
    QCOMPARE(s.count(QStringLiteral("sk")), 0);
}

// Runs the tests with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestWorkflow)
#include "tst_workflow.moc"
