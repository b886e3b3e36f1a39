/*
 * Tests the report exporters. writeXlsx builds a spreadsheet from an ExportTable of title,
 * headings and rows of TableCell; htmlTable and writeHtmlTable render the same table as HTML;
 * catalogue::exportGoods writes the goods list in both forms. Written spreadsheets are read back
 * with test::readXlsx, which exposes cell values and types, borders, fonts, merged ranges and
 * column widths. The tests therefore check the file itself. initTestCase skips every test when
 * unzip is not found, because reading the spreadsheet back needs it.
 */
#include "core/catalogue/GoodsExport.h"
#include "core/reports/HtmlTableExport.h"
#include "core/reports/XlsxExport.h"
#include "support/TempStudio.h"
#include "support/XlsxRead.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace studio;
using namespace studio::reports;

class TestCatalogueExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void spreadsheetPutsTitleHeadingsAndRowsInPlace();
    void spreadsheetLayout_data();
    void spreadsheetLayout();
    void aFileThatCannotBeWrittenIsToldClearly_data();
    void aFileThatCannotBeWrittenIsToldClearly();
    void htmlTableEscapesEveryText();
    void goodsListIsExportedBothWays();
};

void TestCatalogueExport::initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        QSKIP(
            "unzip is needed to read the written spreadsheet back (scripts/install-deps.sh "
            "installs it)");
}

void TestCatalogueExport::spreadsheetPutsTitleHeadingsAndRowsInPlace() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("商品.xlsx"));
    ExportTable table;
    table.title = QStringLiteral("商品列表");
    table.headings = QStringList{QStringLiteral("编号"), QStringLiteral("名称"),
                                 QStringLiteral("卖价"), QStringLiteral("数量")};
    // The first data row holds two texts, money of 68050 cents and the count 3.
    table.rows.push_back({"A1", QStringLiteral("水晶相册"),
                          TableCell::money(Money::fromCents(68050)), TableCell::number(3)});
    // The second row holds two texts that start with '=', a moneyOrText cell given non-numeric
    // text, and a default cell.
    table.rows.push_back(
        {"=1+1", "=HYPERLINK(\"x\")", TableCell::moneyOrText(QStringLiteral("abc")), TableCell()});
    QVERIFY(writeXlsx(path, table));

    const test::XlsxSheet sheet = test::readXlsx(path);
    const auto& cells = sheet.cells;
    QVERIFY(!cells.isEmpty());
    // A column is as wide as its longest text.
    QVERIFY2(
        sheet.widths.value(2) >= 15 && sheet.widths.value(1) < sheet.widths.value(2),
        qPrintable(QStringLiteral("%1 %2").arg(sheet.widths.value(1)).arg(sheet.widths.value(2))));
    QCOMPARE(cells.value(QStringLiteral("A1")).value, QStringLiteral("商品列表"));
    QCOMPARE(cells.value(QStringLiteral("A2")).value, QStringLiteral("编号"));
    QCOMPARE(cells.value(QStringLiteral("D2")).value, QStringLiteral("数量"));
    QCOMPARE(cells.value(QStringLiteral("A3")).value, QStringLiteral("A1"));
    QCOMPARE(cells.value(QStringLiteral("B3")).value, QStringLiteral("水晶相册"));
    // Money and counts are numbers a spreadsheet can add up.
    QCOMPARE(cells.value(QStringLiteral("C3")).type, QStringLiteral("n"));
    // 68050 cents is written as the number 680.5.
    QCOMPARE(cells.value(QStringLiteral("C3")).value.toDouble(), 680.5);
    QCOMPARE(cells.value(QStringLiteral("D3")).value, QStringLiteral("3"));
    // Typed text that looks like a formula stays text.
    QCOMPARE(cells.value(QStringLiteral("A4")).type, QStringLiteral("s"));
    QCOMPARE(cells.value(QStringLiteral("A4")).value, QStringLiteral("=1+1"));
    QCOMPARE(cells.value(QStringLiteral("B4")).type, QStringLiteral("s"));
    // Text that moneyOrText cannot read as money is still written as that text.
    QCOMPARE(cells.value(QStringLiteral("C4")).value, QStringLiteral("abc"));
    // An empty cell holds nothing, not even an empty text.
    QCOMPARE(cells.value(QStringLiteral("D4")).type, QStringLiteral("n"));
    QVERIFY(cells.value(QStringLiteral("D4")).value.isEmpty());
    // Nothing is written below the last data row.
    QVERIFY(!cells.contains(QStringLiteral("A5")));
}

