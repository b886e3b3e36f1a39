/*
 * Checks the stock figures shown for goods against the order lines that use them, the low-stock
 * alarm and its threshold, and taking goods into stock. Each test function builds its own
 * TempStudio, writes goods into shangpin and lines into txzengjia1 or txzengjia3 with raw SQL,
 * then reads the figure back as display text through the stock functions. The expected figures
 * follow one rule. Physical goods (bz 1) lose the quantity of produced lines (houqi 1). Service
 * goods (bz 0) gain the quantity of lines not yet picked up (pdf 0). Lines in txzengjia2 never
 * count. Refusals are compared with the message texts the stock module itself returns.
 */
#include "core/stock/Stock.h"
#include "core/stock/StockIn.h"
#include "support/TempStudio.h"

#include <QtTest>

using namespace studio;

class TestStock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each _data function feeds rows to the slot of the same name, and QtTest runs that slot once
    // per row.
    void stockFigures_data();
    void stockFigures();
    void lowStockMarksOnlyPhysicalGoodsBelowTheThreshold();
    void stockFollowsEveryChangeOfTheLines();
    void takeIntoStock_data();
    void takeIntoStock();
    void threshold_data();
    void threshold();
};

void TestStock::stockFigures_data() {
    QTest::addColumn<bool>("physical");
    QTest::addColumn<QString>("lines");  // "table:quantity:houqi:pdf;..."
    QTest::addColumn<QString>("stock");
    // A1 starts at sl 10. Three produced lines of quantity 1 leave 10 - 3 = 7, whether a line sits
    // in txzengjia1 or txzengjia3.
    QTest::newRow("physical, three lines produced") << true << "1:1:1:0;1:1:1:0;3:1:1:0"
                                                    << "7";
    // Only the produced line of 3 is taken off, giving 10 - 3 = 7. The unproduced line changes
    // nothing.
    QTest::newRow("physical, one of two produced") << true << "1:3:1:0;1:3:0:0"
                                                   << "7";
    // Both lines are produced: 10 - 3 - 3 = 4.
    QTest::newRow("physical, both produced") << true << "1:3:1:0;1:3:1:0"
                                             << "4";
    // For service goods the pending lines (pdf 0) are added: 10 + 1 + 1 + 1 = 13.
    QTest::newRow("service, three pending") << false << "1:1:0:0;3:1:0:0;3:1:0:0"
                                            << "13";
    // With every line picked up (pdf 1), nothing is added and the figure equals sl again.
    QTest::newRow("service, picked up") << false << "3:1:0:1;3:1:0:1"
                                        << "10";
    // A quantity that is not a number counts as nothing, so the produced line leaves the figure at
    // 10.
    QTest::newRow("quantity that is no number") << true << "3:abc:1:0"
                                                << "10";
    // An empty line list is split into no parts, so only the replaced-goods row below exists.
    QTest::newRow("no lines") << true << ""
                              << "10";
}

void TestStock::stockFigures() {
    QFETCH(bool, physical);
    QFETCH(QString, lines);
    QFETCH(QString, stock);
    // A fresh studio per row, so no row sees another row's goods or lines.
    test::TempStudio studio;
    QVERIFY(studio.ok());
    studio.exec(QStringLiteral("insert into shangpin (spid, spname, splb, sl, bz) values ('A1', "
                               "'相册', '相册类', '10', %1)")
                    .arg(physical ? 1 : 0));
    // SkipEmptyParts turns the empty "no lines" text into zero iterations instead of one empty
    // line.
    for (const QString& line : lines.split(u';', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u':');
        // "1" selects txzengjia1 and any other value selects txzengjia3. Each table names its
        // goods column differently.
        const QString table =
            f[0] == u"1" ? QStringLiteral("txzengjia1") : QStringLiteral("txzengjia3");
        const QString key = f[0] == u"1" ? QStringLiteral("zspid1") : QStringLiteral("zspid3");
        // The quantity is written quoted, as text, while houqi and pdf go in as bare numbers.
        studio.exec(
            QStringLiteral("insert into %1 (%2, shuliang, houqi, pdf) values ('A1', '%3', %4, %5)")
                .arg(table, key, f[1], f[2], f[3]));
    }
    // Replaced goods never count.
    studio.exec(
        QStringLiteral("insert into txzengjia2 (zspid2, shuliang, houqi) values ('A1', '5', 1)"));
    // The category listing and the single lookup by spid must both show the same figure.
    const auto goods = stock::goodsWithStock(studio.main(), QStringLiteral("相册类"));
    QCOMPARE(goods.size(), size_t(1));
    QCOMPARE(goods[0].stockText(), stock);
    QCOMPARE(stock::goodsItem(studio.main(), QStringLiteral("A1"))->stockText(), stock);
}

