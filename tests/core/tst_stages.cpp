/*
 * Tests the order-stage logic against a temporary studio store: finding an open order by card,
 * ticking production lines finished, ticking them collected and saving a pickup, refusing saves
 * whose lines were rewritten elsewhere, reading arrears text, and the overdue, uncollected and
 * search queries. Each test builds its own TempStudio and inserts rows straight into dingdan,
 * txzengjia1 and txzengjia3 with raw SQL. It then calls the production or order functions and
 * checks both their results and the rows they leave behind. Line edits happen in memory through
 * toggleFinished and toggleCollected, and they reach the store only through saveProduction or
 * savePickup.
 */
#include "core/orders/OrderLookup.h"
#include "core/orders/OrderVersion.h"
#include "core/production/StageLines.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"
#include "support/TempStudio.h"

#include <QtTest>

using namespace studio;
using namespace studio::production;

namespace {

// An order that chose its photos: two package lines (one service, one physical
// goods) and one added line.
qint64 selectedOrder(test::TempStudio& s, const QString& card, bool xpend = true) {
    // The xpend column takes the flag, so a caller can make an order that has not yet reached
    // selection; kehuid is assigned by the store.
    sql::exec(s.main(),
              QStringLiteral("insert into dingdan (member, name, namev, gsid, xpend, qujiandate) "
                             "values (:m, '王', '李', '1', :x, '2026-12-20')"),
              {{QStringLiteral(":m"), card}, {QStringLiteral(":x"), xpend ? 1 : 0}});
    // The new order number is taken as the largest kehuid, so this relies on the insert just made
    // being the newest order.
    const qint64 k = s.value(QStringLiteral("select max(kehuid) from dingdan")).toLongLong();
    // Two package lines go into txzengjia1: S1, which one test registers in shangpin as service
    // goods, and P1, which is physical goods.
    s.exec(QStringLiteral("insert into txzengjia1 (kehuid1, zspid1, kehuname, shuliang, member) "
                          "values ('%1', 'S1', '精修', '1', '%2'), ('%1', 'P1', '相册', '1', '%2')")
               .arg(k)
               .arg(card));
    // One added line goes into txzengjia3 with quantity 2. The unfinished-list and
    // uncollected-sheet tests look for it by its name 放大 and its count.
    s.exec(QStringLiteral("insert into txzengjia3 (kehuid3, zspid3, kehuname, shuliang, member) "
                          "values ('%1', 'P2', '放大', '2', '%2')")
               .arg(k)
               .arg(card));
    return k;
}

}  // namespace

// Each private slot runs as one QtTest case, and arrears_data feeds arrears one row at a time.
class TestStages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {}
    void findingByCard();
    void finishingAndUnfinishing();
    void unfinishedListJoinsByOrderNumber();
    void collectingNeedsAFinishedLine();
    void partialPickupLeavesTheOrderOpen();
    void linesRewrittenElsewhereAreNotSilentlySkipped();
    void arrears_data();
    void arrears();
    void overdueListsOpenOrdersDueTodayOrEarlier();
    void uncollectedSheetPairsTheLists();
    void searchesMatchTypedTextLiterally();
};

void TestStages::findingByCard() {
    test::TempStudio s;
    QVERIFY(s.ok());
    // Data from before the store kept one open order per card.
    s.exec(QStringLiteral("DROP INDEX ux_dingdan_open_card"));
    selectedOrder(s, QStringLiteral("A"));
    selectedOrder(s, QStringLiteral("B"));
    // Card B gets a second open order, so the lookup must report Many rather than pick one.
    selectedOrder(s, QStringLiteral("B"));
    // Card C has only an order with qjend=1, which the lookup must not count as open, so it
    // reports None.
    s.exec(QStringLiteral("insert into dingdan (member, qjend) values ('C', 1)"));
    QCOMPARE(orders::findOpenOrderByCard(s.main(), QStringLiteral("A")).outcome,
             orders::CardLookup::One);
    QCOMPARE(orders::findOpenOrderByCard(s.main(), QStringLiteral("B")).outcome,
             orders::CardLookup::Many);
    QCOMPARE(orders::findOpenOrderByCard(s.main(), QStringLiteral("C")).outcome,
             orders::CardLookup::None);
}