void TestCatalogueExport::spreadsheetLayout_data() {
    QTest::addColumn<QStringList>("title");  // one part: the title; more: the title's cells
    QTest::addColumn<int>("headings");
    QTest::addColumn<QList<int>>("rowLengths");
    QTest::addColumn<QStringList>("merged");
    QTest::addColumn<int>("width");  // columns of the table
    // Each row gives the title (one string is a single title, several are title cells), the
    // heading count, the length of each data row, the expected merged ranges and the table width.
    // A single title is merged over every column. Title parts take one cell each, and the last
    // part is merged over the columns left: three parts over four columns merge C1:D1.
    QTest::newRow("one title over the table")
        << QStringList{"商品列表"} << 4 << QList<int>{4, 4} << QStringList{"A1:D1"} << 4;
    QTest::newRow("a title in parts, the last over the rest")
        << QStringList{"客户编号：7", "客户姓名：王强  李梅", "取件日期：2026-06-01"} << 4
        << QList<int>{4} << QStringList{"C1:D1"} << 4;
    QTest::newRow("as many parts as columns")
        << QStringList{"甲", "乙"} << 2 << QList<int>{2} << QStringList() << 2;
    QTest::newRow("a short row is framed to the end")
        << QStringList{"列表"} << 3 << QList<int>{1, 3} << QStringList{"A1:C1"} << 3;
    // The width is the larger of the heading count and the longest row: 2 headings and a row of 3
    // cells make C the last column.
    QTest::newRow("a row longer than the headings widens the table")
        << QStringList{"列表"} << 2 << QList<int>{3} << QStringList{"A1:C1"} << 3;
    // With one column there is nothing to merge.
    QTest::newRow("one column") << QStringList{"列表"} << 1 << QList<int>{1, 1} << QStringList()
                                << 1;
    // Without rows the table is the title and the headings, still merged over three columns.
    QTest::newRow("no rows") << QStringList{"列表"} << 3 << QList<int>{} << QStringList{"A1:C1"}
                             << 3;
}

void TestCatalogueExport::spreadsheetLayout() {
    QFETCH(QStringList, title);
    QFETCH(int, headings);
    QFETCH(QList<int>, rowLengths);
    QFETCH(QStringList, merged);
    QFETCH(int, width);
    ExportTable table;
    // One part goes into title and several into titleCells, matching the two forms the data rows
    // describe.
    if (title.size() == 1)
        table.title = title.first();
    else
        table.titleCells = title;
    for (int c = 1; c <= headings; ++c) table.headings << QStringLiteral("列%1").arg(c);
    for (const int length : rowLengths) {
        std::vector<TableCell> row;
        // Cells alternate text and money of 12.50, with text in the first column.
        for (int c = 0; c < length; ++c)
            row.push_back(c % 2 ? TableCell::money(Money::fromCents(1250))
                                : TableCell(QStringLiteral("值")));
        table.rows.push_back(row);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("表.xlsx"));
    QVERIFY(writeXlsx(path, table));
    const test::XlsxSheet sheet = test::readXlsx(path);
    QVERIFY(sheet.ok());

    QCOMPARE(sheet.merged, merged);
    for (int c = 1; c <= title.size(); ++c)
        QCOMPARE(sheet.cell(test::cellRef(1, c)).value, title[c - 1]);
    // Row 1 is the title, row 2 the headings, and the data starts at row 3.
    const int lastRow = 2 + int(rowLengths.size());
    for (int r = 1; r <= lastRow; ++r) {
        for (int c = 1; c <= width; ++c) {
            const QString ref = test::cellRef(r, c);
            const test::XlsxCell cell = sheet.cell(ref);
            // The whole table is framed, empty cells too, and set in 宋体.
            QVERIFY2(cell.borders == QStringList(4, QStringLiteral("thin")),
                     qPrintable(ref + u' ' + cell.borders.join(u',')));
            QCOMPARE(cell.font, QStringLiteral("宋体"));
            QCOMPARE(cell.size, 9.0);
            // The title and heading rows are bold, and the heading row alone has the colour
            // FFFF0000.
            QCOMPARE(cell.bold, r <= 2);
            QCOMPARE(cell.color, r == 2 ? QStringLiteral("FFFF0000") : QString());
        }
        // No cell exists beyond the table width in any row.
        QVERIFY2(!sheet.cells.contains(test::cellRef(r, width + 1)),
                 qPrintable(QString::number(r)));
    }
    QVERIFY(!sheet.cells.contains(test::cellRef(lastRow + 1, 1)));
    // When the first row has a second cell, B3 is money and must carry the 0.00 number format.
    if (!rowLengths.isEmpty() && rowLengths.first() > 1)
        QCOMPARE(sheet.cell(QStringLiteral("B3")).numberFormat, QStringLiteral("0.00"));
}

void TestCatalogueExport::aFileThatCannotBeWrittenIsToldClearly_data() {
    QTest::addColumn<QString>("where");
    // There are two ways for the path to be unwritable: its folder does not exist, or its name is
    // taken by the directory the test body creates.
    QTest::newRow("missing folder") << "missing/goods.xlsx";
    QTest::newRow("a folder of that name") << "taken";
}

