/*
 * Exercises the order payment functions against a throwaway studio database. Each test builds a
 * fresh TempStudio, seeds one order through bookedOrder, and calls one or more payment entry
 * points with that order's key. Most calls end with the argument "1", which shows up as gsid in
 * the journal. The test then reads back the order row (dingdan), the journal (sk), the refund
 * table (bukuan) and the line tables with plain SQL. Accepted calls are checked for the formatted
 * amounts and flags they write. Refused calls are checked for their exact message and for leaving
 * every table untouched.
 */
#include "core/orders/OrderFigures.h"
#include "core/orders/Payments.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"
#include "support/TempStudio.h"

#include <QtTest>

using namespace studio;
using namespace studio::orders;

namespace {

// One booked order: package 3000, discount 200, deposit 1000, one added line of
// 2 × 150 and one replaced line of 1 × 80.
qint64 bookedOrder(test::TempStudio& s) {
    // Money columns are written as text, some with and some without decimals, so the reads that
    // follow must handle both forms.
    s.exec(QStringLiteral(
        "insert into dingdan (member, name, namev, fuzeren, jiage, dzjine, dingjin, yyend) "
        "values ('C1', '王强', '李梅', '张丽', '3000', '200', '1000.00', 1)"));
    // This is the only order in the fresh database, so the largest kehuid is the key of the row
    // just inserted.
    const qint64 k = s.value(QStringLiteral("select max(kehuid) from dingdan")).toLongLong();
    // The extra line's key column takes the order key as text, which is why it is passed through
    // arg rather than bound.
    s.exec(QStringLiteral("insert into txzengjia3 (kehuid3, zspid3, shuliang, jiage) values ('%1', "
                          "'S1', '2', '150.00')")
               .arg(k));
    s.exec(QStringLiteral("insert into txzengjia2 (kehuid2, zspid2, shuliang, jiage) values ('%1', "
                          "'P9', '1', '80.00')")
               .arg(k));
    return k;
}

}  // namespace

// Every slot builds its own TempStudio, so no test depends on rows left by another.
class TestPayments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedFiguresOfABookedOrder();
    void shootingPaymentsRunUpTheStageTotal();
    void refundIsNegativeInBothRows();
    void pickupPaymentClosesOnlyServiceLines();
    void selectionPaymentKeepsGivenPhotosWhenLeftEmpty();
    void refusals_data();
    void refusals();
    void failedWriteLeavesTheOrderAsItWas();
    void paymentAfterStaffRecordedCountsAsShot();
    void pickupSupplementLowersTheArrears();
    void moneyCorrectionMovesTheJournalRow();
};

// The expected receivable of 3020.00 matches 3000 − 200 + 2 × 150 − 80 from bookedOrder. The
// arrears of 2020.00 is that figure minus the 1000.00 deposit.
void TestPayments::storedFiguresOfABookedOrder() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = bookedOrder(s);
    const StoredFigures f = storedFigures(s.main(), k);
    QCOMPARE(f.receivable.toString(), QStringLiteral("3020.00"));
    QCOMPARE(f.received.toString(), QStringLiteral("1000.00"));
    QCOMPARE(f.arrears().toString(), QStringLiteral("2020.00"));
    // storeArrears returns the arrears text and also writes it into dingdan.qiankuan, which the
    // next comparison reads.
    QCOMPARE(storeArrears(s.main(), k), QStringLiteral("2020.00"));
    QCOMPARE(s.value(QStringLiteral("select qiankuan from dingdan")).toString(),
             QStringLiteral("2020.00"));
}

