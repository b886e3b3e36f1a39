/*
 * Exercises the order goods lists held by GoodsLines: the package list, the replaced list and the
 * added list, each ending in an empty entry row, together with the money, save-check, storage,
 * stock, print-sheet and area functions built on them. A temporary data folder is created once and
 * seeded with a small catalogue, a package and an operator row, and each test starts from emptied
 * line tables and a reset CurrentOperator. Most tests build lines through the same calls a user's
 * actions would make, and read the result back with rowCells, cell, dataRows and rowCount. The
 * storage tests write lines for one order number, load them into a fresh GoodsLines and compare
 * the cells, so writeNewLines, saveLineChanges and loadLines are checked against each other.
 */
#include "core/access/CurrentOperator.h"
#include "core/orders/GoodsLines.h"
#include "core/orders/GoodsLinesMoney.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/stock/Stock.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"
#include "support/TempStudio.h"

#include <QtTest>

using namespace studio;
using namespace studio::orders;

namespace {

// A fixed day, so that the date column of each new line can be compared as exact text.
const QDate kToday(2026, 5, 20);

// A small catalogue: a service print at 150.00, a physical album at 80 (stored
// without decimals), a frame at 35.50; operator 07 may give goods away.
void seedCatalogue(const test::TempStudio& studio) {
    // Ten of each goods are in stock, which is the base that writtenLinesGiveTheStockFigures adds
    // to or takes from; the frame has an empty area cell, so goodsArea and the loaded rows show
    // how an empty area is handled.
    studio.exec(
        QStringLiteral("insert into shangpin (spid, spname, splb, spjiage2, sl, mianji, bz) values "
                       "('A01', '放大照', '冲印', '150.00', '10', '0.5', 0),"
                       "('B01', '水晶相册', '相册', '80', '10', '1.2', 1),"
                       "('C01', '相框', '相册', '35.50', '10', '', 1)"));
    // Package 1 names Z99, which has no catalogue row, so every package fill yields one line with
    // an empty name, and the save check for unnamed package goods can be triggered.
    studio.exec(
        QStringLiteral("insert into taoxishangpin1 (taoxiid, spid1, shuliang) values "
                       "('1', 'B01', '1'), ('1', 'Z99', '2'), ('1', 'C01', '3')"));
    // The operator row that CurrentOperator points to in init; gift rights and discount rights are
    // read from here and from CurrentOperator.
    studio.exec(
        QStringLiteral("insert into czydmb (czybh, czyxm, dazhe, name, zengjiasp) "
                       "values ('07', 'clerk', '8', '小李', 1)"));
}

// Changes the stored gift right after a GoodsLines already exists, so the tests can show the right
// is looked up when the gift is made rather than when the lines are built.
void setGiftRight(const test::TempStudio& studio, bool allowed) {
    studio.exec(
        QStringLiteral("update czydmb set zengjiasp=%1 where czybh='07'").arg(allowed ? 1 : 0));
}

// "price*quantity" lines separated by ";" put straight into a list.
void putLines(GoodsLines& lines, GoodsGrid grid, const QString& text) {
    // The price and quantity column numbers differ between the added and replaced lists, so they
    // are picked per grid; any grid other than Added is treated as Replaced.
    const int price = grid == GoodsGrid::Added ? int(AddedCol::Price) : int(ReplacedCol::Price);
    const int quantity =
        grid == GoodsGrid::Added ? int(AddedCol::Quantity) : int(ReplacedCol::Quantity);
    // Empty segments are skipped, so an empty text adds no rows; a segment without "*" gets an
    // empty quantity because value(1) returns an empty string.
    for (const QString& line : text.split(u';', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u'*');
        // The new line goes into the current entry row, whose index equals the number of data
        // rows.
        const int row = lines.dataRows(grid);
        // A goods number in column 0 is enough to turn the entry row into a data row, so even a
        // line whose price and quantity are both empty still counts as a line.
        lines.setCell(grid, row, 0, QStringLiteral("X%1").arg(row));
        lines.setCell(grid, row, price, f.value(0));
        lines.setCell(grid, row, quantity, f.value(1));
    }
}

// Each row's cells joined, optionally only the first columns.
QStringList allCells(const GoodsLines& lines, GoodsGrid grid, int columns = -1) {
    QStringList cells;
    // rowCount includes the trailing entry row, so the result always ends with that empty row;
    // with columns at -1, mid returns the whole row.
    for (int r = 0; r < lines.rowCount(grid); ++r)
        cells << lines.rowCells(grid, r).mid(0, columns).join(u'|');
    return cells;
}

}  // namespace

// The slots run in declaration order, each preceded by init; the _data slots give the rows for the
// slot of the same name.
class TestGoodsLines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    // Dropping the TempStudio here releases the data folder after the last test.
    void cleanupTestCase() { studio_.reset(); }

    void moneyExampleThroughTheOperations();
    void moneyFigures_data();
    void moneyFigures();
    void entryRowAlwaysEndsEachList();
    void deleteAndReplace_data();
    void deleteAndReplace();
    void deletionWaitsForOpenPickupInStageVariants();
    void returnAddsANegativeLine();
    void returnNeverGivesBackMoreThanWasSold();
    void giftNeedsTheRightAtTheMomentOfTheGift();
    void typingRules_data();
    void typingRules();
    void discountFloor_data();
    void discountFloor();
    void saveChecks_data();
    void saveChecks();
    void floorAtSaveSparesStoredPrices();
    void loadRewriteRoundTrip();
    void failedRewriteLeavesTheStoredLines();
    void writtenLinesGiveTheStockFigures();
    void printSheetWithListsOfDifferentLengths();
    void goodsArea();

private:
    // Shared by all tests, so every table not cleared in init (catalogue, package, operator) keeps
    // its seeded rows throughout.
    std::unique_ptr<test::TempStudio> studio_;
};

// One data folder with the catalogue for all tests; each test starts without lines
// and with the clerk logged in.
void TestGoodsLines::initTestCase() {
    // If the folder cannot be prepared the whole run stops here with the reported error, since
    // every later test needs the database.
    studio_ = std::make_unique<test::TempStudio>();
    QVERIFY2(studio_->ok(), qPrintable(studio_->error()));
    seedCatalogue(*studio_);
}

void TestGoodsLines::init() {
    // The three line tables and "center" are emptied, so counts by order number in one test are
    // not affected by lines written in another.
    for (const char* table : {"txzengjia1", "txzengjia2", "txzengjia3", "center"})
        studio_->exec(QStringLiteral("delete from ") + QString::fromLatin1(table));
    // Restores the right value 8 and the gift right, which discountFloor, setGiftRight and
    // typingRules change.
    studio_->exec(QStringLiteral("update czydmb set dazhe='8', zengjiasp=1 where czybh='07'"));
    // discountFloor and floorAtSaveSparesStoredPrices change CurrentOperator.dazhe directly, so
    // the in-memory operator is reset as well as the stored one.
    CurrentOperator = {QStringLiteral("07"), QStringLiteral("8"), QStringLiteral("小李")};
}