void TestCatalogueExport::aFileThatCannotBeWrittenIsToldClearly() {
    QFETCH(QString, where);
    QTemporaryDir dir;
    // The taken directory is created for both rows, so the second row's path names a directory.
    QDir(dir.path()).mkdir(QStringLiteral("taken"));
    const QString path = dir.filePath(where);
    ExportTable table{QStringLiteral("标题"), {QStringLiteral("列")}, {{"x"}}};
    const Status xlsx = writeXlsx(path, table);
    QVERIFY(!xlsx);
    // The message comes from cannotWriteMessage for the same path, so both the wording and the
    // path shown are fixed.
    QCOMPARE(xlsx.message(), cannotWriteMessage(path));
    QVERIFY(xlsx.message().contains(QStringLiteral("无法写入文件")));
    // The HTML writer refuses the same path too.
    QVERIFY(!writeHtmlTable(path, table));
}

void TestCatalogueExport::htmlTableEscapesEveryText() {
    // Text in the title, the headings and the cells must come out HTML-escaped. The money cell of
    // 150 cents must render as 1.50.
    ExportTable table{QStringLiteral("<标题>"),
                      {QStringLiteral("a&b")},
                      {{"<script>alert(1)</script>"}, {TableCell::money(Money::fromCents(150))}}};
    const QString html = htmlTable(table);
    QVERIFY(!html.contains(QStringLiteral("<script>")));
    QVERIFY(html.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")));
    QVERIFY(html.contains(QStringLiteral("<th>a&amp;b</th>")));
    QVERIFY(html.contains(QStringLiteral("&lt;标题&gt;")));
    QVERIFY(html.contains(QStringLiteral(">1.50</td>")));
}

void TestCatalogueExport::goodsListIsExportedBothWays() {
    test::TempStudio s;
    QVERIFY(s.ok());
    // Two goods are inserted out of order: '2' in B类 first, then '1' in A类. The spbz of '2' starts
    // with '='.
    s.exec(
        QStringLiteral("insert into shangpin (spid, spname, splb, spdanwei, spjiaga1, spjiage2, "
                       "sl, mianji, bz, spbz) values "
                       "('2', '相框', 'B类', '个', '10', '50.5', '7', '12', 1, '=备注'), "
                       "('1', '光盘', 'A类', '张', '1', '100', '0', '0', 0, '')"));
    QTemporaryDir dir;
    QStringList written;
    // exportGoods is given goods.XLS and writes goods.xlsx and goods.html in that folder. It
    // reports both paths through written, the spreadsheet first.
    QVERIFY(catalogue::exportGoods(s.main(), dir.filePath(QStringLiteral("goods.XLS")), &written));
    QCOMPARE(written, QStringList({dir.filePath(QStringLiteral("goods.xlsx")),
                                   dir.filePath(QStringLiteral("goods.html"))}));
    const test::XlsxSheet sheet = test::readXlsx(written[0]);
    const auto& cells = sheet.cells;
    // The goods list has eleven columns, A to K, so the title is merged over A1:K1 and K4 in the
    // last data row is framed.
    QCOMPARE(sheet.merged, QStringList{QStringLiteral("A1:K1")});
    QCOMPARE(sheet.cell(QStringLiteral("K4")).borders, QStringList(4, QStringLiteral("thin")));
    QCOMPARE(cells.value(QStringLiteral("A1")).value, QStringLiteral("商品列表"));
    QCOMPARE(cells.value(QStringLiteral("K2")).value, QStringLiteral("面积"));
    // Ordered by category, then number.
    QCOMPARE(cells.value(QStringLiteral("B3")).value, QStringLiteral("1"));
    // Goods '1' was inserted with the flag 0 and shows 虚拟商品 in column J; goods '2', with flag 1,
    // shows 实物商品 below.
    QCOMPARE(cells.value(QStringLiteral("J3")).value, QStringLiteral("虚拟商品"));
    QCOMPARE(cells.value(QStringLiteral("A4")).value, QStringLiteral("2"));
    QCOMPARE(cells.value(QStringLiteral("F4")).value.toDouble(), 50.5);
    // A remark starting with '=' is kept as a text cell, not a formula.
    QCOMPARE(cells.value(QStringLiteral("I4")).value, QStringLiteral("=备注"));
    QCOMPARE(cells.value(QStringLiteral("I4")).type, QStringLiteral("s"));
    QCOMPARE(cells.value(QStringLiteral("J4")).value, QStringLiteral("实物商品"));
    QFile html(written[1]);
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(html.readAll());
    QVERIFY(page.contains(QStringLiteral("<td>相框</td>")));
    // In the HTML the stored sale price 50.5 is shown with two decimals.
    QVERIFY(page.contains(QStringLiteral(">50.50</td>")));
}

QTEST_GUILESS_MAIN(TestCatalogueExport)
#include "tst_catalogue_export.moc"