void TestStages::finishingAndUnfinishing() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = selectedOrder(s, QStringLiteral("A"));
    // The test expects stageLines to return three lines: the two package lines first, then the
    // added line.
    QList<StageLine> lines = stageLines(s.main(), k);
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].package && lines[0].serviceGoods == false);  // S1 not in the catalogue
    const QDate today(2026, 12, 13);
    lines[0].finishedOn = QStringLiteral("2026-12-01");  // typed by hand earlier
    QVERIFY(toggleFinished(lines[0], today).ok());
    QCOMPARE(lines[0].finishedOn, QStringLiteral("2026-12-01"));  // an existing date is kept
    // A line with no date gets today's date, here 2026-12-13.
    QVERIFY(toggleFinished(lines[1], today).ok());
    QCOMPARE(lines[1].finishedOn, QStringLiteral("2026-12-13"));
    lines[1].finishedBy = QStringLiteral("赵后期");
    QVERIFY(toggleFinished(lines[1], today).ok());  // unticking clears date and person
    QVERIFY(lines[1].finishedOn.isEmpty() && lines[1].finishedBy.isEmpty());
    // This save passes std::nullopt for the version and an empty earlier read, unlike the stale
    // test below, which passes both.
    QVERIFY(saveProduction(s.main(), {k, std::nullopt, {}, lines}).ok());
    // Line S1 was stored finished with the hand-typed date, not with today's date.
    QCOMPARE(
        s.count(QStringLiteral("txzengjia1"), QStringLiteral("houqi=1 and houqidate='2026-12-01'")),
        1);
    // Line P1 went finished and back again, so its date is null and houqiren is empty or null; the
    // coalesce covers both cases.
    QCOMPARE(s.count(QStringLiteral("txzengjia1"),
                     QStringLiteral("houqi=0 and houqidate is null and coalesce(houqiren, '')=''")),
             1);
    // A collected line cannot be unticked.
    lines[0].collected = true;
    // The refusal leaves the line as it was, so finished stays true.
    QVERIFY(!toggleFinished(lines[0], today).ok());
    QVERIFY(lines[0].finished);
}

void TestStages::unfinishedListJoinsByOrderNumber() {
    test::TempStudio s;
    QVERIFY(s.ok());
    // Dropping the index lets card A hold both orders below at once.
    s.exec(QStringLiteral("DROP INDEX ux_dingdan_open_card"));
    // The same card: an older order not yet at selection and a newer one that is.
    const qint64 older = selectedOrder(s, QStringLiteral("A"), false);
    const qint64 newer = selectedOrder(s, QStringLiteral("A"), true);
    const qint64 done = selectedOrder(s, QStringLiteral("D"), true);
    // Setting qjend=1 closes order D, so its lines drop out of the list.
    s.exec(QStringLiteral("update dingdan set qjend=1 where kehuid=%1").arg(done));
    // With S1 finished, only P1 and P2 of the newer order remain unfinished.
    s.exec(QStringLiteral("update txzengjia1 set houqi=1 where kehuid1='%1' and zspid1='S1'")
               .arg(newer));
    const auto items = unfinishedItems(s.main());
    QCOMPARE(items.size(), 2);
    // Both items belong to the newer order, so items are tied to the order number and not to the
    // card it shares with the older order.
    for (const UnfinishedItem& i : items) QCOMPARE(i.kehuid, QString::number(newer));
    // Package lines come before added lines.
    QVERIFY(items[0].package && !items[1].package);
    QCOMPARE(items[1].goodsName, QStringLiteral("放大"));
    Q_UNUSED(older);
}

void TestStages::collectingNeedsAFinishedLine() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = selectedOrder(s, QStringLiteral("A"));
    QList<StageLine> lines = stageLines(s.main(), k);
    // Ticking collected on a line that is not yet finished fails with this message and leaves
    // collected false.
    QCOMPARE(toggleCollected(lines[0], QDate(2026, 12, 13)).message(),
             QStringLiteral("只有制作完成了的件才能取走！"));
    QVERIFY(!lines[0].collected);
    // A collected flag that reaches the save on an unfinished line is refused too.
    lines[0].collected = true;
    // savePickup checks the flags itself, so setting collected directly does not get past it, and
    // no row is written with qjf=1.
    QVERIFY(!savePickup(s.main(), {k, std::nullopt, {}, lines, QStringLiteral("张丽")}).ok());
    QCOMPARE(s.count(QStringLiteral("txzengjia1"), QStringLiteral("qjf=1")), 0);
}