void TestGoodsLines::moneyExampleThroughTheOperations() {
    const test::TempStudio& studio = *studio_;
    GoodsLines lines(studio.main());
    lines.fillFromPackage(QStringLiteral("1"), kToday);
    // Package 1 starts with the album as row 0, so replacing it moves one album at 80.00 into the
    // replaced list.
    QCOMPARE(lines.replaceLine(0), Outcome::Done);  // the album, 80 × 1, credited
    QCOMPARE(lines.addFromCatalogue(QStringLiteral("A01"), AddTarget::Consumption, kToday),
             Outcome::Done);
    // Row 0 of the added list is the print just added, so its quantity becomes 2 and the line is
    // worth 300.00.
    QVERIFY(lines.commitTyped(GoodsGrid::Added, 0, AddedCol::Quantity, QStringLiteral("2")));

    OrderAmounts amounts;
    amounts.jiage = QStringLiteral("3000");
    amounts.dzjine = QStringLiteral("200");
    amounts.dingjin = QStringLiteral("1000");
    // Traced: 3000 jiage minus 200 dzjine is 2800, plus the added 300 is 3100, minus the replaced
    // 80 is 3020; only the 1000 dingjin counts as received, leaving 2020 owed.
    const MoneyFigures f = computeMoneyFigures(lines, amounts);
    QCOMPARE(f.receivableText(), QStringLiteral("3020.00"));
    QCOMPARE(f.receivedText(), QStringLiteral("1000.00"));
    QCOMPARE(f.arrearsText(), QStringLiteral("2020.00"));
    QVERIFY(f.problem.isEmpty());
}

void TestGoodsLines::moneyFigures_data() {
    QTest::addColumn<QString>("added");  // price*quantity;...
    QTest::addColumn<QString>("replaced");
    QTest::addColumn<QStringList>(
        "amounts");  // jiage dzjine xuanpiandazhe dingjin pzsk xpsk qjsk bukuan
    QTest::addColumn<QString>("receivable");
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("arrears");
    QTest::addColumn<QString>("problem");

    // Eight empty amounts, one for each field in the order given in the column comment above.
    const QStringList none{"", "", "", "", "", "", "", ""};
    QTest::newRow("cents stay exact") << "0.10*3;0.20*3"
                                      << "" << none << "0.90"
                                      << "0.00"
                                      << "0.90"
                                      << "";
    // 5000 less 100.50 and 49.50 gives 4850.00; 1000 + 500 + 300.25 + 200 − 50 gives 1950.25
    // received, so 2899.75 is owed, which shows a negative total is added like any other payment.
    QTest::newRow("every payment counts")
        << ""
        << "" << QStringList{"5000", "100.50", "49.50", "1000", "500", "300.25", "200", "-50"}
        << "4850.00"
        << "1950.25"
        << "2899.75"
        << "";
    // With jiage unreadable the 200 dzjine is not subtracted either, so only the added line's 100
    // remains.
    QTest::newRow("package price not a number drops the discounts too")
        << "100*1"
        << "" << QStringList{"abc", "200", "", "", "", "", "", ""} << "100.00"
        << "0.00"
        << "100.00"
        << "";
    // "5x" and "." are left out of the received sum, so only the 100 is counted against the 1000
    // price.
    QTest::newRow("payments that are no number are skipped")
        << ""
        << "" << QStringList{"1000", "", "", "5x", "100", ".", "", ""} << "1000.00"
        << "100.00"
        << "900.00"
        << "";
    // A line whose price or quantity cell is empty adds nothing, in either list, so only the 10
    // jiage remains.
    QTest::newRow("empty cells count nothing")
        << "*2;150*"
        << "*1" << QStringList{"10", "", "", "", "", "", "", ""} << "10.00"
        << "0.00"
        << "10.00"
        << "";
    QTest::newRow("a returned line takes its value off") << "150*2;150*-2"
                                                         << "" << none << "0.00"
                                                         << "0.00"
                                                         << "0.00"
                                                         << "";
    // Replaced quantities may have decimals: 80 × 1.5 is 120, taken off 1000 to give 880.
    QTest::newRow("replaced fractional quantity")
        << ""
        << "80*1.5" << QStringList{"1000", "", "", "", "", "", "", ""} << "880.00"
        << "0.00"
        << "880.00"
        << "";
    // When a line is unreadable the receivable and arrears come out empty while the received
    // figure is still filled in; the message names the list and the row counted from 1.
    QTest::newRow("price of only a point is reported")
        << "150*1;.*2"
        << "" << QStringList{"3000", "", "", "1000", "", "", "", ""} << ""
        << "1000.00"
        << ""
        << "增加商品第2行的单价“.”不是数字。";
    QTest::newRow("replaced quantity not a number is reported")
        << ""
        << "80*1.2.3" << none << ""
        << "0.00"
        << ""
        << "被替换商品第1行的数量“1.2.3”不是数字。";
}

// Only the shown prefix of a problem message is compared, so any text that follows the sentence
// does not break the test.
void TestGoodsLines::moneyFigures() {
    QFETCH(QString, added);
    QFETCH(QString, replaced);
    QFETCH(QStringList, amounts);
    const test::TempStudio& studio = *studio_;
    GoodsLines lines(studio.main());
    putLines(lines, GoodsGrid::Added, added);
    putLines(lines, GoodsGrid::Replaced, replaced);
    OrderAmounts a;
    const OrderAmount fields[] = {OrderAmount::Jiage,         OrderAmount::Dzjine,
                                  OrderAmount::Xuanpiandazhe, OrderAmount::Dingjin,
                                  OrderAmount::Pzsk,          OrderAmount::Xpsk,
                                  OrderAmount::Qjsk,          OrderAmount::BukuanTotal};
    // The eight amounts map onto the fields in the listed order, so each data row must supply
    // exactly eight entries.
    for (int i = 0; i < 8; ++i) a[fields[i]] = amounts[i];
    const MoneyFigures f = computeMoneyFigures(lines, a);
    QTEST(f.receivableText(), "receivable");
    QTEST(f.receivedText(), "received");
    QTEST(f.arrearsText(), "arrears");
    QFETCH(QString, problem);
    QCOMPARE(f.problem.left(problem.size()), problem);
    // Also checked separately because a prefix comparison with an empty expected text would match
    // any problem.
    QCOMPARE(f.problem.isEmpty(), problem.isEmpty());
}

