/*
 * Tests for the shooting and cancellation stages of an order: saving service staff, repeated
 * shoots, required fields, the day lists and month calendar, withdrawal against real cancellation,
 * refusal messages, and the tally of cancellation reasons. Each test builds its own TempStudio and
 * seeds orders through addOrder. addOrder writes one dingdan row plus linked rows in sk,
 * txzengjia1, txzengjia3, liucheng and bukuan, so a test can check table by table what a stage
 * change removes or keeps. Assertions read the tables directly through s.value and s.count, not
 * through the functions under test.
 */
#include "core/orders/Cancellation.h"
#include "core/orders/Schedule.h"
#include "core/orders/ServiceStaff.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"
#include "support/TempStudio.h"

#include <QtTest>

using namespace studio;
using namespace studio::orders;

namespace {

// Inserts one order for the given card in branch '1' with price 3000, deposit 500.00, shooting
// date 2026-12-13, zengsongzhangshu 30 and yyend 1, and returns its kehuid.
qint64 addOrder(test::TempStudio& s, const QString& card) {
    sql::exec(
        s.main(),
        QStringLiteral(
            "insert into dingdan (member, name, namev, fuzeren, jiage, dingjin, gsid, paizhaodate, "
            "zengsongzhangshu, yyend) values (:m, '王强', '李梅', '张丽', '3000', '500.00', '1', "
            "'2026-12-13', '30', 1)"),
        {{QStringLiteral(":m"), card}});
    // The new key is read back as max(kehuid), so this relies on each insert getting a larger key
    // than any earlier order.
    const qint64 k = s.value(QStringLiteral("select max(kehuid) from dingdan")).toLongLong();
    const QString key = QString::number(k);
    // Two payments per order: a deposit with yeji '1' and a goods supplement with yeji '2'. Tests
    // that count sk rows for one key expect exactly these 2.
    s.exec(QStringLiteral("insert into sk (kehuid, xiangmu, bukuan, yeji, member) values ('%1', "
                          "'预约收款', '500.00', '1', '%2')")
               .arg(key, card));
    s.exec(QStringLiteral("insert into sk (kehuid, xiangmu, bukuan, yeji, member) values ('%1', "
                          "'商品补款', '50.00', '2', '%2')")
               .arg(key, card));
    // One linked row in each further table, keyed through that table's own key column (kehuid1,
    // kehuid3), so withdrawal can be checked per table.
    s.exec(QStringLiteral("insert into txzengjia1 (kehuid1, zspid1) values ('%1', 'A')").arg(key));
    s.exec(QStringLiteral("insert into txzengjia3 (kehuid3, zspid3) values ('%1', 'B')").arg(key));
    s.exec(QStringLiteral("insert into liucheng (kehuid) values ('%1')").arg(key));
    s.exec(QStringLiteral("insert into bukuan (kehuid, bukuan) values ('%1', 50)").arg(key));
    return k;
}

}  // namespace

class TestShoot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void staffSaveEndsTheShootingStage();
    void secondShootGetsItsOwnRow();
    void staffSaveNeedsTheEssentials();
    void shotOnlyWhenStaffRecorded();
    void monthCalendarCountsEveryDay();
    void withdrawalRemovesTheOrderAndItsRows();
    void realCancellationKeepsLinesAndPayments();
    void cancellationRefusals_data();
    void cancellationRefusals();
    void reasonsAreTalliedByText();
};