void TestStock::lowStockMarksOnlyPhysicalGoodsBelowTheThreshold() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    // The alarm threshold lives in the single kctixing row. Setting it to 5 lets 4 and 5 fall on
    // either side.
    studio.exec(QStringLiteral("update kctixing set tixing = 5"));
    studio.exec(
        QStringLiteral("insert into shangpin (spid, splb, sl, bz) values ('P4', 'x', '4', 1), "
                       "('P5', 'x', '5', 1), ('S0', 'x', '0', 0)"));
    const int threshold = stock::lowStockThreshold(studio.main());
    QCOMPARE(threshold, 5);
    const auto goods = stock::goodsWithStock(studio.main(), QStringLiteral("x"));
    QCOMPARE(goods.size(), size_t(3));
    // P4 is low because 4 < 5. P5 sits exactly at the threshold and is not low.
    QVERIFY(stock::isLowStock(goods[0], threshold));   // P4
    QVERIFY(!stock::isLowStock(goods[1], threshold));  // P5
    QVERIFY(!stock::isLowStock(goods[2], threshold));  // service goods have no stock alarm
    QCOMPARE(stock::goodsWithStock(studio.main(), QString(), true).size(), size_t(2));
}

void TestStock::stockFollowsEveryChangeOfTheLines() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    studio.exec(
        QStringLiteral("insert into shangpin (spid, splb, sl, bz) values ('P', 'x', '10', 1), "
                       "('S', 'x', '0', 0)"));
    // Each call queries the database again, so each comparison sees the figure after the statement
    // just before it.
    auto stockOf = [&](const char* spid) {
        return stock::goodsItem(studio.main(), QString::fromLatin1(spid))->stockText();
    };
    // P starts at 10. The produced line of 3 takes 3 and the unproduced one nothing, giving 7.
    studio.exec(
        QStringLiteral("insert into txzengjia1 (kehuid1, zspid1, shuliang, houqi) values ('1', "
                       "'P', '3', 1), ('1', 'P', '3', 0)"));
    QCOMPARE(stockOf("P"), QStringLiteral("7"));
    studio.exec(
        QStringLiteral("update txzengjia1 set houqi=1 where houqi=0"));  // the second is produced
    // Once both lines are produced, 10 - 3 - 3 = 4.
    QCOMPARE(stockOf("P"), QStringLiteral("4"));
    studio.exec(QStringLiteral(
        "update txzengjia1 set shuliang='1' where id=(select min(id) from txzengjia1)"));
    // The first line shrinks from 3 to 1, so 10 - 1 - 3 = 6. A changed quantity is followed, not
    // only inserts.
    QCOMPARE(stockOf("P"), QStringLiteral("6"));
    studio.exec(QStringLiteral("delete from txzengjia1"));
    // With every line deleted, nothing is used and the figure returns to sl.
    QCOMPARE(stockOf("P"), QStringLiteral("10"));
    // Service goods: reserved until picked up; a line moved to other goods moves its count.
    studio.exec(
        QStringLiteral("insert into txzengjia3 (kehuid3, zspid3, shuliang) values ('1', 'S', '1'), "
                       "('1', 'S', '1')"));
    // S starts at 0, and its two pending lines of 1 give 2.
    QCOMPARE(stockOf("S"), QStringLiteral("2"));
    studio.exec(
        QStringLiteral("update txzengjia3 set pdf=1 where id=(select min(id) from txzengjia3)"));
    // Picking up the first line (pdf 1) removes it from the reserved count: 1.
    QCOMPARE(stockOf("S"), QStringLiteral("1"));
    // The remaining pending line moves to P and becomes produced. S drops to 0, and P, whose own
    // lines were deleted above, shows 10 - 1 = 9.
    studio.exec(QStringLiteral("update txzengjia3 set zspid3='P', houqi=1 where pdf=0"));
    QCOMPARE(stockOf("S"), QStringLiteral("0"));
    QCOMPARE(stockOf("P"), QStringLiteral("9"));
    // The kept sums always equal a recount of the lines.
    QCOMPARE(studio
                 .value(QStringLiteral("select count(*) from goods_usage u where produced <> "
                                       "coalesce((select sum(cents(shuliang)) from "
                                       "(select zspid1 as g, shuliang, houqi from txzengjia1 union "
                                       "all select zspid3, shuliang, houqi from txzengjia3) as l "
                                       "where g = u.spid and houqi = 1), 0)"))
                 .toInt(),
             0);
}