void TestGoodsLines::entryRowAlwaysEndsEachList() {
    const test::TempStudio& studio = *studio_;
    // The shooting variant has the post-production columns, which is why the lists are wider here
    // than at booking.
    GoodsLines lines(studio.main(), GoodsVariant::shooting());
    for (GoodsGrid g : {GoodsGrid::Package, GoodsGrid::Replaced, GoodsGrid::Added})
        QCOMPARE(lines.rowCount(g), 1);
    QCOMPARE(lines.columnCount(GoodsGrid::Package), 10);
    QCOMPARE(lines.columnCount(GoodsGrid::Added), 12);

    // Only the first three columns make the entry row a data row.
    lines.setCell(GoodsGrid::Added, 0, AddedCol::Staff, QStringLiteral("小李"));
    QCOMPARE(lines.rowCount(GoodsGrid::Added), 1);
    lines.setCell(GoodsGrid::Added, 0, AddedCol::Price, QStringLiteral("5"));
    // Setting the price in a column among the first three turns the entry row into data and
    // appends a new entry row at index 1.
    QCOMPARE(lines.rowCount(GoodsGrid::Added), 2);
    QVERIFY(lines.isEntryRow(GoodsGrid::Added, 1));

    // An unknown goods still becomes a line, without name and price.
    QCOMPARE(lines.addFromCatalogue(QStringLiteral("NOPE"), AddTarget::Consumption, kToday),
             Outcome::Done);
    // Row 1 is the former entry row; the goods lookup fills the number, quantity 1, the date and
    // two "false" flags, leaving name, price and area empty for goods the catalogue lacks.
    QCOMPARE(
        lines.rowCells(GoodsGrid::Added, 1),
        (QStringList{"NOPE", "", "", "1", "", "2026-05-20", "false", "false", "", "", "", ""}));
    QCOMPARE(lines.addFromCatalogue(QStringLiteral("A01"), AddTarget::Consumption, kToday),
             Outcome::Done);
    // Catalogue goods bring their name, a price with two decimals and their area; the three
    // post-production columns stay empty.
    QCOMPARE(lines.rowCells(GoodsGrid::Added, 2),
             (QStringList{"A01", "放大照", "150.00", "1", "", "2026-05-20", "false", "false", "0.5",
                          "", "", ""}));
    QCOMPARE(lines.rowCount(GoodsGrid::Added), 4);

    // A package refill replaces the package list only; the missing goods keeps an empty name.
    lines.fillFromPackage(QStringLiteral("1"), kToday);
    // Package lines carry the package quantity rather than 1, and the trailing row is the empty
    // entry row with all ten cells blank.
    QCOMPARE(allCells(lines, GoodsGrid::Package),
             (QStringList{"B01|水晶相册|1|2026-05-20|false|false|1.2|||",
                          "Z99||2|2026-05-20|false|false||||",
                          "C01|相框|3|2026-05-20|false|false||||", "|||||||||"}));
    // The added list keeps its three data rows and entry row after the package refill.
    QCOMPARE(lines.rowCount(GoodsGrid::Added), 4);
}

void TestGoodsLines::deleteAndReplace_data() {
    QTest::addColumn<QString>("operation");  // menu-delete, replace, delete-key
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("packageIds");
    QTest::addColumn<QStringList>("replaced");  // rows as "id|name|price|qty"
    QTest::addColumn<int>("addedRows");

    // Grids travel through the data table as ints and are turned back into GoodsGrid in the test
    // slot.
    const int P = int(GoodsGrid::Package), A = int(GoodsGrid::Added), R = int(GoodsGrid::Replaced);
    const QStringList all{"B01", "Z99", "C01"};
    // After the package fill the package list has three lines, so row 3 is its entry row and every
    // operation there returns Nothing.
    QTest::newRow("menu delete on the entry row")
        << "menu-delete" << P << 3 << int(Outcome::Nothing) << all << QStringList{} << 1;
    QTest::newRow("delete key on the entry row")
        << "delete-key" << P << 3 << int(Outcome::Nothing) << all << QStringList{} << 1;
    QTest::newRow("replace on the entry row")
        << "replace" << P << 3 << int(Outcome::Nothing) << all << QStringList{} << 1;
    QTest::newRow("menu delete credits nothing") << "menu-delete" << P << 0 << int(Outcome::Done)
                                                 << QStringList{"Z99", "C01"} << QStringList{} << 1;
    // The credited line takes the catalogue price 80.00 and the package quantity 1 into the
    // replaced list.
    QTest::newRow("replace credits the catalogue price as an amount")
        << "replace" << P << 0 << int(Outcome::Done) << QStringList{"Z99", "C01"}
        << QStringList{"B01|水晶相册|80.00|1"} << 1;
    QTest::newRow("replace of missing goods credits nothing")
        << "replace" << P << 1 << int(Outcome::Done) << QStringList{"B01", "C01"} << QStringList{}
        << 1;
    QTest::newRow("delete key on missing goods removes it")
        << "delete-key" << P << 1 << int(Outcome::Done) << QStringList{"B01", "C01"}
        << QStringList{} << 1;
    // On a package line that exists in the catalogue the delete key acts like replace, crediting
    // 35.50 for the three frames.
    QTest::newRow("delete key on a package line replaces it")
        << "delete-key" << P << 2 << int(Outcome::Done) << QStringList{"B01", "Z99"}
        << QStringList{"C01|相框|35.50|3"} << 1;
    // The added list holds only the print as row 0, so deleting it leaves zero data rows; row 1
    // there is the entry row.
    QTest::newRow("the only added line")
        << "menu-delete" << A << 0 << int(Outcome::Done) << all << QStringList{} << 0;
    QTest::newRow("added entry row")
        << "delete-key" << A << 1 << int(Outcome::Nothing) << all << QStringList{} << 1;
    QTest::newRow("replaced list has no delete menu")
        << "menu-delete" << R << 0 << int(Outcome::Nothing) << all << QStringList{} << 1;
}

void TestGoodsLines::deleteAndReplace() {
    QFETCH(QString, operation);
    QFETCH(int, grid);
    QFETCH(int, row);
    const test::TempStudio& studio = *studio_;
    GoodsLines lines(studio.main());
    lines.fillFromPackage(QStringLiteral("1"), kToday);
    lines.addFromCatalogue(QStringLiteral("A01"), AddTarget::Consumption, kToday);
    const auto g = GoodsGrid(grid);
    Outcome outcome = Outcome::Nothing;
    // Only one of the three calls matches the operation text; an unknown text would leave the
    // outcome at Nothing.
    if (operation == u"menu-delete") outcome = lines.deleteLine(g, row);
    if (operation == u"replace") outcome = lines.replaceLine(row);
    if (operation == u"delete-key") outcome = lines.deleteByKey(g, row);
    QTEST(int(outcome), "outcome");

    QStringList ids;
    for (int r = 0; r < lines.dataRows(GoodsGrid::Package); ++r)
        ids << lines.cell(GoodsGrid::Package, r, PackageCol::Spid);
    QTEST(ids, "packageIds");
    QStringList replaced;
    for (int r = 0; r < lines.dataRows(GoodsGrid::Replaced); ++r)
        replaced << lines.rowCells(GoodsGrid::Replaced, r).join(u'|');
    QTEST(replaced, "replaced");
    QTEST(lines.dataRows(GoodsGrid::Added), "addedRows");
    // Whatever the operation, each list must still end in a single empty entry row right after its
    // data rows.
    for (GoodsGrid each : {GoodsGrid::Package, GoodsGrid::Replaced, GoodsGrid::Added})
        QCOMPARE(lines.rowCells(each, lines.dataRows(each)).join(QString()), QString());
}