// The first amount is typed as "500" and comes back as "500.00", so input is normalised to two
// decimals before it is stored or reported.
void TestPayments::shootingPaymentsRunUpTheStageTotal() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = bookedOrder(s);
    QCOMPARE(takeShootingPayment(
                 s.main(), k,
                 {QStringLiteral("张丽"), QStringLiteral("2026-12-13"), QStringLiteral("500")},
                 QStringLiteral("1"))
                 .newTotal,
             QStringLiteral("500.00"));
    const PaymentResult second = takeShootingPayment(
        s.main(), k,
        {QStringLiteral("张丽"), QStringLiteral("2026-12-14"), QStringLiteral("300.00")},
        QStringLiteral("1"));
    QVERIFY(second.ok);
    QCOMPARE(second.newTotal, QStringLiteral("800.00"));
    // After two payments the order holds the running total and only the latest date and receiver.
    // The stage flag pzend is set to 1.
    QCOMPARE(
        s.value(QStringLiteral(
                    "select pzsk || '|' || pzend || '|' || pzskr || '|' || pzskdate from dingdan"))
            .toString(),
        QStringLiteral("800.00|1|张丽|2026-12-14"));
    // Each payment adds its own journal row rather than updating one. The rows are ordered by id
    // to show that they follow call order.
    QCOMPARE(sql::column(s.main(),
                         QStringLiteral("select bukuan || '/' || yeji || '/' || member || '/' || "
                                        "gsid from sk where xiangmu='套系补款' order by id")),
             QStringList({QStringLiteral("500.00/1/C1/1"), QStringLiteral("300.00/1/C1/1")}));
    // 1800.00 is the 1000.00 deposit plus the two shooting payments of 500 and 300.
    QCOMPARE(storedFigures(s.main(), k).received.toString(), QStringLiteral("1800.00"));
}

// A positive amount with the refund flag set is stored as negative. The refund table names it
// 商品退款, while the journal row keeps 商品补款 with yeji 2.
void TestPayments::refundIsNegativeInBothRows() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = bookedOrder(s);
    const Money before = storedFigures(s.main(), k).received;
    QVERIFY(takeGoodsSupplement(
                s.main(), k,
                {QStringLiteral("120"), QStringLiteral("2026-12-13"), QStringLiteral("张丽"), true},
                QStringLiteral("1"))
                .ok);
    // bukuan is a number column: each engine writes its own text of it.
    QCOMPARE(s.value(QStringLiteral("select xiangmu from bukuan")).toString(),
             QStringLiteral("商品退款"));
    // The comparison is numeric because of the engine-dependent text noted above; the journal row
    // below is compared as text.
    QCOMPARE(s.value(QStringLiteral("select bukuan from bukuan")).toDouble(), -120.0);
    QCOMPARE(s.value(QStringLiteral("select xiangmu || '|' || bukuan || '|' || yeji from sk"))
                 .toString(),
             QStringLiteral("商品补款|-120.00|2"));
    // The refund lowers the received figure by exactly the 120 that was refunded.
    QCOMPARE((before - storedFigures(s.main(), k).received).toString(), QStringLiteral("120.00"));
    // Typed with its sign already, it is not doubled.
    QVERIFY(takeGoodsSupplement(
                s.main(), k,
                {QStringLiteral("-30"), QStringLiteral("2026-12-13"), QStringLiteral("张丽"), true},
                QStringLiteral("1"))
                .ok);
    QCOMPARE(s.value(QStringLiteral("select bukuan from sk order by id desc limit 1")).toString(),
             QStringLiteral("-30.00"));
}

// Line S1 points to a shangpin row with bz 0 and P1 to one with bz 1. Only the bz 0 product gets
// pdf 1 when pickup is paid.
void TestPayments::pickupPaymentClosesOnlyServiceLines() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = bookedOrder(s);
    s.exec(QStringLiteral("insert into shangpin (spid, bz) values ('S1', 0), ('P1', 1)"));
    s.exec(QStringLiteral("insert into txzengjia1 (kehuid1, zspid1, shuliang) values ('%1', 'S1', "
                          "'1'), ('%1', 'P1', '1')")
               .arg(k));
    const PaymentResult r =
        takePickupPayment(s.main(), k,
                          {QStringLiteral("2020"), QStringLiteral("2026-12-20"),
                           QStringLiteral("2026-12-20"), QStringLiteral("张丽")},
                          QStringLiteral("1"));
    QVERIFY(r.ok);
    // qjend and qjsk are concatenated, so "12020.00" means flag 1 followed by an amount of
    // 2020.00.
    QCOMPARE(s.value(QStringLiteral("select qjend || qjsk from dingdan")).toString(),
             QStringLiteral("12020.00"));
    QCOMPARE(s.count(QStringLiteral("txzengjia1"), QStringLiteral("zspid1='S1' and pdf=1")), 1);
    QCOMPARE(s.count(QStringLiteral("txzengjia1"), QStringLiteral("zspid1='P1' and pdf=0")), 1);
    // The pdf flag is also set on the matching line in txzengjia3, not only in txzengjia1.
    QCOMPARE(s.count(QStringLiteral("txzengjia3"), QStringLiteral("zspid3='S1' and pdf=1")), 1);
    // The pickup row is reported like every other payment.
    QCOMPARE(
        s.count(QStringLiteral("sk"),
                QStringLiteral("xiangmu='取件收款' and member='C1' and gsid='1' and yeji='2'")),
        1);
}

