/*
 * Tests the booking side of orders: generated card numbers, opening a card, saving a booking with
 * its payment, goods lines and flow rows, the VIP threshold and its stored settings, customer
 * details and card number changes. Each test uses a fresh TempStudio and seeds rows with raw SQL
 * where needed. It then checks the resulting tables by row counts and by concatenated column
 * values. A form comes from aBooking, is completed by applyBookingDefaults for a given date and is
 * written through test::bookOrder or test::bookedOrder. refuseWrites installs a failing trigger to
 * show that a failed save leaves no rows behind.
 */
#include "core/common/Dates.h"
#include "core/customers/VipSettings.h"
#include "core/orders/Booking.h"
#include "core/orders/CustomerDetail.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/store/DbError.h"
#include "core/store/Engine.h"
#include "core/store/Sql.h"
#include "support/BookedOrder.h"
#include "support/RefusedWrite.h"
#include "support/TempStudio.h"

#include <QtTest>

using namespace studio;
using namespace studio::orders;

namespace {

// A package "1" of one album, for bookings with goods lines.
void packageOfOneAlbum(const test::TempStudio& studio) {
    // Catalogue good P1 and package 1 holding one of it, so fillFromPackage("1") gives the booking
    // goods lines to write.
    studio.exec(QStringLiteral("insert into shangpin (spid, spname) values ('P1', '相册')"));
    studio.exec(QStringLiteral(
        "insert into taoxishangpin1 (taoxiid, spid1, shuliang) values ('1', 'P1', '1')"));
}

// Fills every field the booking validation requires, for package 1 at 3000 with 30 photos,
// department 1 and staff 张丽. The deposit is left unset.
BookingForm aBooking(const QString& card) {
    BookingForm f;
    f.member = card;
    f.name = QStringLiteral("王强");
    f.namev = QStringLiteral("李梅");
    f.taoxiid = QStringLiteral("1");
    f.taoxiname = QStringLiteral("浪漫满屋");
    f.jiage = QStringLiteral("3000");
    f.zengsongzhangshu = QStringLiteral("30");
    f.bumen = QStringLiteral("1");
    f.fuzeren = QStringLiteral("张丽");
    return f;
}

}  // namespace

class TestBooking : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void generatedCards_data();
    void generatedCards();
    void cardWithAnUnfinishedOrderIsRefused();
    void savedBookingWritesItsRows();
    void vipThreshold_data();
    void vipThreshold();
    void vipConditionsAreStoredAsAmounts_data();
    void vipConditionsAreStoredAsAmounts();
    void failureInsideTheSaveLeavesNothing();
    void validationNamesWhatIsMissing();
    void customerDetailAddsTheMemberOnce();
    void cardNumberChangeCarriesEverywhere();
    void cardNumberChangeRefusesAUsedNumber();
};

void TestBooking::generatedCards_data() {
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("next");
    // A generated card is the date as yyyyMMdd followed by a sequence of at least three digits,
    // one past that day's largest. A sequence of 999 therefore grows to 1000.
    QTest::newRow("first of the day") << QStringList() << "20261213001";
    QTest::newRow("after D007") << QStringList{"20261213007", "20261213002"} << "20261213008";
    // Cards that carry the date but are not date plus digits, like VIP20261213 and 20261213x99,
    // are ignored, so 003 leads to 004.
    QTest::newRow("manual card with the date")
        << QStringList{"20261213003", "VIP20261213", "20261213x99"} << "20261213004";
    QTest::newRow("yesterday does not count") << QStringList{"20261212099"} << "20261213001";
    QTest::newRow("past 999") << QStringList{"20261213999"} << "202612131000";
    // The four-digit 1000 counts as larger than 009, giving 1001.
    QTest::newRow("numeric, not text, maximum")
        << QStringList{"20261213009", "202612131000"} << "202612131001";
}