void TestStock::takeIntoStock_data() {
    QTest::addColumn<QString>("spid");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("refusal");  // empty: taken in
    QTest::addColumn<QString>("stock");    // P's stock afterwards
    // The refusal texts come from the stock module, so the rows follow its wording.
    const QString noGoods = stock::noGoodsChosenMessage();
    const QString notWhole = stock::quantityNotWholeMessage();
    // Before intake P shows 7 (sl 10 minus the produced 3). Taking in 3 gives 10.
    QTest::newRow("adds") << "P"
                          << "3"
                          << ""
                          << "10";
    // A negative quantity is accepted as a correction: 7 - 2 = 5.
    QTest::newRow("negative corrects downwards") << "P"
                                                 << "-2"
                                                 << ""
                                                 << "5";
    // A result below zero is still taken in and shown: 7 - 9 = -2.
    QTest::newRow("below zero is shown") << "P"
                                         << "-9"
                                         << ""
                                         << "-2";
    // Surrounding spaces are ignored: 7 + 4 = 11.
    QTest::newRow("spaces around") << "P"
                                   << " 4 "
                                   << ""
                                   << "11";
    // Each refused row leaves P's figure at 7.
    QTest::newRow("empty") << "P"
                           << "" << notWhole << "7";
    QTest::newRow("only a sign") << "P"
                                 << "-" << notWhole << "7";
    QTest::newRow("not a number") << "P"
                                  << "3箱" << notWhole << "7";
    QTest::newRow("fraction") << "P"
                              << "1.5" << notWhole << "7";
    // Ten digits form a whole number but are still refused, with the same message as other bad
    // quantities.
    QTest::newRow("too long") << "P"
                              << "1234567890" << notWhole << "7";
    // An empty, service or unknown spid is refused with the no-goods message.
    QTest::newRow("no goods chosen") << ""
                                     << "3" << noGoods << "7";
    QTest::newRow("service goods") << "S"
                                   << "3" << noGoods << "7";
    QTest::newRow("unknown goods") << "X"
                                   << "3" << noGoods << "7";
}

void TestStock::takeIntoStock() {
    QFETCH(QString, spid);
    QFETCH(QString, quantity);
    QFETCH(QString, refusal);
    QFETCH(QString, stock);
    test::TempStudio studio;
    QVERIFY(studio.ok());
    studio.exec(
        QStringLiteral("insert into shangpin (spid, splb, sl, bz) values ('P', 'x', '10', 1), "
                       "('S', 'x', '0', 0)"));
    // Three used by post-production, so the figure is not just the received quantity.
    studio.exec(
        QStringLiteral("insert into txzengjia1 (kehuid1, zspid1, shuliang, houqi) values ('1', "
                       "'P', '3', 1)"));
    // The figure P had before (7) includes the produced line, so the result shows more than the
    // received quantity.
    const stock::StockInResult result = stock::takeIntoStock(studio.main(), spid, quantity);
    QCOMPARE(result.status.message(), refusal);
    QCOMPARE(result.status.ok(), refusal.isEmpty());
    // The returned goods are only read when intake was accepted.
    if (result.status.ok()) QCOMPARE(result.goods.stockText(), stock);
    // Read back from the database, so a refusal must have left P's figure at 7.
    QCOMPARE(stock::goodsItem(studio.main(), QStringLiteral("P"))->stockText(), stock);
    // S's stored sl stays '0' in every row, including the row where S itself is refused.
    QCOMPARE(studio.value(QStringLiteral("select sl from shangpin where spid='S'")).toString(),
             QStringLiteral("0"));
}

void TestStock::threshold_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("threshold");
    // Zero is stored as a valid threshold, while negative, non-numeric, empty and too large inputs
    // are refused and leave 5.
    QTest::newRow("whole") << "7" << true << 7;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("negative") << "-1" << false << 5;
    QTest::newRow("not a number") << "五" << false << 5;
    QTest::newRow("empty") << "" << false << 5;
    // 99999999999 is larger than a 32-bit int can hold, and the row expects it to be refused.
    QTest::newRow("too large") << "99999999999" << false << 5;
}

void TestStock::threshold() {
    QFETCH(QString, typed);
    QFETCH(bool, stored);
    QFETCH(int, threshold);
    test::TempStudio studio;
    QVERIFY(studio.ok());
    // Storing 5 first lets a refused input be seen to leave the earlier value in place.
    QVERIFY(stock::setLowStockThreshold(studio.main(), QStringLiteral("5")).ok());
    QCOMPARE(stock::setLowStockThreshold(studio.main(), typed).ok(), stored);
    QCOMPARE(stock::lowStockThreshold(studio.main()), threshold);
    // Whether the input was stored or refused, kctixing keeps exactly one row.
    QCOMPARE(studio.count(QStringLiteral("kctixing")), 1);
}

QTEST_GUILESS_MAIN(TestStock)
#include "tst_stock.moc"