void TestGoodsLines::deletionWaitsForOpenPickupInStageVariants() {
    const test::TempStudio& studio = *studio_;
    // The same pickup rule is checked for both stage variants.
    for (const GoodsVariant& variant : {GoodsVariant::shooting(), GoodsVariant::selection()}) {
        GoodsLines lines(studio.main(), variant);
        lines.fillFromPackage(QStringLiteral("1"), kToday);
        lines.addFromCatalogue(QStringLiteral("A01"), AddTarget::Consumption, kToday);
        // Once pickup is finished, deletion from the package and added lists through the delete
        // key, and from the added list through its menu, is refused.
        lines.setPickupFinished(true);
        QCOMPARE(lines.deleteByKey(GoodsGrid::Package, 0), Outcome::Refused);
        QCOMPARE(lines.deleteByKey(GoodsGrid::Added, 0), Outcome::Refused);
        QCOMPARE(lines.deleteLine(GoodsGrid::Added, 0), Outcome::Refused);
        QCOMPARE(lines.deleteByKey(GoodsGrid::Added, 1),
                 Outcome::Nothing);  // entry row: no message
        QCOMPARE(lines.dataRows(GoodsGrid::Added), 1);
        QCOMPARE(lines.dataRows(GoodsGrid::Replaced), 0);
        // The package list's own menu has no such rule.
        QCOMPARE(lines.replaceLine(0), Outcome::Done);
        QCOMPARE(lines.deleteLine(GoodsGrid::Package, 0), Outcome::Done);
        lines.setPickupFinished(false);
        // Clearing the flag allows the added line to be deleted again.
        QCOMPARE(lines.deleteLine(GoodsGrid::Added, 0), Outcome::Done);
    }
    // Booking has no pickup yet.
    GoodsLines booking(studio.main());
    booking.addFromCatalogue(QStringLiteral("A01"), AddTarget::Consumption, kToday);
    booking.setPickupFinished(true);
    QCOMPARE(booking.deleteByKey(GoodsGrid::Added, 0), Outcome::Done);
}

void TestGoodsLines::returnAddsANegativeLine() {
    const test::TempStudio& studio = *studio_;
    GoodsLines lines(studio.main(), GoodsVariant::shooting());
    lines.addFromCatalogue(QStringLiteral("A01"), AddTarget::Consumption, kToday);
    lines.commitTyped(GoodsGrid::Added, 0, AddedCol::Quantity, QStringLiteral("2"));
    lines.commitStaff(0, QStringLiteral("小王"));
    // The return appends a copy of row 0 with the quantity negated; row 3 is beyond the entry row,
    // so returnLine does nothing there.
    QCOMPARE(lines.returnLine(0), Outcome::Done);
    QCOMPARE(lines.returnLine(3), Outcome::Nothing);
    QCOMPARE(lines.dataRows(GoodsGrid::Added), 2);
    QStringList expected = lines.rowCells(GoodsGrid::Added, 0);
    expected[AddedCol::Quantity] = QStringLiteral("-2");
    QCOMPARE(lines.rowCells(GoodsGrid::Added, 1), expected);
    OrderAmounts a;
    a.jiage = QStringLiteral("1000");
    // 150 × 2 and 150 × −2 cancel out, so the receivable stays at the 1000 jiage.
    QCOMPARE(computeMoneyFigures(lines, a).receivableText(), QStringLiteral("1000.00"));

    GoodsLines booking(studio.main());  // no return command at booking
    booking.addFromCatalogue(QStringLiteral("A01"), AddTarget::Consumption, kToday);
    QCOMPARE(booking.returnLine(0), Outcome::Nothing);
}

void TestGoodsLines::returnNeverGivesBackMoreThanWasSold() {
    const test::TempStudio& studio = *studio_;
    GoodsLines lines(studio.main(), GoodsVariant::shooting());
    // Each sale is a new catalogue line for the print with its quantity and price overwritten, so
    // rows differ only in those two cells.
    auto sell = [&](const QString& quantity, const QString& price) {
        lines.addFromCatalogue(QStringLiteral("A01"), AddTarget::Consumption, kToday);
        const int row = lines.dataRows(GoodsGrid::Added) - 1;
        lines.setCell(GoodsGrid::Added, row, AddedCol::Quantity, quantity);
        lines.setCell(GoodsGrid::Added, row, AddedCol::Price, price);
    };
    const QString notPositive = QStringLiteral("只有数量大于零的商品才能退货！");
    const QString allReturned = QStringLiteral("该商品已经全部退货了，不能再退！");
    sell(QStringLiteral("2"), QStringLiteral("150.00"));  // row 0
    sell(QStringLiteral("3"), QStringLiteral("150.00"));  // row 1
    sell(QStringLiteral("1"), QStringLiteral("99.00"));   // row 2: another price, its own count
    sell(QStringLiteral("0"), QStringLiteral("150.00"));  // row 3
    sell(QStringLiteral("-1"), QStringLiteral("99.00"));  // row 4: a return typed by hand
    // Only lines with a quantity above zero can be returned; returnRefusal gives the message and
    // returnLine reports Refused without adding a row.
    QCOMPARE(lines.returnRefusal(3), notPositive);
    QCOMPARE(lines.returnLine(3), Outcome::Refused);
    QCOMPARE(lines.returnLine(4), Outcome::Refused);
    // Returns are counted per goods and price: at 99.00 one was sold and row 4 already returns
    // one, so nothing is left.
    QCOMPARE(lines.returnRefusal(2), allReturned);  // the hand-typed return counts
    QCOMPARE(lines.returnLine(2), Outcome::Refused);
    QCOMPARE(lines.dataRows(GoodsGrid::Added), 5);

    // 5 sold at 150.00: the first return takes 3, the next only the 2 left.
    QCOMPARE(lines.returnLine(1), Outcome::Done);
    // The 150.00 lines sold 2 + 3 + 0 = 5; the first return of row 1 takes its full 3 as row 5.
    QCOMPARE(lines.cell(GoodsGrid::Added, 5, AddedCol::Quantity), QStringLiteral("-3"));
    QCOMPARE(lines.returnLine(1), Outcome::Done);
    // Only 5 − 3 = 2 remain, so a second return of row 1 is cut to −2 instead of −3.
    QCOMPARE(lines.cell(GoodsGrid::Added, 6, AddedCol::Quantity), QStringLiteral("-2"));
    QCOMPARE(lines.returnRefusal(0), allReturned);
    QCOMPARE(lines.returnLine(0), Outcome::Refused);
    // Row 5 is itself a return with quantity −3, so it counts as not positive.
    QCOMPARE(lines.returnRefusal(5), notPositive);
    QCOMPARE(lines.dataRows(GoodsGrid::Added), 7);
    OrderAmounts a;
    a.jiage = QStringLiteral("1000");
    // All 150.00 quantities now sum to zero and the 99.00 ones too, so the lines add nothing to
    // the 1000 jiage.
    QCOMPARE(computeMoneyFigures(lines, a).receivableText(), QStringLiteral("1000.00"));
}