void TestStages::partialPickupLeavesTheOrderOpen() {
    test::TempStudio s;
    QVERIFY(s.ok());
    // In shangpin, S1 has bz 0 while P1 and P2 have bz 1. The test expects S1 to come out as
    // service goods and P1 not.
    s.exec(
        QStringLiteral("insert into shangpin (spid, bz) values ('S1', 0), ('P1', 1), ('P2', 1)"));
    const qint64 k = selectedOrder(s, QStringLiteral("A"));
    // Every line is finished first, so all three can be collected.
    s.exec(QStringLiteral("update txzengjia1 set houqi=1"));
    s.exec(QStringLiteral("update txzengjia3 set houqi=1"));
    QList<StageLine> lines = stageLines(s.main(), k);
    QVERIFY(lines[0].serviceGoods && !lines[1].serviceGoods);
    // A pickup with an empty staff name is refused with this message.
    QCOMPARE(savePickup(s.main(), {k, std::nullopt, {}, lines, QString()}).status.message(),
             QStringLiteral("取件门市不能为空！"));
    QVERIFY(toggleCollected(lines[0], QDate(2026, 12, 13)).ok());
    QVERIFY(toggleCollected(lines[1], QDate(2026, 12, 13)).ok());
    // Two of the three lines are collected: the save succeeds, but closed stays false.
    PickupOutcome picked =
        savePickup(s.main(), {k, std::nullopt, {}, lines, QStringLiteral("张丽")});
    QVERIFY(picked.ok());
    QVERIFY(!picked.closed);
    // The order stays open (qjend 0) while the staff name is already stored, so the concatenation
    // reads 0张丽.
    QCOMPARE(s.value(QStringLiteral("select qjend || qujianfuzeren from dingdan")).toString(),
             QStringLiteral("0张丽"));
    // The collected service line S1 gets pdf=1 and date1 set to the collection date.
    QCOMPARE(s.count(QStringLiteral("txzengjia1"),
                     QStringLiteral("zspid1='S1' and pdf=1 and date1='2026-12-13'")),
             1);
    // The physical line P1 is collected (qjf=1) but keeps pdf=0.
    QCOMPARE(
        s.count(QStringLiteral("txzengjia1"), QStringLiteral("zspid1='P1' and pdf=0 and qjf=1")),
        1);
    // Later the last line goes too and the order is finished.
    lines = stageLines(s.main(), k);
    QVERIFY(toggleCollected(lines[2], QDate(2026, 12, 14)).ok());
    picked = savePickup(s.main(), {k, std::nullopt, {}, lines, QStringLiteral("张丽")});
    QVERIFY(picked.ok());
    // Once every line is collected, the save reports closed and sets qjend to 1, so card A has no
    // open order left.
    QVERIFY(picked.closed);
    QCOMPARE(s.value(QStringLiteral("select qjend from dingdan")).toInt(), 1);
    QCOMPARE(orders::findOpenOrderByCard(s.main(), QStringLiteral("A")).outcome,
             orders::CardLookup::None);
}

void TestStages::linesRewrittenElsewhereAreNotSilentlySkipped() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = selectedOrder(s, QStringLiteral("A"));
    // Both saves below receive this version and the snapshot read. The test expects both to be
    // recognized as stale after the rewrite.
    const qint64 version = *orders::orderVersion(s.main(), k);
    const QList<StageLine> read = stageLines(s.main(), k);
    QList<StageLine> lines = read;
    QVERIFY(toggleFinished(lines[0], QDate(2026, 12, 13)).ok());
    // Another window rewrites the order's lines: they get new row numbers.
    s.exec(
        QStringLiteral("insert into txzengjia1 (kehuid1, zspid1, kehuname, shuliang) select "
                       "kehuid1, zspid1, kehuname, shuliang from txzengjia1"));
    // In a fresh store the original two lines have ids 1 and 2. Deleting them leaves the lines in
    // read pointing at rows that no longer exist.
    s.exec(QStringLiteral("delete from txzengjia1 where id <= 2"));
    const orders::SaveOutcome produced = saveProduction(s.main(), {k, version, read, lines});
    // The save is reported stale with the shared message and writes nothing, so no row has
    // houqi=1.
    QVERIFY(produced.stale);
    QCOMPARE(produced.status.message(), orders::staleOrderMessage());
    QCOMPARE(s.count(QStringLiteral("txzengjia1"), QStringLiteral("houqi=1")), 0);
    lines[0].collected = true;
    // savePickup is refused the same way, and the pickup staff name is not stored.
    QVERIFY(savePickup(s.main(), {k, version, read, lines, QStringLiteral("张丽")}).stale);
    QCOMPARE(s.value(QStringLiteral("select coalesce(qujianfuzeren, '') from dingdan")).toString(),
             QString());
}