// The renyuan rows map the codes 101 and 102 to names; the photographer's row in sheyingshiyeji is
// stored under the name, not the code.
void TestShoot::staffSaveEndsTheShootingStage() {
    test::TempStudio s;
    QVERIFY(s.ok());
    s.exec(
        QStringLiteral("insert into renyuan (bm, name, gsid) values ('101', '陈摄影', '1'), "
                       "('102', '林化妆', '1')"));
    const qint64 k = addOrder(s, QStringLiteral("C1"));
    ShootStaffInput in;
    in.photoCount = QStringLiteral("260");
    in.shootDate = QStringLiteral("2026-12-14");
    in.selectionDate = QStringLiteral("2026-12-20");
    in.roles.sheyingshi = QStringLiteral("101");
    in.roles.huazhuangshi = QStringLiteral("102");
    QVERIFY(saveShootStaff(s.main(), k, in).ok());
    // The save writes the new row's id back into the input. The second save below then edits that
    // row rather than adding one.
    QVERIFY(in.rowId > 0);
    // One save sets fuwurenyuanend, both dates and the photo count on the order in a single step;
    // the expected text joins the four values with '|'.
    QCOMPARE(s.value(QStringLiteral("select fuwurenyuanend || '|' || paizhaodate || '|' || "
                                    "xunpiandate || '|' || paizhaozhangshu from dingdan"))
                 .toString(),
             QStringLiteral("1|2026-12-14|2026-12-20|260"));
    // The photographer's sales row takes the selection date (12-20), not the shoot date (12-14).
    QCOMPARE(
        s.value(QStringLiteral("select sheyingshi || '|' || date1 from sheyingshiyeji")).toString(),
        QStringLiteral("陈摄影|2026-12-20"));
    // Only the yeji '1' payment is marked yipai=1 by the staff save; the yeji '2' payment keeps 0.
    QCOMPARE(s.count(QStringLiteral("sk"), QStringLiteral("yeji='1' and yipai=1")), 1);
    QCOMPARE(s.count(QStringLiteral("sk"), QStringLiteral("yeji='2' and yipai=0")), 1);
    // Saved again, the same row is edited.
    QVERIFY(saveShootStaff(s.main(), k, in).ok());
    QCOMPARE(s.count(QStringLiteral("fuwurenyuan")), 1);
    QCOMPARE(s.count(QStringLiteral("sheyingshiyeji")), 1);
    // The sales row gets goumai 45 next to taoxizs 30, which is the order's zengsongzhangshu from
    // addOrder, and 45 is also written to the order's xuanpianzhangshu.
    QVERIFY(savePhotographerSales(s.main(), k,
                                  {QStringLiteral("陈摄影"), QStringLiteral("2026-12-20"),
                                   QString(), QStringLiteral("45")})
                .ok());
    QCOMPARE(
        s.value(QStringLiteral("select goumai || '|' || taoxizs from sheyingshiyeji")).toString(),
        QStringLiteral("45|30"));
    QCOMPARE(s.value(QStringLiteral("select xuanpianzhangshu from dingdan")).toString(),
             QStringLiteral("45"));
}

// Both inputs carry rowId 0, so each save inserts a new staff row instead of editing the first.
// The rows come back earliest shoot first, which here is also the order they were saved in.
void TestShoot::secondShootGetsItsOwnRow() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = addOrder(s, QStringLiteral("C1"));
    // Aggregate order: rowId, photo count, shoot date, selection date, an empty member, then roles
    // with only its first member set to '101'.
    ShootStaffInput first{
        0,  QStringLiteral("100"),  QStringLiteral("2026-12-14"), QStringLiteral("2026-12-20"),
        {}, {QStringLiteral("101")}};
    QVERIFY(saveShootStaff(s.main(), k, first).ok());
    ShootStaffInput second{
        0,  QStringLiteral("80"),   QStringLiteral("2026-12-16"), QStringLiteral("2026-12-20"),
        {}, {QStringLiteral("101")}};
    QVERIFY(saveShootStaff(s.main(), k, second).ok());
    const auto rows = shootStaffRows(s.main(), k);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].date2, QStringLiteral("2026-12-14"));
    QCOMPARE(rows[1].date2, QStringLiteral("2026-12-16"));
}

// With no roles set, the save is refused with the required-fields message and writes nothing:
// fuwurenyuanend stays 0 and fuwurenyuan stays empty.
void TestShoot::staffSaveNeedsTheEssentials() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = addOrder(s, QStringLiteral("C1"));
    ShootStaffInput in{
        0, QStringLiteral("100"), QStringLiteral("2026-12-14"), QStringLiteral("2026-12-20"), {},
        {}};
    QCOMPARE(saveShootStaff(s.main(), k, in).message(),
             QStringLiteral("拍照张数、拍照时间、选片时间、摄影师不能为空，请填写！"));
    QCOMPARE(s.value(QStringLiteral("select fuwurenyuanend from dingdan")).toInt(), 0);
    QCOMPARE(s.count(QStringLiteral("fuwurenyuan")), 0);
    // Sales cannot be saved for an order whose staff were never recorded; the empty name does not
    // reach any write.
    QCOMPARE(
        savePhotographerSales(
            s.main(), k, {QString(), QStringLiteral("2026-12-20"), QString(), QStringLiteral("4")})
            .message(),
        QStringLiteral("请先操作录入服务人员"));
}