// The first call is refused with a title because no sheyingshiyeji row exists for the order yet.
// The same input is accepted once such a row is inserted.
void TestPayments::selectionPaymentKeepsGivenPhotosWhenLeftEmpty() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = bookedOrder(s);
    SelectionPaymentInput in{QStringLiteral("800"),        QStringLiteral("40"),
                             QStringLiteral("0"),          QStringLiteral("2026-12-20"),
                             QStringLiteral("2026-12-20"), QStringLiteral("2027-01-10"),
                             QStringLiteral("刘洋"),       QString()};
    QCOMPARE(takeSelectionPayment(s.main(), k, in, QStringLiteral("1")).title,
             QStringLiteral("摄影师不能为空"));
    s.exec(
        QStringLiteral(
            "insert into sheyingshiyeji (kehuid, sheyingshi, taoxiws) values ('%1', '陈摄影', '5')")
            .arg(k));
    const PaymentResult r = takeSelectionPayment(s.main(), k, in, QStringLiteral("1"));
    // QVERIFY2 prints the refusal message if the payment is unexpectedly rejected.
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(r.newTotal, QStringLiteral("800.00"));
    // extraPhotos is empty, so the existing taoxiws of 5 is kept. The second and fourth inputs
    // land in goumai and date1.
    QCOMPARE(s.value(QStringLiteral(
                         "select taoxiws || '|' || goumai || '|' || date1 from sheyingshiyeji"))
                 .toString(),
             QStringLiteral("5|40|2026-12-20"));
    // The discount input "0" is stored as "0.00". The employee and the pickup date are written
    // onto the order.
    QCOMPARE(s.value(QStringLiteral("select xpend || '|' || er || '|' || qujiandate || '|' || "
                                    "xuanpiandazhe from dingdan"))
                 .toString(),
             QStringLiteral("1|刘洋|2027-01-10|0.00"));
    QCOMPARE(s.count(QStringLiteral("sk"),
                     QStringLiteral("xiangmu='选片收款' and yeji='2' and bukuan='800.00'")),
             1);
    // A non-empty extraPhotos replaces taoxiws. The row count below shows the existing
    // photographer row is updated, not duplicated.
    in.extraPhotos = QStringLiteral("8");
    QVERIFY(takeSelectionPayment(s.main(), k, in, QStringLiteral("1")).ok);
    QCOMPARE(s.value(QStringLiteral("select taoxiws from sheyingshiyeji")).toString(),
             QStringLiteral("8"));
    QCOMPARE(s.count(QStringLiteral("sheyingshiyeji")), 1);
}

