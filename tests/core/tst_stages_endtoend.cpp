/*
 * Runs one order through its whole life on the demo catalogue: booking with a deposit, the
 * shooting payment and staff, selection with an added item and two payments, post-production,
 * pickup in two visits and a final supplement. At each step the money is checked through the
 * stored qiankuan and the value storeArrears returns. At the end the sk journal rows are compared,
 * in order, against an expected list. Once the order is closed, the same card can be booked again,
 * and the lookup finds only the new order.
 */
#include "core/catalogue/DemoStudio.h"
#include "core/common/Dates.h"
#include "core/orders/Booking.h"
#include "core/orders/GoodsLines.h"
#include "core/orders/GoodsLinesMoney.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/orders/OrderFigures.h"
#include "core/orders/OrderLookup.h"
#include "core/orders/Payments.h"
#include "core/orders/ServiceStaff.h"
#include "core/orders/StageOrder.h"
#include "core/production/StageLines.h"
#include "core/store/Sql.h"
#include "support/BookedOrder.h"
#include "support/TempStudio.h"

#include <QtTest>

using namespace studio;
using namespace studio::orders;

namespace {

// Every booking and payment goes to branch 1.
const QString kBranch = QStringLiteral("1");
const QString kCard = QStringLiteral("E2E-01");

// These setup options seed the store with the demo catalogue, which supplies package 1 and goods
// item 201.
store::SetupOptions demo() {
    store::SetupOptions o;
    o.seed = catalogue::seedDemoStudio;
    return o;
}

// Package 1 (浪漫经典, 1999.00, six goods) with a deposit of 500.00.
qint64 book(const QSqlDatabase& db, const QDate& day) {
    // The package goods are filled from package 1 as of the booking day, and bookedOrder stores
    // them with the order.
    GoodsLines lines(db, GoodsVariant::booking());
    lines.fillFromPackage(QStringLiteral("1"), day);
    BookingForm f;
    f.member = kCard;
    f.name = QStringLiteral("张伟");
    f.namev = QStringLiteral("刘丽");
    f.taoxiid = QStringLiteral("1");
    f.taoxiname = QStringLiteral("浪漫经典");
    f.jiage = QStringLiteral("1999");
    f.zengsongzhangshu = QStringLiteral("20");
    f.bumen = QStringLiteral("1");
    f.fuzeren = QStringLiteral("王芳");
    f.dingjin = QStringLiteral("500");
    // Shooting is set for one week after booking.
    f.paizhaodate = dates::toText(day.addDays(7));
    // The defaults are applied after the fields above are set, using the booking day.
    applyBookingDefaults(f, day);
    OrderAmounts amounts;
    amounts.jiage = f.jiage;
    amounts.dingjin = f.dingjin;
    return test::bookedOrder(db, f, &lines, kBranch);
}

// One sk journal row, compared by item, normalized amount and yeji.
struct JournalRow {
    QString item, amount, performance;
    bool operator==(const JournalRow&) const = default;
};

QList<JournalRow> journal(const QSqlDatabase& db, qint64 kehuid) {
    QList<JournalRow> rows;
    // The rows come back in id order, which matches the order the payments were taken in.
    QSqlQuery q = sql::exec(
        db, QStringLiteral("select xiangmu, bukuan, yeji from sk where kehuid=:k order by id"),
        {{QStringLiteral(":k"), QString::number(kehuid)}});
    // The amounts are rewritten through Money::parse so the comparison uses one text form, such as
    // 500.00, whatever form sk holds.
    while (q.next())
        rows.append({q.value(0).toString(), Money::parse(q.value(1).toString()).toString(),
                     q.value(2).toString()});
    return rows;
}

}  // namespace

namespace QTest {
// This lets QCOMPARE print a JournalRow when the lists differ. QtTest frees the returned string
// with delete[], which is why it is allocated with qstrdup.
template <>
char* toString(const JournalRow& r) {
    return qstrdup(
        qPrintable(QStringLiteral("%1 %2 yeji %3").arg(r.item, r.amount, r.performance)));
}
}  // namespace QTest