void TestShoot::shotOnlyWhenStaffRecorded() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 paidOnly = addOrder(s, QStringLiteral("C1"));
    s.exec(QStringLiteral("update dingdan set pzend=1, fuwurenyuanend=0 where kehuid=%1")
               .arg(paidOnly));
    // Shot means the staff were recorded, whatever was paid.
    QCOMPARE(s.count(QStringLiteral("dingdan"), QStringLiteral("fuwurenyuanend=1")), 0);
    // The order is paid (pzend=1) but has no staff, so it still appears in the shooting list for
    // its date 2026-12-13 in branch '1'.
    const QList<OrderRow> today =
        ordersDueOn(s.main(), DueStage::Shooting, QDate(2026, 12, 13), QStringLiteral("1"), true);
    QVERIFY(!today.isEmpty());
    QCOMPARE(today.first().kehuid, paidOnly);
    // An offset of 1 day with the Selection stage picks the title for tomorrow's selection list.
    QCOMPARE(dayListTitle(DueStage::Selection, 1), QStringLiteral("明天选片的客户"));
}

// Three branch-'1' orders shoot on 12-13. One is finished (qjend=1), and an extra order on the
// same day belongs to branch '2'. That leaves 2 shooting on 12-13. C1's selection date is moved to
// 12-31.
void TestShoot::monthCalendarCountsEveryDay() {
    test::TempStudio s;
    QVERIFY(s.ok());
    addOrder(s, QStringLiteral("C1"));
    addOrder(s, QStringLiteral("C2"));
    const qint64 done = addOrder(s, QStringLiteral("C3"));
    s.exec(QStringLiteral("update dingdan set qjend=1 where kehuid=%1").arg(done));
    s.exec(
        QStringLiteral("update dingdan set xunpiandate='2026-12-31 00:00:00' where member='C1'"));
    s.exec(QStringLiteral(
        "insert into dingdan (member, gsid, paizhaodate) values ('OTHER', '2', '2026-12-13')"));
    const auto days = monthCounts(s.main(), 2026, 12, QStringLiteral("1"));
    // One entry per day of the month, where index 0 is the 1st. December gives 31 entries and
    // February 2027 gives 28.
    QCOMPARE(days.size(), 31);
    QCOMPARE(days[12].day, QDate(2026, 12, 13));
    QCOMPARE(days[12].shooting, 2);  // finished and other branches do not count
    QCOMPARE(days[30].selection, 1);
    QCOMPARE(days[0].shooting + days[0].pickup, 0);
    QCOMPARE(monthCounts(s.main(), 2027, 2, QStringLiteral("1")).size(), 28);
}

// Withdrawal copies the order to td, keeping its kehuid, card and deposit, then deletes the order
// and every linked row. The second order's rows must survive.
void TestShoot::withdrawalRemovesTheOrderAndItsRows() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = addOrder(s, QStringLiteral("C1"));
    const qint64 other = addOrder(s, QStringLiteral("C2"));
    withdrawBooking(s.main(), k);
    QCOMPARE(s.count(QStringLiteral("td"),
                     QStringLiteral("kehuid=%1 and member='C1' and dingjin='500.00'").arg(k)),
             1);
    // Each table is paired with its own key column; the key is compared as text because the linked
    // tables store it quoted.
    for (const auto& [table, key] : {std::pair{"dingdan", "kehuid"},
                                     {"sk", "kehuid"},
                                     {"bukuan", "kehuid"},
                                     {"liucheng", "kehuid"},
                                     {"txzengjia1", "kehuid1"},
                                     {"txzengjia3", "kehuid3"}})
        QCOMPARE(s.count(QString::fromLatin1(table),
                         QStringLiteral("%1='%2'").arg(QString::fromLatin1(key)).arg(k)),
                 0);
    QCOMPARE(s.count(QStringLiteral("sk"), QStringLiteral("kehuid='%1'").arg(other)), 2);
}