void TestBooking::generatedCards() {
    QFETCH(QStringList, existing);
    QFETCH(QString, next);
    test::TempStudio studio;
    QVERIFY(studio.ok());
    for (const QString& card : existing)
        sql::exec(studio.main(), QStringLiteral("insert into dingdan (member) values (:m)"),
                  {{QStringLiteral(":m"), card}});
    QCOMPARE(nextGeneratedCard(studio.main(), QDate(2026, 12, 13)), next);
}

void TestBooking::cardWithAnUnfinishedOrderIsRefused() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    studio.exec(
        QStringLiteral("insert into dingdan (member, name, namev, qjend) values ('A1', '王一', "
                       "'李一', 1), ('A1', '王二', '李二', 1), ('B1', '赵', '钱', 0)"));
    // B1's only order has qjend 0, so opening the card is refused, while A1's orders all have
    // qjend 1.
    const CardOpening unfinished = openCard(studio.main(), QStringLiteral("B1"));
    QVERIFY(!unfinished.status.ok());
    QVERIFY(unfinished.status.message().startsWith(QStringLiteral("该卡号的客户没有完成取件操作")));
    const CardOpening again = openCard(studio.main(), QStringLiteral("A1"));
    QVERIFY(again.status.ok());
    // A1 has finished orders, so its names come from an order and are locked. With no member row,
    // the card is not a member.
    QVERIFY(again.namesLocked && !again.isMember);
    QCOMPARE(again.name, QStringLiteral("王一"));  // the first stored order of the card
    studio.exec(QStringLiteral(
        "insert into member (member, name, namev) values ('A1', '王会员', '李会员')"));
    // Once a member row exists, the names come from it rather than from the orders.
    const CardOpening member = openCard(studio.main(), QStringLiteral("A1"));
    QVERIFY(member.isMember);
    QCOMPARE(member.namev, QStringLiteral("李会员"));
    // An unused card opens with nothing locked and empty names. A card of spaces counts as empty
    // and is refused.
    const CardOpening fresh = openCard(studio.main(), QStringLiteral("C1"));
    QVERIFY(fresh.status.ok() && !fresh.namesLocked && fresh.name.isEmpty());
    QCOMPARE(openCard(studio.main(), QStringLiteral("  ")).status.message(),
             QStringLiteral("错误，会员卡号不能为空！"));
}

void TestBooking::savedBookingWritesItsRows() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    // Read before saving, and expected to equal the kehuid the save assigns.
    const qint64 predicted = predictedCustomerNumber(studio.main());
    BookingForm f = aBooking(QStringLiteral("20261213001"));
    // An empty deposit is stored as 0.00, as the dingdan check below shows.
    f.dingjin.clear();
    applyBookingDefaults(f, QDate(2026, 12, 13));
    QVERIFY(validateBooking(f).ok());
    packageOfOneAlbum(studio);
    GoodsLines lines(studio.main());
    lines.fillFromPackage(QStringLiteral("1"), QDate(2026, 12, 13));
    const BookingResult r = test::bookOrder(studio.main(), f, &lines);
    QCOMPARE(r.kehuid, predicted);
    QVERIFY(studio.count(QStringLiteral("txzengjia1")) > 0);
    // Every txzengjia1 row belongs to the new order.
    QCOMPARE(
        studio.count(QStringLiteral("txzengjia1"), QStringLiteral("kehuid1<>'%1'").arg(r.kehuid)),
        0);
    QCOMPARE(studio.count(QStringLiteral("dingdan")), 1);
    // Six columns are checked at once. Amounts are stored with two decimals even for a zero
    // deposit, and yuyuedate is the date passed to applyBookingDefaults.
    QCOMPARE(studio
                 .value(QStringLiteral("select jiage || '|' || dingjin || '|' || yyend || '|' || "
                                       "xinniangzhuang || '|' || yuyuedate || '|' || gsid from "
                                       "dingdan"))
                 .toString(),
             QStringLiteral("3000.00|0.00|1|0|2026-12-13|1"));
    QVERIFY(studio.value(QStringLiteral("select yyskdate is null from dingdan")).toBool());
    // Even a zero deposit writes exactly one payment row, credited to the form's staff member and
    // card.
    QCOMPARE(studio.count(QStringLiteral("sk"),
                          QStringLiteral("xiangmu='预约收款' and bukuan='0.00' and yeji='1' and "
                                         "kehuid='%1' and ren='张丽' and member='20261213001'")
                              .arg(r.kehuid)),
             1);
    QCOMPARE(studio.count(QStringLiteral("liucheng"), QStringLiteral("kehuid='%1'").arg(r.kehuid)),
             1);
    QVERIFY(!r.vipUpgrade);  // the threshold is empty in a new studio
    // A withdrawn order's number is never given to the next booking.
    studio.exec(QStringLiteral("delete from dingdan"));
    QCOMPARE(predictedCustomerNumber(studio.main()), r.kehuid + 1);
}