// The kind column picks which payment function refusals calls. Two rows use their own row name as
// kind so that refusals can pass a missing or invalid date.
void TestPayments::refusals_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("employee");
    QTest::addColumn<QString>("message");
    QTest::newRow("shooting, empty amount") << "shooting"
                                            << ""
                                            << "张丽"
                                            << "套系补款不能为空！";
    // Text that is not a number is refused with the same message as an empty amount.
    QTest::newRow("shooting, not a number") << "shooting"
                                            << "5abc"
                                            << "张丽"
                                            << "套系补款不能为空！";
    QTest::newRow("shooting, no employee") << "shooting"
                                           << "500"
                                           << ""
                                           << "拍照收款和拍照收款人不能空！请检查。";
    // A lone dot counts as no amount.
    QTest::newRow("goods, only a dot") << "goods"
                                       << "."
                                       << "张丽"
                                       << "补款金额不能为空，请检查！";
    // Each missing part of a goods payment is named on its own.
    QTest::newRow("goods, no employee") << "goods"
                                        << "100"
                                        << ""
                                        << "二次消费人员不能为空，请检查！";
    QTest::newRow("goods, no date") << "goods, no date"
                                    << "100"
                                    << "张丽"
                                    << "补款时间不是正确的日期，请按“年-月-日”填写！";
    // 2026-02-30 has the right shape but is not a real date, and it is still refused.
    QTest::newRow("refund, not a date") << "refund, not a date"
                                        << "100"
                                        << "张丽"
                                        << "退款时间不是正确的日期，请按“年-月-日”填写！";
    QTest::newRow("pickup rest, empty") << "pickuprest"
                                        << ""
                                        << "张丽"
                                        << "补款金额、补款时间、门市不能为空，请检查！";
    // An apostrophe in the amount is refused with the general pickup message rather than reaching
    // the SQL.
    QTest::newRow("pickup, quote in amount")
        << "pickup"
        << "1'00"
        << "张丽"
        << "取件收款，取件时间，取件收款人，收款时间不能空！请检查。";
}

// The kind values are all different, so exactly one of the independent if branches assigns r for
// each data row.
void TestPayments::refusals() {
    QFETCH(QString, kind);
    QFETCH(QString, amount);
    QFETCH(QString, employee);
    QFETCH(QString, message);
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = bookedOrder(s);
    const QString day = QStringLiteral("2026-12-13");
    PaymentResult r;
    if (kind == u"shooting")
        r = takeShootingPayment(s.main(), k, {employee, day, amount}, QStringLiteral("1"));
    if (kind == u"goods")
        r = takeGoodsSupplement(s.main(), k, {amount, day, employee, false}, QStringLiteral("1"));
    if (kind == u"goods, no date")
        r = takeGoodsSupplement(s.main(), k, {amount, QString(), employee, false},
                                QStringLiteral("1"));
    if (kind == u"refund, not a date")
        r = takeGoodsSupplement(s.main(), k, {amount, QStringLiteral("2026-02-30"), employee, true},
                                QStringLiteral("1"));
    if (kind == u"pickuprest")
        r = takePickupSupplement(s.main(), k, {amount, day, employee, QStringLiteral("2")},
                                 QStringLiteral("1"));
    if (kind == u"pickup")
        r = takePickupPayment(s.main(), k, {amount, day, day, employee}, QStringLiteral("1"));
    // Besides the message, every refusal must leave the journal and refund tables empty. It must
    // also leave pzsk and qjsk null and both stage flags at 0, which concatenates to "00".
    QVERIFY(!r.ok);
    QCOMPARE(r.message, message);
    QCOMPARE(s.count(QStringLiteral("sk")), 0);
    QCOMPARE(s.count(QStringLiteral("bukuan")), 0);
    QCOMPARE(
        s.value(QStringLiteral(
                    "select coalesce(pzsk,'') || coalesce(qjsk,'') || pzend || qjend from dingdan"))
            .toString(),
        QStringLiteral("00"));
}

void TestPayments::failedWriteLeavesTheOrderAsItWas() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = bookedOrder(s);
    // An employee name too long for the journal fails after the order row was
    // already changed inside the transaction.
    QVERIFY_THROWS_EXCEPTION(
        DbError, takeShootingPayment(s.main(), k,
                                     {QStringLiteral("一个名字特别长的员工"),
                                      QStringLiteral("2026-12-13"), QStringLiteral("500")},
                                     QStringLiteral("1")));
    // coalesce turns a null pzsk into "none". "none0" therefore shows that the order's earlier
    // change was rolled back together with the failed journal insert.
    QCOMPARE(
        s.value(QStringLiteral("select coalesce(pzsk, 'none') || pzend from dingdan")).toString(),
        QStringLiteral("none0"));
    QCOMPARE(s.count(QStringLiteral("sk")), 0);
}