void TestGoodsLines::giftNeedsTheRightAtTheMomentOfTheGift() {
    const test::TempStudio& studio = *studio_;
    GoodsLines lines(studio.main());
    setGiftRight(studio, false);
    // A gift goes to the package list; refused, it leaves only the entry row there and the changed
    // flag unset.
    QCOMPARE(lines.addFromCatalogue(QStringLiteral("C01"), AddTarget::Gift, kToday),
             Outcome::Refused);
    QCOMPARE(lines.rowCount(GoodsGrid::Package), 1);
    QVERIFY(!lines.changed());
    setGiftRight(studio, true);
    QCOMPARE(lines.addFromCatalogue(QStringLiteral("C01"), AddTarget::Gift, kToday), Outcome::Done);
    // A gift line in the booking package list has seven cells, with quantity 1 and an empty area
    // for the frame.
    QCOMPARE(lines.rowCells(GoodsGrid::Package, 0), (QStringList{
                                                        "C01",
                                                        "相框",
                                                        "1",
                                                        "2026-05-20",
                                                        "false",
                                                        "false",
                                                        "",
                                                    }));
    QCOMPARE(lines.rowCount(GoodsGrid::Package), 2);
    QVERIFY(lines.changed());
}

void TestGoodsLines::typingRules_data() {
    QTest::addColumn<QString>("variant");
    QTest::addColumn<int>("grid");
    QTest::addColumn<bool>("entryRow");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("giftRight");
    QTest::addColumn<int>("keys");

    const int P = int(GoodsGrid::Package), R = int(GoodsGrid::Replaced), A = int(GoodsGrid::Added);
    const int none = int(CellKeys::None), digits = int(CellKeys::Digits),
              dot = int(CellKeys::DigitsAndDot);
    // The package quantity accepts digits only when the operator has the gift right; other package
    // columns never accept typing.
    QTest::newRow("package quantity with gift right")
        << "booking" << P << false << 2 << true << digits;
    QTest::newRow("package quantity without gift right")
        << "booking" << P << false << 2 << false << none;
    QTest::newRow("package name") << "booking" << P << false << 1 << true << none;
    QTest::newRow("package entry row") << "booking" << P << true << 2 << true << none;
    // Replaced price and quantity accept a decimal point, which matches the fractional quantity
    // allowed in moneyFigures.
    QTest::newRow("replaced price") << "booking" << R << false << 2 << false << dot;
    QTest::newRow("replaced quantity") << "booking" << R << false << 3 << false << dot;
    QTest::newRow("replaced name") << "booking" << R << false << 1 << false << none;
    QTest::newRow("replaced entry row") << "booking" << R << true << 2 << false << none;
    QTest::newRow("added price at booking") << "booking" << A << false << 2 << false << dot;
    // The added price is typed at booking but not at shooting, where price changes go through
    // commitPrice instead.
    QTest::newRow("added price at shooting") << "shooting" << A << false << 2 << false << none;
    QTest::newRow("added quantity") << "shooting" << A << false << 3 << false << digits;
    QTest::newRow("added staff") << "booking" << A << false << 4 << false << none;
    QTest::newRow("added goods number") << "booking" << A << false << 0 << false << none;
    // No entry row accepts typing in any list.
    QTest::newRow("added entry row") << "booking" << A << true << 3 << false << none;
}

void TestGoodsLines::typingRules() {
    QFETCH(QString, variant);
    QFETCH(int, grid);
    QFETCH(bool, entryRow);
    QFETCH(int, column);
    QFETCH(bool, giftRight);
    const test::TempStudio& studio = *studio_;
    setGiftRight(studio, giftRight);
    GoodsLines lines(studio.main(),
                     variant == u"booking" ? GoodsVariant::booking() : GoodsVariant::shooting());
    const auto g = GoodsGrid(grid);
    // Column 0 makes row 0 a data row, so the entry row is row 1; a goods number missing from the
    // catalogue keeps the price floor out of the way.
    lines.setCell(g, 0, 0, QStringLiteral("X1"));  // not in the catalogue: no discount floor
    lines.setCell(g, 0, column, QStringLiteral("7"));
    const int row = entryRow ? 1 : 0;
    QTEST(int(lines.cellKeys(g, row, column)), "keys");

    // A typed commit obeys the same rule; refused text changes nothing.
    const QString before = lines.cell(g, row, column);
    const bool accepted = lines.commitTyped(g, row, column, QStringLiteral("12"));
    // A commit is accepted exactly when the cell's key rule allows typing, and a refused commit
    // keeps the previous text.
    QCOMPARE(accepted, lines.cellKeys(g, row, column) != CellKeys::None);
    QCOMPARE(lines.cell(g, row, column),
             accepted ? (g != GoodsGrid::Package && column == 2 ? "12.00" : "12") : before);
    // Letters are refused in every column, including those that accept digits.
    QVERIFY(!lines.commitTyped(g, 0, column, QStringLiteral("1a")));
}

void TestGoodsLines::discountFloor_data() {
    QTest::addColumn<QString>("dazhe");
    QTest::addColumn<QString>("spid");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("cell");

    const int ok = int(PriceCommit::Accepted), below = int(PriceCommit::BelowFloor);
    // The right value is read in tenths: 10 means no discount, so the 35.50 list price is the
    // lowest accepted price and the typed 35.5 is stored as 35.50.
    QTest::newRow("10: list price is the floor") << "10"
                                                 << "C01"
                                                 << "35.5" << ok << "35.50";
    QTest::newRow("the same text again changes nothing")
        << "10"
        << "C01"
        << "35.50" << int(PriceCommit::Unchanged) << "35.50";
    QTest::newRow("10: a cent less refused") << "10"
                                             << "C01"
                                             << "35.49" << below << "35.50";
    // 35.50 × 8 / 10 = 28.40 is accepted, and 28.39 is refused with the cell keeping 35.50.
    QTest::newRow("8: exactly 80 percent") << "8"
                                           << "C01"
                                           << "28.4" << ok << "28.40";
    QTest::newRow("8: below 80 percent") << "8"
                                         << "C01"
                                         << "28.39" << below << "35.50";
    // 35.50 × 8.5 / 10 = 30.175; 30.18 passes and 30.17 is refused, so the floor is not taken as
    // 30.17.
    QTest::newRow("8.5: decimal tenths") << "8.5"
                                         << "C01"
                                         << "30.18" << ok << "30.18";
    QTest::newRow("8.5: a cent below") << "8.5"
                                       << "C01"
                                       << "30.17" << below << "35.50";
    QTest::newRow("0: no floor") << "0"
                                 << "C01"
                                 << "0.01" << ok << "0.01";
    QTest::newRow("0: even zero") << "0"
                                  << "C01"
                                  << "0" << ok << "0.00";
    QTest::newRow("goods not in the catalogue") << "10"
                                                << "NOPE"
                                                << "1" << ok << "1.00";
    // A right that is not a number allows no discount at all, so 35.00 is refused against 35.50.
    QTest::newRow("unreadable right allows no discount") << "x"
                                                         << "C01"
                                                         << "35.00" << below << "35.50";
    // Empty text leaves the price as it was and reports Unchanged rather than an error.
    QTest::newRow("empty text keeps the price") << "0"
                                                << "C01"
                                                << "" << int(PriceCommit::Unchanged) << "35.50";
    QTest::newRow("only a point") << "0"
                                  << "C01"
                                  << "." << int(PriceCommit::NotANumber) << "35.50";
    QTest::newRow("two points") << "0"
                                << "C01"
                                << "1.2.3" << int(PriceCommit::NotANumber) << "35.50";
}