// Unlike withdrawal, cancelling keeps the original payments and goods lines and adds a refund. The
// refund is posted as -800.00 under the note's text, with ren taken from the order's fuzeren and
// yeji '1'.
void TestShoot::realCancellationKeepsLinesAndPayments() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = addOrder(s, QStringLiteral("C1"));
    const qint64 r1 = addCancellationReason(s.main(), QStringLiteral("价格太高"));
    // Arguments: cancel date, refund amount, note, first reason id, second reason id (0 for none),
    // branch.
    QVERIFY(cancelOrder(s.main(), k,
                        {QStringLiteral("2026-12-13"), QStringLiteral("800"),
                         QStringLiteral("退还定金及拍照款"), r1, 0},
                        QStringLiteral("1"))
                .ok());
    QCOMPARE(s.count(QStringLiteral("dingdan")), 0);
    QCOMPARE(s.count(QStringLiteral("td")), 1);
    QCOMPARE(
        s.count(QStringLiteral("sk"),
                QStringLiteral(
                    "xiangmu='退还定金及拍照款' and bukuan='-800.00' and ren='张丽' and yeji='1'")),
        1);
    QCOMPARE(s.count(QStringLiteral("sk"), QStringLiteral("xiangmu='预约收款'")), 1);
    QCOMPARE(s.count(QStringLiteral("txzengjia1")), 1);
    QCOMPARE(s.count(QStringLiteral("tdyuanyintongji")), 1);  // one reason chosen, one row
}

// A single space counts as an empty note, '1O0' has a letter O in place of a zero, and the last
// note is longer than 20 characters.
void TestShoot::cancellationRefusals_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("message");
    QTest::newRow("no amount") << ""
                               << "退款"
                               << "退款金额不能为空！";
    QTest::newRow("no note") << "100"
                             << " "
                             << "退款备注不能为空！";
    QTest::newRow("not a number") << "1O0"
                                  << "退款"
                                  << "退款金额必须是数字！";
    QTest::newRow("note too long") << "100"
                                   << "这是一条超过二十个字的退款备注，写得非常非常详细"
                                   << "退款备注不能超过20个字！";
}

// Every refused cancellation must leave the order in dingdan, nothing in td, and both sk payments
// from addOrder.
void TestShoot::cancellationRefusals() {
    QFETCH(QString, amount);
    QFETCH(QString, note);
    QFETCH(QString, message);
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = addOrder(s, QStringLiteral("C1"));
    QCOMPARE(cancelOrder(s.main(), k, {QStringLiteral("2026-12-13"), amount, note, 0, 0},
                         QStringLiteral("1"))
                 .message(),
             message);
    QCOMPARE(s.count(QStringLiteral("dingdan")), 1);
    QCOMPARE(s.count(QStringLiteral("td")), 0);
    QCOMPARE(s.count(QStringLiteral("sk")), 2);
}

// Three cancellations: 2026-01-05 gives reasons price and time, 2026-06-01 gives price, and
// 2025-01-01 gives time. The 2025 one is outside the range and the 06-01 one is inside it, so the
// end day is counted. This leaves price 2 and time 1, with price first.
void TestShoot::reasonsAreTalliedByText() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 price = addCancellationReason(s.main(), QStringLiteral("价格太高"));
    const qint64 time = addCancellationReason(s.main(), QStringLiteral("档期冲突"));
    // A second reason of qint64(0) means only one reason is recorded for that cancellation.
    for (const auto& [day, r1, r2] : {std::tuple{"2026-01-05", price, time},
                                      {"2026-06-01", price, qint64(0)},
                                      {"2025-01-01", time, qint64(0)}}) {
        const qint64 k = addOrder(s, QStringLiteral("X"));
        QVERIFY(cancelOrder(
                    s.main(), k,
                    {QString::fromLatin1(day), QStringLiteral("1"), QStringLiteral("退款"), r1, r2},
                    QStringLiteral("1"))
                    .ok());
    }
    const auto tally = reasonTally(s.main(), QDate(2026, 1, 1), QDate(2026, 6, 1));
    QCOMPARE(tally.size(), 2);
    QCOMPARE(tally[0].reason, QStringLiteral("价格太高"));
    QCOMPARE(tally[0].count, 2);
    QCOMPARE(tally[1].count, 1);
}

QTEST_GUILESS_MAIN(TestShoot)
#include "tst_shoot.moc"