// With fuwurenyuanend set to 1, the shooting payment is journaled with yipai 1. The goods
// supplement on the same order still gets yipai 0.
void TestPayments::paymentAfterStaffRecordedCountsAsShot() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = bookedOrder(s);
    s.exec(QStringLiteral("update dingdan set fuwurenyuanend=1"));
    QVERIFY(takeShootingPayment(
                s.main(), k,
                {QStringLiteral("张丽"), QStringLiteral("2026-12-13"), QStringLiteral("100")},
                QStringLiteral("1"))
                .ok);
    QVERIFY(takeGoodsSupplement(
                s.main(), k,
                {QStringLiteral("50"), QStringLiteral("2026-12-13"), QStringLiteral("张丽"), false},
                QStringLiteral("1"))
                .ok);
    QCOMPARE(s.count(QStringLiteral("sk"), QStringLiteral("yeji='1' and yipai=1")), 1);
    QCOMPARE(s.count(QStringLiteral("sk"), QStringLiteral("yeji='2' and yipai=0")), 1);
}

void TestPayments::pickupSupplementLowersTheArrears() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = bookedOrder(s);
    // This writes the 2020.00 arrears into qiankuan first, so the expected 20.00 is 2020 − 2000.
    storeArrears(s.main(), k);
    const PaymentResult r =
        takePickupSupplement(s.main(), k,
                             {QStringLiteral("2000"), QStringLiteral("2026-12-13"),
                              QStringLiteral("张丽"), QStringLiteral("1")},
                             QStringLiteral("1"));
    QVERIFY(r.ok);
    // The result's newTotal reports the remaining arrears here, not an amount collected.
    QCOMPARE(r.newTotal, QStringLiteral("20.00"));
    QCOMPARE(s.value(QStringLiteral("select qiankuan from dingdan")).toString(),
             QStringLiteral("20.00"));
    // Unlike the goods and pickup rows, this journal row is expected with yeji 1.
    QCOMPARE(s.count(QStringLiteral("sk"), QStringLiteral("xiangmu='取件补款' and yeji='1'")), 1);
    // The recomputed arrears agrees: 3020 − (1000 + 2000) = 20.
    QCOMPARE(storedFigures(s.main(), k).arrears().toString(), QStringLiteral("20.00"));
}

// The seeded 预约收款 journal row stands for the deposit taken at booking, so the correction has a row
// to rewrite.
void TestPayments::moneyCorrectionMovesTheJournalRow() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = bookedOrder(s);
    s.exec(QStringLiteral(
               "insert into sk (kehuid, xiangmu, bukuan) values ('%1', '预约收款', '1000.00')")
               .arg(k));
    const PaymentResult r =
        correctStageAmount(s.main(), k, StageAmount::Deposit, QStringLiteral("800"));
    QVERIFY(r.ok);
    // After lowering the deposit to 800, qiankuan is recomputed as 3020 − 800 = 2220.00.
    QCOMPARE(s.value(QStringLiteral("select dingjin || '|' || qiankuan from dingdan")).toString(),
             QStringLiteral("800.00|2220.00"));
    // The existing journal row is changed in place; there is still only one sk row.
    QCOMPARE(s.value(QStringLiteral("select bukuan from sk")).toString(), QStringLiteral("800.00"));
    // A non-numeric correction is refused.
    QVERIFY(!correctStageAmount(s.main(), k, StageAmount::Shooting, QStringLiteral("abc")).ok);
    // No 选片收款 row existed before this call, yet one with 300.00 is expected after it.
    QVERIFY(correctStageAmount(s.main(), k, StageAmount::Selection, QStringLiteral("300")).ok);
    QCOMPARE(
        s.count(QStringLiteral("sk"), QStringLiteral("xiangmu='选片收款' and bukuan='300.00'")), 1);
}

// The tests run without a GUI application object. The moc include below is needed because
// TestPayments declares Q_OBJECT in this .cpp file.
QTEST_GUILESS_MAIN(TestPayments)
#include "tst_payments.moc"