void TestGoodsLines::discountFloor() {
    QFETCH(QString, dazhe);
    QFETCH(QString, spid);
    QFETCH(QString, typed);
    const test::TempStudio& studio = *studio_;
    // Only the in-memory operator changes; the floor is read from CurrentOperator for each commit.
    CurrentOperator.dazhe = dazhe;
    GoodsLines lines(studio.main());
    lines.addFromCatalogue(spid, AddTarget::Consumption, kToday);
    // The cell is set directly so each row starts from the same 35.50, and the "same text again"
    // row sees no change.
    lines.setCell(GoodsGrid::Added, 0, AddedCol::Price, QStringLiteral("35.50"));
    QFETCH(int, result);
    QCOMPARE(int(lines.commitPrice(0, typed)), result);
    QTEST(lines.cell(GoodsGrid::Added, 0, AddedCol::Price), "cell");
    // Typed straight into the cell at booking: the same floor.
    lines.setCell(GoodsGrid::Added, 0, AddedCol::Price, QStringLiteral("35.50"));
    // commitTyped returns true only for Accepted, so Unchanged and NotANumber both give false
    // while leaving the same cell text.
    QCOMPARE(lines.commitTyped(GoodsGrid::Added, 0, AddedCol::Price, typed),
             result == int(PriceCommit::Accepted));
    QTEST(lines.cell(GoodsGrid::Added, 0, AddedCol::Price), "cell");
}

void TestGoodsLines::saveChecks_data() {
    QTest::addColumn<int>("check");
    QTest::addColumn<QString>("setup");  // what to spoil in a complete set of lines
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("row");

    const int booking = int(SaveCheck::Booking), stage = int(SaveCheck::Stage),
              change = int(SaveCheck::PackageChange);
    const int P = int(GoodsGrid::Package), R = int(GoodsGrid::Replaced), A = int(GoodsGrid::Added);
    // A row of -1 is the expected value when no issue is reported.
    QTest::newRow("complete") << booking << ""
                              << ""
                              << "" << 0 << -1;
    QTest::newRow("booking: package goods without name")
        << booking << "missing-goods"
        << ""
        << "套系所含商品名称有空的，请到套系商品设置里重新设置." << P << 1;
    QTest::newRow("booking: added line without staff") << booking << "no-staff"
                                                       << "增加商品录入不完整"
                                                       << "数量,价格,服务人员不能为空！" << A << 1;
    QTest::newRow("stage: added line without staff")
        << stage << "no-staff"
        << "增加商品录入不完整"
        << "增加商品里的服务人员、数量、价格不能为空！" << A << 1;
    QTest::newRow("stage: package line without quantity") << stage << "no-package-quantity"
                                                          << "套系赠送商品录入不完整"
                                                          << "数量不能为空！" << P << 0;
    // The package-change check ignores the added lines, so a missing staff there passes.
    QTest::newRow("package change looks at package lines only") << change << "no-staff"
                                                                << ""
                                                                << "" << 0 << -1;
    QTest::newRow("price not a number") << stage << "point-price"
                                        << "提示"
                                        << "增加商品第1行的单价“.”不是数字。" << A << 0;
    // 20.00 for the frame is below the 28.40 floor for right 8.
    QTest::newRow("price below the floor") << booking << "cheap"
                                           << "提示"
                                           << "超出了打折权限，系统不接受！" << A << 1;
    QTest::newRow("replaced name longer than its column")
        << stage << "long-replaced-name"
        << "提示"
        << "被替换商品第1行的商品名称太长，最多只能有50个字。" << R << 0;
    // The staff name has more than eight characters, which exceeds the column limit; its row is
    // reported counted from 1 in the text and from 0 in the row field.
    QTest::newRow("staff name longer than its column")
        << booking << "long-staff"
        << "提示"
        << "增加商品第2行的服务人员太长，最多只能有8个字。" << A << 1;
}

void TestGoodsLines::saveChecks() {
    QFETCH(int, check);
    QFETCH(QString, setup);
    const test::TempStudio& studio = *studio_;
    // The complete set: two gifts, of which the album (row 0) is replaced, leaving the frame as
    // the only package line, plus the print and the frame added with a staff name each.
    GoodsLines lines(studio.main(), GoodsVariant::shooting());
    lines.addFromCatalogue(QStringLiteral("B01"), AddTarget::Gift, kToday);
    lines.addFromCatalogue(QStringLiteral("C01"), AddTarget::Gift, kToday);
    lines.replaceLine(0);
    for (const char* spid : {"A01", "C01"}) {
        // The row index is read before the add because the new line takes the place of the entry
        // row.
        const int row = lines.dataRows(GoodsGrid::Added);
        lines.addFromCatalogue(QString::fromLatin1(spid), AddTarget::Consumption, kToday);
        lines.commitStaff(row, QStringLiteral("小王"));
    }
    // Each spoil changes only one cell or line, so at most one check should fire.
    if (setup == u"missing-goods")
        lines.addFromCatalogue(QStringLiteral("Z99"), AddTarget::Gift, kToday);
    if (setup == u"no-staff") lines.setCell(GoodsGrid::Added, 1, AddedCol::Staff, QString());
    if (setup == u"no-package-quantity")
        lines.setCell(GoodsGrid::Package, 0, PackageCol::Quantity, QString());
    if (setup == u"point-price")
        lines.setCell(GoodsGrid::Added, 0, AddedCol::Price, QStringLiteral("."));
    if (setup == u"cheap")
        lines.setCell(GoodsGrid::Added, 1, AddedCol::Price, QStringLiteral("20.00"));
    if (setup == u"long-replaced-name")
        lines.setCell(GoodsGrid::Replaced, 0, ReplacedCol::Name, QString(51, QChar(u'册')));
    if (setup == u"long-staff") lines.commitStaff(1, QStringLiteral("九个字的服务人员名字"));

    const auto issue = checkBeforeSave(lines, SaveCheck(check));
    QFETCH(QString, text);
    // An issue is expected exactly when the row gives a text; a complete set must return no value.
    QCOMPARE(issue.has_value(), !text.isEmpty());
    if (!issue) return;
    QTEST(issue->title, "title");
    QCOMPARE(issue->text, text);
    QTEST(int(issue->grid), "grid");
    QTEST(issue->row, "row");
}