// The rows cover zero written several ways, a negative amount and empty text. Only a positive
// amount, even a single cent, counts as owed.
void TestStages::arrears_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("owed");
    QTest::newRow("positive") << "120.00" << true;
    QTest::newRow("settled") << "0.00" << false;
    QTest::newRow("plain zero") << "0" << false;
    QTest::newRow("negative zero") << "-0.00" << false;
    QTest::newRow("overpaid") << "-50.00" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("a cent") << "0.01" << true;
}

void TestStages::arrears() {
    QFETCH(QString, text);
    QFETCH(bool, owed);
    QCOMPARE(arrearsOutstanding(text), owed);
}

void TestStages::overdueListsOpenOrdersDueTodayOrEarlier() {
    test::TempStudio s;
    QVERIFY(s.ok());
    // Branch 1 gets orders due today, in the past and tomorrow, plus one closed order and one with
    // no due date; one more order is on branch 2.
    s.exec(
        QStringLiteral("insert into dingdan (member, gsid, qujiandate, qjend) values "
                       "('today', '1', '2026-12-13', 0), ('past', '1', '2026-11-01', 0), "
                       "('future', '1', '2026-12-14', 0), "
                       "('closed', '1', '2026-12-01', 1), ('branch2', '2', '2026-12-01', 0), "
                       "('nodate', '1', '', 0)"));
    QStringList cards;
    for (const orders::OrderRow& o :
         overduePickups(s.main(), QDate(2026, 12, 13), QStringLiteral("1")))
        cards << o.member;
    // Only the open branch-1 orders due on or before 2026-12-13 are listed, earliest due date
    // first. The orders with an empty date, due tomorrow, closed or on the other branch are left
    // out.
    QCOMPARE(cards, QStringList({QStringLiteral("past"), QStringLiteral("today")}));
}

void TestStages::uncollectedSheetPairsTheLists() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = selectedOrder(s, QStringLiteral("A"));
    // Marking S1 collected leaves P1 as the only uncollected package line.
    s.exec(QStringLiteral("update txzengjia1 set qjf=1 where zspid1='S1'"));
    const std::vector<orders::PrintSheetRow> sheet = uncollectedSheet(s.main(), k);
    QCOMPARE(sheet.size(), size_t(1));
    const orders::PrintSheetRow& r = sheet[0];
    // The single row pairs the package line P1 (quantity 1) with the added line P2 放大 (quantity
    // 2), side by side.
    QCOMPARE(QStringList({r.spid1.toString(), r.sl1.toString(), r.spid3.toString(),
                          r.spname.toString(), r.sl3.toString()})
                 .join(u'|'),
             QStringLiteral("P1|1|P2|放大|2"));
}

void TestStages::searchesMatchTypedTextLiterally() {
    test::TempStudio s;
    QVERIFY(s.ok());
    // These names contain a quote, a percent sign and an underscore, which would act as special
    // characters in SQL text or in a LIKE pattern.
    s.exec(
        QStringLiteral("insert into dingdan (namev, vpostb) values ('O''Brien', '139'), ('100%', "
                       "'138'), ('王_芳', ''), ('王芳', '')"));
    auto names = [&](orders::SearchBy by, const QString& text) {
        QStringList list;
        for (const orders::OrderRow& o : orders::searchOrders(s.main(), by, text)) list << o.namev;
        return list;
    };
    // A quote in the search text is matched as a plain character.
    QCOMPARE(names(orders::SearchBy::BrideName, QStringLiteral("'B")),
             QStringList{QStringLiteral("O'Brien")});
    // A % in the search text matches only the name that contains it.
    QCOMPARE(names(orders::SearchBy::BrideName, QStringLiteral("%")),
             QStringList{QStringLiteral("100%")});
    // An _ in the search text matches only 王_芳, not 王芳.
    QCOMPARE(names(orders::SearchBy::BrideName, QStringLiteral("_")),
             QStringList{QStringLiteral("王_芳")});
    // Plain text still matches partially: 王 finds both names that contain it.
    QCOMPARE(names(orders::SearchBy::BrideName, QStringLiteral("王")).size(), 2);
    // BrideMobile searches vpostb, so 138 finds the row whose namev is 100%.
    QCOMPARE(names(orders::SearchBy::BrideMobile, QStringLiteral("138")),
             QStringList{QStringLiteral("100%")});
}

QTEST_GUILESS_MAIN(TestStages)
#include "tst_stages.moc"