void TestBooking::vipThreshold_data() {
    QTest::addColumn<QString>("threshold");
    QTest::addColumn<QString>("receivable");
    QTest::addColumn<bool>("upgrade");
    // An upgrade happens when the receivable is at or above the threshold. An empty or non-numeric
    // threshold never upgrades, even at 99999.
    QTest::newRow("equal") << "3000"
                           << "3000.00" << true;
    QTest::newRow("above") << "3000"
                           << "3000.01" << true;
    QTest::newRow("below") << "3000"
                           << "2999.99" << false;
    QTest::newRow("empty threshold") << ""
                                     << "99999" << false;
    QTest::newRow("unreadable threshold") << "abc"
                                          << "99999" << false;
}

void TestBooking::vipThreshold() {
    QFETCH(QString, threshold);
    QFETCH(QString, receivable);
    QFETCH(bool, upgrade);
    test::TempStudio studio;
    QVERIFY(studio.ok());
    // The threshold is written as raw text into the mbmoney row, bypassing saveVipSettings and its
    // checks.
    sql::exec(studio.main(), QStringLiteral("update mbmoney set mbmoney=:t"),
              {{QStringLiteral(":t"), threshold}});
    QCOMPARE(reachesVipThreshold(studio.main(), Money::parse(receivable)), upgrade);
}

void TestBooking::vipConditionsAreStoredAsAmounts_data() {
    QTest::addColumn<QString>("threshold");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("stored");  // mbmoney|jifen, "" for null
    // Accepted input is trimmed and stored with two decimals, so " 3180.5 " becomes 3180.50, and
    // an empty field becomes null. A refused save must leave the prior row, marked "old".
    QTest::newRow("both typed") << "680"
                                << "20"
                                << ""
                                << "680.00|20.00";
    QTest::newRow("threshold only") << " 3180.5 "
                                    << ""
                                    << ""
                                    << "3180.50|";
    QTest::newRow("nothing: no upgrade, no points") << ""
                                                    << ""
                                                    << ""
                                                    << "|";
    QTest::newRow("threshold not a number") << "6八0"
                                            << "20"
                                            << "升级为贵宾所消费的金额必须是数字！"
                                            << "old";
    QTest::newRow("no points for nothing") << "680"
                                           << "0"
                                           << "每消费多少元为1分必须是大于0的数字！"
                                           << "old";
}