void TestGoodsLines::floorAtSaveSparesStoredPrices() {
    const test::TempStudio& studio = *studio_;
    // A manager sold the frame for 10.00; a clerk with right 8 later saves the order.
    CurrentOperator.dazhe = QStringLiteral("0");
    // Right 0 has no floor, so the 10.00 price is accepted here even though right 8 would refuse
    // it.
    GoodsLines sold(studio.main(), GoodsVariant::shooting());
    sold.addFromCatalogue(QStringLiteral("C01"), AddTarget::Consumption, kToday);
    QCOMPARE(sold.commitPrice(0, QStringLiteral("10")), PriceCommit::Accepted);
    sold.commitStaff(0, QStringLiteral("小王"));
    // Written without a Transaction object, unlike the other writes, to order 5 under the card
    // CARD5.
    writeNewLines(studio.main(), sold, 5, QStringLiteral("CARD5"));

    CurrentOperator.dazhe = QStringLiteral("8");
    GoodsLines lines(studio.main(), GoodsVariant::shooting());
    loadLines(lines, 5);
    // The stored 10.00 is below the 28.40 floor for right 8, yet the save check passes because the
    // price is unchanged from storage.
    QVERIFY(!checkBeforeSave(lines, SaveCheck::Stage));
    lines.returnLine(0);  // a return of a stored line keeps its price
    QVERIFY(!checkBeforeSave(lines, SaveCheck::Stage));
    // Editing row 0 to 9.00 makes it a new price, so the floor applies and the check reports an
    // issue.
    lines.setCell(GoodsGrid::Added, 0, AddedCol::Price, QStringLiteral("9.00"));
    QVERIFY(checkBeforeSave(lines, SaveCheck::Stage).has_value());
    lines.setCell(GoodsGrid::Added, 0, AddedCol::Price, QStringLiteral("10.00"));
    // Putting back the stored value of 10.00 makes the check pass again, so the comparison is with
    // the stored price, not with the last edit.
    QVERIFY(!checkBeforeSave(lines, SaveCheck::Stage));
}

void TestGoodsLines::loadRewriteRoundTrip() {
    const test::TempStudio& studio = *studio_;
    GoodsLines lines(studio.main(), GoodsVariant::shooting());
    // After the fill and the replace the package list holds Z99 and the frame, and the replaced
    // list holds the album.
    lines.fillFromPackage(QStringLiteral("1"), kToday);
    lines.replaceLine(0);
    lines.addFromCatalogue(QStringLiteral("A01"), AddTarget::Consumption, kToday);
    lines.commitStaff(0, QStringLiteral("小王"));
    lines.addFromCatalogue(QStringLiteral("C01"), AddTarget::Consumption, kToday);
    lines.commitStaff(1, QStringLiteral("小张"));
    // Post-production has finished the frame; its state must survive a rewrite.
    lines.setCell(GoodsGrid::Added, 1, AddedCol::Houqi, QStringLiteral("true"));
    lines.setCell(GoodsGrid::Added, 1, AddedCol::HouqiDate, QStringLiteral("2026-05-25"));
    lines.setCell(GoodsGrid::Added, 1, AddedCol::HouqiRen, QStringLiteral("老周"));
    {
        // Both orders are written inside one transaction, so either both sets of rows are stored
        // or neither.
        Transaction t(studio.main());
        writeNewLines(studio.main(), lines, 12, QStringLiteral("C-12"));
        writeNewLines(studio.main(), lines, 13, QStringLiteral("C-13"));  // another order
        t.commit();
    }
    // Package lines go to txzengjia1 and added lines to txzengjia3 with both the order number and
    // card, replaced lines to txzengjia2 with the order number only.
    QCOMPARE(studio.count(QStringLiteral("txzengjia1"),
                          QStringLiteral("kehuid1='12' and member='C-12'")),
             2);
    QCOMPARE(studio.count(QStringLiteral("txzengjia2"), QStringLiteral("kehuid2='12'")), 1);
    QCOMPARE(studio.count(QStringLiteral("txzengjia3"),
                          QStringLiteral("kehuid3='12' and member='C-12'")),
             2);

    GoodsLines loaded(studio.main(), GoodsVariant::shooting());
    // Marking the lines changed before the load shows loadLines clears the flag.
    loaded.markChanged();
    loadLines(loaded, 12);
    QVERIFY(!loaded.changed());
    // Stored flags come back as "true"/"false"; every other cell as it was written.
    const int written[] = {7, 4, 9};  // columns without the post-production ones
    for (GoodsGrid g : {GoodsGrid::Package, GoodsGrid::Replaced, GoodsGrid::Added})
        QCOMPARE(allCells(loaded, g, written[int(g)]), allCells(lines, g, written[int(g)]));
    QCOMPARE(loaded.rowCells(GoodsGrid::Added, 0).mid(AddedCol::Houqi),
             (QStringList{"false", "", ""}));
    QCOMPARE(loaded.rowCells(GoodsGrid::Added, 1).mid(AddedCol::Houqi),
             (QStringList{"true", "2026-05-25", "老周"}));

    // Remembered so that the rewrite below can be shown to delete the stored rows and insert new
    // ones with higher ids.
    const int firstId =
        studio.value(QStringLiteral("select min(id) from txzengjia3 where kehuid3='12'")).toInt();
    // The print is deleted, so the frame moves to row 0, and the package quantity is typed as 4,
    // which requires the gift right set in init.
    loaded.deleteLine(GoodsGrid::Added, 0);
    loaded.commitTyped(GoodsGrid::Package, 0, PackageCol::Quantity, QStringLiteral("4"));
    {
        Transaction t(studio.main());
        // Rewrites only order 12; order 13's two added rows must stay.
        saveLineChanges(studio.main(), loaded, 12, QStringLiteral("C-12"));
        t.commit();
    }
    GoodsLines again(studio.main(), GoodsVariant::shooting());
    loadLines(again, 12);
    for (GoodsGrid g : {GoodsGrid::Package, GoodsGrid::Replaced, GoodsGrid::Added})
        QCOMPARE(allCells(again, g), allCells(loaded, g));
    // The frame's post-production state survived the rewrite even though its row moved from 1 to
    // 0.
    QCOMPARE(again.rowCells(GoodsGrid::Added, 0).mid(AddedCol::Houqi),
             (QStringList{"true", "2026-05-25", "老周"}));
    QVERIFY(
        studio.value(QStringLiteral("select min(id) from txzengjia3 where kehuid3='12'")).toInt() >
        firstId);
    QCOMPARE(studio.count(QStringLiteral("txzengjia3"), QStringLiteral("kehuid3='13'")), 2);

    // The booking variant has no post-production columns and leaves houqi at false.
    GoodsLines booking(studio.main());
    loadLines(booking, 13);
    // Booking has nine added columns, so loaded post-production cells are dropped and written back
    // as not finished with no person.
    QCOMPARE(booking.columnCount(GoodsGrid::Added), 9);
    {
        Transaction t(studio.main());
        writeNewLines(studio.main(), booking, 14, QStringLiteral("C-14"));
        t.commit();
    }
    QCOMPARE(studio.count(QStringLiteral("txzengjia3"), QStringLiteral("kehuid3='14' and houqi=1")),
             0);
    QCOMPARE(studio.count(QStringLiteral("txzengjia3"),
                          QStringLiteral("kehuid3='14' and houqiren is null")),
             2);
}