class TestStagesEndToEnd : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anOrderFromBookingToPickup();
};

void TestStagesEndToEnd::anOrderFromBookingToPickup() {
    test::TempStudio s(demo());
    QVERIFY2(s.ok(), qPrintable(s.error()));
    const QSqlDatabase db = s.main();
    const QDate day(2026, 6, 1);
    const qint64 k = book(db, day);
    QVERIFY(k > 0);
    // After booking, the 1999.00 package minus the 500.00 deposit leaves 1499.00.
    QCOMPARE(s.value(QStringLiteral("select qiankuan from dingdan")).toString(),
             QStringLiteral("1499.00"));
    // While the order is open, openCard's status is expected to be false for this card.
    QVERIFY(!openCard(db, kCard).status);

    // Shooting: the package payment, then the staff of the shoot.
    QVERIFY(takeShootingPayment(
                db, k,
                {QStringLiteral("王芳"), dates::toText(day.addDays(7)), QStringLiteral("500")},
                kBranch)
                .ok);
    storeArrears(db, k);
    ShootStaffInput staff;
    staff.photoCount = QStringLiteral("120");
    staff.shootDate = dates::toText(day.addDays(7));
    staff.selectionDate = dates::toText(day.addDays(14));
    staff.roles.sheyingshi = QStringLiteral("003");
    staff.roles.huazhuangshi = QStringLiteral("005");
    QVERIFY(saveShootStaff(db, k, staff).ok());

    // Selection: a 24寸放大照 (280.00) added, saved, the selection payment and the
    // goods supplement taken, the arrears stored as the window does on return.
    GoodsLines lines(db, GoodsVariant::selection());
    // Loading the order's saved goods shows the six package lines.
    loadLines(lines, k);
    QCOMPARE(lines.dataRows(GoodsGrid::Package), 6);
    QCOMPARE(lines.addFromCatalogue(QStringLiteral("201"), AddTarget::Consumption, day.addDays(14)),
             Outcome::Done);
    QVERIFY(lines.commitStaff(0, QStringLiteral("王芳")));
    // The stage check reports no problem, so the save may go ahead.
    QVERIFY(!checkBeforeSave(lines, SaveCheck::Stage));
    // Arrears after this save: 1999.00 + 280.00 - 500.00 deposit - 500.00 package payment =
    // 1279.00.
    QCOMPARE(saveStageGoods(db, {k, std::nullopt, &lines, std::nullopt}).arrears,
             QStringLiteral("1279.00"));
    SelectionPaymentInput selection{QStringLiteral("300"),
                                    QStringLiteral("25"),
                                    QStringLiteral("0"),
                                    dates::toText(day.addDays(14)),
                                    dates::toText(day.addDays(14)),
                                    dates::toText(day.addDays(30)),
                                    QStringLiteral("李婷"),
                                    QString()};
    // The 300 selection payment is taken on the selection day, with 李婷 named in the input.
    QVERIFY(takeSelectionPayment(db, k, selection, kBranch).ok);
    QVERIFY(takeGoodsSupplement(db, k,
                                {QStringLiteral("280"), dates::toText(day.addDays(14)),
                                 QStringLiteral("王芳"), false},
                                kBranch)
                .ok);
    // The arrears become 1279.00 - 300.00 selection payment - 280.00 supplement = 699.00.
    QCOMPARE(storeArrears(db, k), QStringLiteral("699.00"));
    // The order is marked at selection (xpend 1), its payment is stored as xpsk 300.00, and 李婷 is
    // stored as er.
    QCOMPARE(
        s.value(QStringLiteral("select xpend || ',' || xpsk || ',' || er from dingdan")).toString(),
        QStringLiteral("1,300.00,李婷"));

    // Post-production finishes every line.
    QList<production::StageLine> stage = production::stageLines(db, k);
    // There are seven lines: the six package goods plus the added item, and all seven count as
    // unfinished until saved.
    QCOMPARE(stage.size(), 7);
    QCOMPARE(production::unfinishedItems(db).size(), 7);
    for (production::StageLine& l : stage)
        QVERIFY(production::toggleFinished(l, day.addDays(20)).ok());
    // Every line is finished on day 20 and saved, which empties the unfinished list.
    production::saveProduction(db, {k, std::nullopt, {}, stage});
    QVERIFY(production::unfinishedItems(db).isEmpty());

    // Pickup in two visits: the order stays open until the last line goes.
    stage = production::stageLines(db, k);
    QVERIFY(production::toggleCollected(stage[0], day.addDays(30)).ok());
    production::PickupOutcome picked =
        production::savePickup(db, {k, std::nullopt, {}, stage, QStringLiteral("李婷")});
    QVERIFY(picked.ok());
    QVERIFY(!picked.closed);
    stage = production::stageLines(db, k);
    for (production::StageLine& l : stage)
        if (!l.collected) QVERIFY(production::toggleCollected(l, day.addDays(31)).ok());
    picked = production::savePickup(db, {k, std::nullopt, {}, stage, QStringLiteral("李婷")});
    QVERIFY(picked.ok());
    QVERIFY(picked.closed);
    // Service goods of the package (精修入册照片, 底片光盘) are closed, physical goods not.
    QCOMPARE(s.count(QStringLiteral("txzengjia1"), QStringLiteral("pdf=1")), 2);
    QCOMPARE(s.count(QStringLiteral("txzengjia3"), QStringLiteral("pdf=1")), 0);
    // What is still owed is taken as the pickup supplement.
    const QString owed = s.value(QStringLiteral("select qiankuan from dingdan")).toString();
    // 699.00 is still owed, so arrearsOutstanding returns true.
    QVERIFY(production::arrearsOutstanding(owed));
    QVERIFY(takePickupSupplement(
                db, k,
                {owed, dates::toText(day.addDays(31)), QStringLiteral("李婷"), QStringLiteral("2")},
                kBranch)
                .ok);
    // The 699.00 pickup supplement clears qiankuan to 0.00, and storeArrears agrees.
    QCOMPARE(s.value(QStringLiteral("select qiankuan from dingdan")).toString(),
             QStringLiteral("0.00"));
    QCOMPARE(storeArrears(db, k), QStringLiteral("0.00"));

    // Five journal rows, in the order the payments were taken: the two 500.00 rows carry yeji 1,
    // and the later three carry yeji 2.
    const QList<JournalRow> expected = {
        {QStringLiteral("预约收款"), QStringLiteral("500.00"), QStringLiteral("1")},
        {QStringLiteral("套系补款"), QStringLiteral("500.00"), QStringLiteral("1")},
        {QStringLiteral("选片收款"), QStringLiteral("300.00"), QStringLiteral("2")},
        {QStringLiteral("商品补款"), QStringLiteral("280.00"), QStringLiteral("2")},
        {QStringLiteral("取件补款"), QStringLiteral("699.00"), QStringLiteral("2")},
    };
    QCOMPARE(journal(db, k), expected);
    QCOMPARE(s.value(QStringLiteral("select qjend from dingdan where kehuid=%1").arg(k)).toInt(),
             1);
    QCOMPARE(findOpenOrderByCard(db, kCard).outcome, CardLookup::None);
    // With the order closed, openCard's status becomes true for the card.
    QVERIFY(openCard(db, kCard).status);
    // Booking sixty days later creates a new order. The lookup then finds exactly that one, and
    // its number is larger than the first.
    const qint64 again = book(db, day.addDays(60));
    const CardLookup next = findOpenOrderByCard(db, kCard);
    QCOMPARE(next.outcome, CardLookup::One);
    QCOMPARE(next.kehuid, again);
    QVERIFY(again > k);
}

QTEST_GUILESS_MAIN(TestStagesEndToEnd)
#include "tst_stages_endtoend.moc"