void TestBooking::vipConditionsAreStoredAsAmounts() {
    QFETCH(QString, threshold);
    QFETCH(QString, rate);
    QFETCH(QString, refusal);
    QFETCH(QString, stored);
    test::TempStudio studio;
    QVERIFY(studio.ok());
    // A known prior row lets a refused save be told apart from a write.
    studio.exec(QStringLiteral("update mbmoney set mbmoney='1.00', jifen='2.00'"));
    const Status s = customers::saveVipSettings(studio.main(), {threshold, rate});
    QCOMPARE(s.message(), refusal);
    // Saving updates the one row rather than adding another.
    QCOMPARE(studio.count(QStringLiteral("mbmoney")), 1);
    const QString row =
        studio
            .value(QStringLiteral("select coalesce(mbmoney, '') || '|' || coalesce(jifen, '') "
                                  "from mbmoney"))
            .toString();
    QCOMPARE(row, stored == u"old" ? QStringLiteral("1.00|2.00") : stored);
    // After an accepted save, 3180.50 reaches the threshold exactly when one is set: both 680 and
    // 3180.50 are at or below it, and an empty threshold never upgrades.
    if (s.ok())
        QCOMPARE(reachesVipThreshold(studio.main(), Money::parse(QStringLiteral("3180.50"))),
                 !threshold.trimmed().isEmpty());
}

void TestBooking::failureInsideTheSaveLeavesNothing() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    BookingForm f = aBooking(QStringLiteral("X1"));
    applyBookingDefaults(f, QDate(2026, 12, 13));
    // The last write of the save fails, after the order, its payment and its lines.
    test::refuseWrites(studio.main(), QStringLiteral("fail_liucheng"), QStringLiteral("INSERT"),
                       QStringLiteral("liucheng"), {}, QStringLiteral("disk I/O error"));
    packageOfOneAlbum(studio);
    GoodsLines lines(studio.main());
    lines.fillFromPackage(QStringLiteral("1"), QDate(2026, 12, 13));
    // If bookOrder returns normally, QFAIL ends the test. Only a DbError is caught as expected.
    try {
        test::bookOrder(studio.main(), f, &lines);
        QFAIL("the failure was swallowed");
    } catch (const DbError&) {
    }
    // The trigger is dropped so the long-name case below fails on the name alone.
    store::dropTrigger(studio.main(), QStringLiteral("fail_liucheng"), QStringLiteral("liucheng"));
    // All four tables, including those written before the failing insert, are empty, so the save
    // was undone as a whole.
    for (const char* table : {"dingdan", "sk", "txzengjia1", "liucheng"})
        QCOMPARE(studio.count(QString::fromLatin1(table)), 0);
    // Too long a name fails inside the store, and also leaves nothing.
    f.name = QStringLiteral("一个远远超过十个字的男宾姓名");
    QVERIFY_THROWS_EXCEPTION(DbError, test::bookOrder(studio.main(), f));
    QCOMPARE(studio.count(QStringLiteral("sk")), 0);
}

void TestBooking::validationNamesWhatIsMissing() {
    BookingForm f = aBooking(QStringLiteral("A"));
    // Missing staff alone still gets the one message that names all the required fields.
    f.fuzeren.clear();
    QCOMPARE(validateBooking(f).message(),
             QStringLiteral("提示：套系名称、套系价格、套系张数、定单部门、定单人员不能为空！"));
    f = aBooking(QStringLiteral("A"));
    // applyBookingDefaults fills an empty name with a placeholder, turns a blank dzjine into 0.00
    // and sets yuyuedate to the given date as yyyy-MM-dd.
    f.name.clear();
    f.dzjine = QStringLiteral(" ");
    applyBookingDefaults(f, QDate(2026, 1, 2));
    QCOMPARE(f.name, QStringLiteral("未填写"));
    QCOMPARE(f.dzjine, QStringLiteral("0.00"));
    QCOMPARE(f.yuyuedate, QStringLiteral("2026-01-02"));
}