void TestGoodsLines::failedRewriteLeavesTheStoredLines() {
    const test::TempStudio& studio = *studio_;
    GoodsLines lines(studio.main(), GoodsVariant::shooting());
    lines.fillFromPackage(QStringLiteral("1"), kToday);
    // markSaved takes the result of the write, which is then the stored state that saveLineChanges
    // compares against.
    lines.markSaved(writeNewLines(studio.main(), lines, 3, QStringLiteral("C-3")));
    QCOMPARE(studio.count(QStringLiteral("txzengjia1"), QStringLiteral("kehuid1='3'")), 3);

    lines.replaceLine(0);
    // A replaced name of 51 characters exceeds the 50-character column, so the rewrite fails while
    // inserting.
    lines.setCell(GoodsGrid::Replaced, 0, ReplacedCol::Name, QString(51, QChar(u'册')));
    bool thrown = false;
    try {
        // The transaction is left without commit when DbError escapes, so its destructor's
        // rollback must restore the earlier state.
        Transaction t(studio.main());
        saveLineChanges(studio.main(), lines, 3, QStringLiteral("C-3"));
        t.commit();
    } catch (const DbError&) {
        thrown = true;
    }
    QVERIFY(thrown);
    // The three package rows written before are still there and no replaced row was stored, so the
    // deletion of the old rows was undone too.
    QCOMPARE(studio.count(QStringLiteral("txzengjia1"), QStringLiteral("kehuid1='3'")), 3);
    QCOMPARE(studio.count(QStringLiteral("txzengjia2")), 0);
}

void TestGoodsLines::writtenLinesGiveTheStockFigures() {
    const test::TempStudio& studio = *studio_;
    // Three pending lines of the service print: 10 + 3.
    GoodsLines booking(studio.main());
    // Two consumption lines and one gift of the print, all without post-production marks.
    for (int i = 0; i < 2; ++i)
        booking.addFromCatalogue(QStringLiteral("A01"), AddTarget::Consumption, kToday);
    booking.addFromCatalogue(QStringLiteral("A01"), AddTarget::Gift, kToday);
    // Three lines of the album finished by post-production: 10 − 3.
    GoodsLines shooting(studio.main(), GoodsVariant::shooting());
    // Two album lines go to the added list and the third, as a gift, to the package list; each one
    // is marked finished in its own list's Houqi column.
    for (int i = 0; i < 3; ++i) {
        shooting.addFromCatalogue(QStringLiteral("B01"),
                                  i == 2 ? AddTarget::Gift : AddTarget::Consumption, kToday);
        const GoodsGrid g = i == 2 ? GoodsGrid::Package : GoodsGrid::Added;
        const int row = shooting.dataRows(g) - 1;
        shooting.setCell(g, row,
                         g == GoodsGrid::Package ? int(PackageCol::Houqi) : int(AddedCol::Houqi),
                         QStringLiteral("true"));
    }
    writeNewLines(studio.main(), booking, 1, QStringLiteral("C-1"));
    writeNewLines(studio.main(), shooting, 2, QStringLiteral("C-2"));
    // goodsItem returns an item pointer that is dereferenced at once, so the goods must exist in
    // the catalogue.
    QCOMPARE(stock::goodsItem(studio.main(), QStringLiteral("A01"))->stockText(),
             QStringLiteral("13"));
    QCOMPARE(stock::goodsItem(studio.main(), QStringLiteral("B01"))->stockText(),
             QStringLiteral("7"));
}

void TestGoodsLines::printSheetWithListsOfDifferentLengths() {
    const test::TempStudio& studio = *studio_;
    GoodsLines lines(studio.main());
    lines.fillFromPackage(QStringLiteral("1"), kToday);  // 3 package lines
    // The frame at row 2 is replaced, leaving the album and Z99 in the package list and the frame
    // with quantity 3 in the replaced list.
    lines.replaceLine(2);                                // 2 left, 1 replaced
    for (const char* spid : {"A01", "C01", "A01", "B01"})
        lines.addFromCatalogue(QString::fromLatin1(spid), AddTarget::Consumption, kToday);
    // Row 1 of the added list is the frame; 30 is above the 28.40 floor, so the price becomes
    // 30.00.
    lines.commitPrice(1, QStringLiteral("30"));
    writeNewLines(studio.main(), lines, 8, QStringLiteral("C-8"));
    // A second order with the same lines, so the sheet for order 8 must not pick up order 9's
    // rows.
    writeNewLines(studio.main(), lines, 9, QStringLiteral("C-9"));

    QStringList rows;
    for (const PrintSheetRow& row : printSheet(studio.main(), 8)) {
        QStringList r;
        for (const QVariant& v :
             {row.spid1, row.sl1, row.spid2, row.sl2, row.spid3, row.jiage, row.spname, row.sl3})
            r << (v.isNull() ? QStringLiteral("∅") : v.toString());
        rows << r.join(u'|');
    }
    // Row i of the sheet pairs line i of each list: the package columns stop after two rows, the
    // replaced columns after one and the added ones run for four.
    QCOMPARE(rows, (QStringList{"B01|1|C01|3|A01|150.00|放大照|1", "Z99|2|∅|∅|C01|30.00|相框|1",
                                "∅|∅|∅|∅|A01|150.00|放大照|1", "∅|∅|∅|∅|B01|80.00|水晶相册|1"}));

    QVERIFY(printSheet(studio.main(), 404).empty());  // an order without lines has no rows
}

void TestGoodsLines::goodsArea() {
    const test::TempStudio& studio = *studio_;
    GoodsLines lines(studio.main());
    // Lists with no lines give an area of "0".
    QCOMPARE(goodsAreaText(lines), QStringLiteral("0"));
    lines.fillFromPackage(QStringLiteral("1"), kToday);  // album 1.2 × 1, frame without area
    lines.addFromCatalogue(QStringLiteral("A01"), AddTarget::Consumption, kToday);
    lines.commitTyped(GoodsGrid::Added, 0, AddedCol::Quantity, QStringLiteral("3"));  // 0.5 × 3
    lines.replaceLine(0);  // replaced goods take no area
    // The album's 1.2 left with its replacement, Z99 and the frame have no area, and the print
    // adds 0.5 × 3, giving 1.5.
    QCOMPARE(goodsAreaText(lines), QStringLiteral("1.5"));
    lines.addFromCatalogue(QStringLiteral("B01"), AddTarget::Gift, kToday);
    // The gifted album adds 1.2 × 1 to the package list, so the total reaches 2.7.
    QCOMPARE(goodsAreaText(lines), QStringLiteral("2.7"));
}

// Runs the tests without a GUI application object, since none of the tests need widgets.
QTEST_GUILESS_MAIN(TestGoodsLines)
#include "tst_goodslines.moc"
