#include "core/catalogue/GoodsExport.h"
#include "core/reports/HtmlTableExport.h"
#include "core/reports/XlsxExport.h"
#include "support/TempStudio.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace studio;
using namespace studio::reports;

namespace {

// A cell as a spreadsheet reader sees it.
struct ReadCell {
    QString type;  // "s" shared text, "n" number, "str"/"inlineStr", "f" formula
    QString value;
};

QByteArray unzipEntry(const QString& file, const QString& entry) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, entry});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0) return {};
    return unzip.readAllStandardOutput();
}

// The first sheet of an .xlsx, by cell reference ("A1").
QHash<QString, ReadCell> readSheet(const QString& file) {
    QStringList shared;
    QXmlStreamReader strings(unzipEntry(file, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd()) {
        strings.readNext();
        if (strings.isStartElement() && strings.name() == u"si") shared << QString();
        if (strings.isStartElement() && strings.name() == u"t")
            shared.last() += strings.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    QHash<QString, ReadCell> cells;
    QXmlStreamReader sheet(unzipEntry(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement()) continue;
        if (sheet.name() == u"c") {
            ref = sheet.attributes().value(QLatin1String("r")).toString();
            type = sheet.attributes().hasAttribute(QLatin1String("t"))
                       ? sheet.attributes().value(QLatin1String("t")).toString()
                       : QStringLiteral("n");
        } else if (sheet.name() == u"f") {
            cells[ref] = {QStringLiteral("f"), sheet.readElementText()};
        } else if (sheet.name() == u"v" && !cells.contains(ref)) {
            const QString v = sheet.readElementText();
            cells[ref] = {type, type == u"s" ? shared.value(v.toInt()) : v};
        }
    }
    return cells;
}

}  // namespace

class TestCatalogueExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void spreadsheetPutsTitleHeadingsAndRowsInPlace();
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
    table.rows.push_back({"A1", QStringLiteral("水晶相册"),
                          TableCell::money(Money::fromCents(68050)), TableCell::number(3)});
    table.rows.push_back(
        {"=1+1", "=HYPERLINK(\"x\")", TableCell::moneyOrText(QStringLiteral("abc")), TableCell()});
    QVERIFY(writeXlsx(path, table));

    const auto cells = readSheet(path);
    QVERIFY(!cells.isEmpty());
    QCOMPARE(cells.value(QStringLiteral("A1")).value, QStringLiteral("商品列表"));
    QCOMPARE(cells.value(QStringLiteral("A2")).value, QStringLiteral("编号"));
    QCOMPARE(cells.value(QStringLiteral("D2")).value, QStringLiteral("数量"));
    QCOMPARE(cells.value(QStringLiteral("A3")).value, QStringLiteral("A1"));
    QCOMPARE(cells.value(QStringLiteral("B3")).value, QStringLiteral("水晶相册"));
    // Money and counts are numbers a spreadsheet can add up.
    QCOMPARE(cells.value(QStringLiteral("C3")).type, QStringLiteral("n"));
    QCOMPARE(cells.value(QStringLiteral("C3")).value.toDouble(), 680.5);
    QCOMPARE(cells.value(QStringLiteral("D3")).value, QStringLiteral("3"));
    // Typed text that looks like a formula stays text.
    QCOMPARE(cells.value(QStringLiteral("A4")).type, QStringLiteral("s"));
    QCOMPARE(cells.value(QStringLiteral("A4")).value, QStringLiteral("=1+1"));
    QCOMPARE(cells.value(QStringLiteral("B4")).type, QStringLiteral("s"));
    QCOMPARE(cells.value(QStringLiteral("C4")).value, QStringLiteral("abc"));
    QVERIFY(!cells.contains(QStringLiteral("D4")));
    QVERIFY(!cells.contains(QStringLiteral("A5")));
}

void TestCatalogueExport::aFileThatCannotBeWrittenIsToldClearly_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("missing folder") << "missing/goods.xlsx";
    QTest::newRow("a folder of that name") << "taken";
}

void TestCatalogueExport::aFileThatCannotBeWrittenIsToldClearly() {
    QFETCH(QString, where);
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("taken"));
    const QString path = dir.filePath(where);
    ExportTable table{QStringLiteral("标题"), {QStringLiteral("列")}, {{"x"}}};
    const Status xlsx = writeXlsx(path, table);
    QVERIFY(!xlsx);
    QCOMPARE(xlsx.message(), cannotWriteMessage(path));
    QVERIFY(xlsx.message().contains(QStringLiteral("无法写入文件")));
    QVERIFY(!writeHtmlTable(path, table));
}

void TestCatalogueExport::htmlTableEscapesEveryText() {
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
    s.exec(
        QStringLiteral("insert into shangpin (spid, spname, splb, spdanwei, spjiaga1, spjiage2, "
                       "sl, mianji, bz, spbz) values "
                       "('2', '相框', 'B类', '个', '10', '50.5', '7', '12', 1, '=备注'), "
                       "('1', '光盘', 'A类', '张', '1', '100', '0', '0', 0, '')"));
    QTemporaryDir dir;
    QStringList written;
    QVERIFY(catalogue::exportGoods(s.main(), dir.filePath(QStringLiteral("goods.XLS")), &written));
    QCOMPARE(written, QStringList({dir.filePath(QStringLiteral("goods.xlsx")),
                                   dir.filePath(QStringLiteral("goods.html"))}));
    const auto cells = readSheet(written[0]);
    QCOMPARE(cells.value(QStringLiteral("A1")).value, QStringLiteral("商品列表"));
    QCOMPARE(cells.value(QStringLiteral("K2")).value, QStringLiteral("面积"));
    // Ordered by category, then number.
    QCOMPARE(cells.value(QStringLiteral("B3")).value, QStringLiteral("1"));
    QCOMPARE(cells.value(QStringLiteral("J3")).value, QStringLiteral("虚拟商品"));
    QCOMPARE(cells.value(QStringLiteral("A4")).value, QStringLiteral("2"));
    QCOMPARE(cells.value(QStringLiteral("F4")).value.toDouble(), 50.5);
    QCOMPARE(cells.value(QStringLiteral("I4")).value, QStringLiteral("=备注"));
    QCOMPARE(cells.value(QStringLiteral("I4")).type, QStringLiteral("s"));
    QCOMPARE(cells.value(QStringLiteral("J4")).value, QStringLiteral("实物商品"));
    QFile html(written[1]);
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(html.readAll());
    QVERIFY(page.contains(QStringLiteral("<td>相框</td>")));
    QVERIFY(page.contains(QStringLiteral(">50.50</td>")));
}

QTEST_GUILESS_MAIN(TestCatalogueExport)
#include "tst_catalogue_export.moc"