void TestBooking::customerDetailAddsTheMemberOnce() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    BookingForm f = aBooking(QStringLiteral("V1"));
    applyBookingDefaults(f, QDate(2026, 12, 13));
    const qint64 k = test::bookedOrder(studio.main(), f);
    CoupleData d = coupleOfOrder(studio.main(), k);
    d.vpostb = QStringLiteral("13900001111");
    // The last argument requests the member upgrade. With the mobile number but no keyuandi, the
    // save is refused and no member row is written.
    const Status missing = saveCustomerDetail(studio.main(), k, d, true);
    QCOMPARE(missing.message(), QStringLiteral("女宾移动电话和客源地必须填写，为售后服务做准备！"));
    QCOMPARE(studio.count(QStringLiteral("member")), 0);
    d.keyuandi = QStringLiteral("城东");
    d.vbir = QStringLiteral("1998-05-01");
    // Saved twice to show the member row is written once, not duplicated.
    QVERIFY(saveCustomerDetail(studio.main(), k, d, true).ok());
    QVERIFY(saveCustomerDetail(studio.main(), k, d, true).ok());
    QCOMPARE(
        studio.count(QStringLiteral("member"), QStringLiteral("member='V1' and vbir='1998-05-01'")),
        1);
    QCOMPARE(coupleOfOrder(studio.main(), k).keyuandi, QStringLiteral("城东"));
    // Without the upgrade no member row is made.
    const qint64 k2 = test::bookedOrder(studio.main(), aBooking(QStringLiteral("N1")));
    // Without the upgrade flag, even complete details make no member row for N1.
    QVERIFY(saveCustomerDetail(studio.main(), k2, d, false).ok());
    QCOMPARE(studio.count(QStringLiteral("member"), QStringLiteral("member='N1'")), 0);
}

void TestBooking::cardNumberChangeCarriesEverywhere() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    // Both orders of A, finished or not, are renamed along with the member, txzengjia1, txzengjia3
    // and sk rows. txzengjia2 is seeded by kehuid2 only and is not checked.
    studio.exec(QStringLiteral("insert into dingdan (member, qjend) values ('A', 1), ('A', 0)"));
    studio.exec(QStringLiteral("insert into member (member) values ('A')"));
    studio.exec(QStringLiteral("insert into txzengjia1 (member) values ('A')"));
    studio.exec(QStringLiteral("insert into txzengjia2 (kehuid2) values ('1')"));
    studio.exec(QStringLiteral("insert into txzengjia3 (member) values ('A')"));
    studio.exec(QStringLiteral("insert into sk (member) values ('A'), ('A')"));
    QVERIFY(changeCardNumber(studio.main(), QStringLiteral("A"), QStringLiteral("B")).ok());
    for (const char* table : {"dingdan", "member", "txzengjia1", "txzengjia3", "sk"}) {
        QCOMPARE(studio.count(QString::fromLatin1(table), QStringLiteral("member='A'")), 0);
        QVERIFY(studio.count(QString::fromLatin1(table), QStringLiteral("member='B'")) > 0);
    }
    // A no longer exists anywhere, so a second change from it is refused.
    QCOMPARE(changeCardNumber(studio.main(), QStringLiteral("A"), QStringLiteral("C")).message(),
             QStringLiteral("请检查输入的原会员卡号！"));
}

void TestBooking::cardNumberChangeRefusesAUsedNumber() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    studio.exec(QStringLiteral("insert into dingdan (member) values ('A'), ('B')"));
    studio.exec(QStringLiteral("insert into member (member) values ('M')"));
    studio.exec(QStringLiteral("insert into sk (member) values ('A')"));
    // A new number is refused when it is on an order (B) or only in member (M).
    for (const char* used : {"B", "M"}) {
        QCOMPARE(changeCardNumber(studio.main(), QStringLiteral("A"), QString::fromLatin1(used))
                     .message(),
                 QStringLiteral("输入的“新会员卡号”已经存在，请输入没有人用过的新号码！"));
    }
    // Neither refused change touched A's payment row.
    QCOMPARE(studio.count(QStringLiteral("sk"), QStringLiteral("member='A'")), 1);
    // An empty old number is refused before anything else.
    QCOMPARE(changeCardNumber(studio.main(), QString(), QStringLiteral("Z")).message(),
             QStringLiteral("会员卡号不能为空！"));
}

QTEST_GUILESS_MAIN(TestBooking)
#include "tst_booking.moc"
