/*
 * Tests reading customer lists from CSV and xlsx files and importing them as finished orders.
 * readCsvText and readSheetFile produce a SheetTable of rows that keep their file line numbers.
 * guessMapping then finds the heading row and maps columns to import fields, checkImport accepts
 * or refuses each row against the file and the database, and importCustomers writes the accepted
 * rows. One fixture, kHeadings plus kRows, is written as UTF-8 CSV with a byte-order mark, as
 * GB18030 CSV and as an xlsx with a title row, and each must give the same refusals, offset by the
 * heading line. Two tests check that a failing insert, or a card taken after the check, leaves the
 * tables unchanged.
 */
#include "core/maintenance/CustomerImport.h"
#include "core/maintenance/SheetFile.h"
#include "core/orders/Booking.h"
#include "core/reports/XlsxExport.h"
#include "core/store/Sql.h"
#include "support/BookedOrder.h"
#include "support/RefusedWrite.h"
#include "support/TempStudio.h"

#include <xlsxwriter.h>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

using namespace studio;
using namespace studio::maintenance;

namespace {

// Rows as "line:cell|cell" for compact comparisons.
QStringList flat(const SheetTable& t) {
    QStringList rows;
    // Keeps each row's file line number, so skipped blank lines show as gaps, as in "4:c|d".
    for (const SheetRow& r : t.rows) rows << QString::number(r.line) + u':' + r.cells.join(u'|');
    return rows;
}

// A customer list with one row of every kind of fault among good rows; "其它" is a
// column no field takes.
const QStringList kHeadings = {QStringLiteral("会员卡号"), QStringLiteral("新娘"),
                               QStringLiteral("新娘手机"), QStringLiteral("男宾姓名"),
                               QStringLiteral("婚期"),     QStringLiteral("客源地"),
                               QStringLiteral("备注"),     QStringLiteral("其它")};
// Row indexes count from 0. Rows 1 and 10 test date forms that are accepted, row 8 fills only the
// unmapped column, and the other rows, apart from 0, each carry a fault.
const QList<QStringList> kRows = {
    {"A1", "李娜", "13900000001", "王强", "2023/5/1", "朋友介绍", "老客户", "x"},
    {"A2", "赵敏", "", "", "2023年10月2日", "", "", ""},
    {"A3", "周芳", "", "", "2023-02-30", "", "", ""},
    {"A4", "欧阳娜娜娜娜娜娜娜娜娜", "", "", "", "", "", ""},
    {"A1", "钱多多", "", "", "", "", "", ""},
    {"D1", "孙丽", "", "", "", "", "", ""},
    {"", "吴敏", "", "", "", "", "", ""},
    {"A8", "", "", "", "", "", "", ""},
    {"", "", "", "", "", "", "", "only an unmapped note"},
    {"V1", "郑爽", "", "", "", "", "", ""},
    {"A9", "冯青", "13900000009", "", "2023-06-01 12:30:00", "", "", ""},
    {"", "", "", "", "abc", "", "", ""},
};

QString csvText() {
    QStringList lines{kHeadings.join(u',')};
    for (const QStringList& r : kRows) lines << r.join(u',');
    // CRLF line ends, with one after the last row as well.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// What the check makes of kRows when the headings are on line `headings`.
QStringList expectedRefusals(int headings) {
    const auto line = [headings](int row) { return QString::number(headings + 1 + row) + u':'; };
    return {
        line(2) + QStringLiteral("日期不对：结婚日期“2023-02-30”"),
        line(3) + QStringLiteral("女宾姓名太长（最多10个字）"),
        line(4) + QStringLiteral("卡号与第%1行重复").arg(headings + 1),
        line(5) + QStringLiteral("卡号已存在"),
        line(6) + QStringLiteral("缺少会员卡号"),
        line(7) + QStringLiteral("缺少姓名（男宾或女宾）"),
        line(9) + QStringLiteral("卡号已存在"),
        line(11) + QStringLiteral("缺少会员卡号；日期不对：结婚日期“abc”；缺少姓名（男宾或女宾）")};
}

QStringList refusals(const ImportCheck& check) {
    QStringList list;
    for (const ImportRow& r : check.rows)
        if (!r.accepted()) list << QString::number(r.line) + u':' + r.reason;
    return list;
}

QStringList acceptedCards(const ImportCheck& check) {
    QStringList list;
    for (const ImportRow& r : check.rows)
        if (r.accepted()) list << r.values[importFieldIndex(QStringLiteral("member"))];
    return list;
}

// A studio where D1 has an order and V1 is a VIP member without one.
void knownCards(const test::TempStudio& s) {
    orders::BookingForm f;
    f.member = QStringLiteral("D1");
    f.namev = QStringLiteral("孙丽");
    // D1 is booked as an order, while V1 exists only in member; both must count as known cards.
    QVERIFY(test::bookedOrder(s.main(), f) > 0);
    s.exec(QStringLiteral("insert into member (member, namev) values ('V1', '郑爽')"));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

class TestCustomerImport : public QObject {
    Q_OBJECT
private slots:
    void readsCsv_data();
    void readsCsv();
    void readsSpreadsheetCells_data();
    void readsSpreadsheetCells();
    void unreadableFilesAreRefused_data();
    void unreadableFilesAreRefused();
    void goodAndBadRows_data();
    void goodAndBadRows();
    void failedWriteLeavesNothing();
    void cardTakenAfterTheCheckStopsTheImport();
};

void TestCustomerImport::readsCsv_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("readAs");
    const auto gb = [](const QString& s) {
        QStringEncoder e("GB18030");
        return QByteArray(e.encode(s));
    };
    const int detect = int(TextEncoding::Detect), utf8 = int(TextEncoding::Utf8),
              gb18030 = int(TextEncoding::Gb18030);
    // The first three bytes are the UTF-8 byte-order mark.
    QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF") + QStringLiteral(
                                                                         "卡号,姓名\n"
                                                                         "A1,王强\n")
                                                                         .toUtf8()
                                     << detect << QStringList{"1:卡号|姓名", "2:A1|王强"} << utf8;
    QTest::newRow("utf-8 without mark") << QStringLiteral("卡号,姓名\nA1,王强").toUtf8() << detect
                                        << QStringList{"1:卡号|姓名", "2:A1|王强"} << utf8;
    QTest::newRow("gb18030 detected") << gb(QStringLiteral("卡号,姓名\r\nA1,王强\r\n")) << detect
                                      << QStringList{"1:卡号|姓名", "2:A1|王强"} << gb18030;
    // Some GB18030 texts are valid UTF-8 by chance; the operator's choice wins.
    QTest::newRow("gb18030 chosen") << gb(QStringLiteral("姓名\n李娜")) << gb18030
                                    << QStringList{"1:姓名", "2:李娜"} << gb18030;
    QTest::newRow("quoted separators, quotes and line breaks")
        << QByteArray("a,\"b,c\",\"say \"\"hi\"\"\"\r\n\"two\nlines\",x\n") << detect
        << QStringList{"1:a|b,c|say \"hi\"", "2:two\nlines|x"} << utf8;
    QTest::newRow("blank lines keep the numbering")
        << QByteArray("a,b\n\n,,\nc,d\n") << detect << QStringList{"1:a|b", "4:c|d"} << utf8;
    // Tab is detected as the separator, so the comma in "2,5" stays inside the cell.
    QTest::newRow("tab separated")
        << QByteArray("a\tb\n1\t2,5\n") << detect << QStringList{"1:a|b", "2:1|2,5"} << utf8;
}

void TestCustomerImport::readsCsv() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, chosen);
    QFETCH(QStringList, rows);
    QFETCH(int, readAs);
    const SheetTable t = readCsvText(bytes, TextEncoding(chosen));
    QVERIFY(t.status.ok());
    QCOMPARE(flat(t), rows);
    // The table reports which encoding it was actually read with.
    QCOMPARE(int(t.encoding), readAs);
}

void TestCustomerImport::readsSpreadsheetCells_data() {
    QTest::addColumn<bool>("inlineStrings");
    QTest::newRow("shared strings") << false;
    QTest::newRow("inline strings") << true;
}

// Cells as a spreadsheet program writes them: numbers, date cells with built-in and
// Chinese date formats, a gap in a row and an empty row.
void TestCustomerImport::readsSpreadsheetCells() {
    QFETCH(bool, inlineStrings);
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("客户.xlsx")).toUtf8();
    lxw_workbook_options options{};
    // libxlsxwriter's constant_memory mode writes strings inline instead of in the shared-string
    // table, so the reader must handle both layouts.
    options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
    options.tmpdir = nullptr;
    lxw_workbook* book = workbook_new_opt(path.constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* iso = workbook_add_format(book);
    format_set_num_format(iso, "yyyy-mm-dd");
    lxw_format* chinese = workbook_add_format(book);
    format_set_num_format(chinese, "yyyy\"年\"m\"月\"d\"日\"");
    lxw_format* money = workbook_add_format(book);
    format_set_num_format(money, "0.00");
    lxw_datetime wedding{2024, 2, 29, 0, 0, 0};
    lxw_datetime birthday{1995, 7, 8, 14, 30, 0};
    // Column 1 of the heading row is left empty, and row 2 is left out entirely.
    worksheet_write_string(sheet, 0, 0, "卡号", nullptr);
    worksheet_write_string(sheet, 0, 2, "女宾手机", nullptr);
    worksheet_write_string(sheet, 1, 0, "A1", nullptr);
    worksheet_write_datetime(sheet, 1, 1, &wedding, iso);
    worksheet_write_number(sheet, 1, 2, 13800138000.0, nullptr);
    worksheet_write_number(sheet, 1, 3, 12.5, money);
    worksheet_write_datetime(sheet, 3, 0, &birthday, chinese);
    worksheet_write_number(sheet, 3, 1, 0.25, nullptr);
    QCOMPARE(int(workbook_close(book)), int(LXW_NO_ERROR));

    const SheetTable t = readSheetFile(QString::fromUtf8(path));
    QVERIFY2(t.status.ok(), qPrintable(t.status.message()));
    QCOMPARE(flat(t), (QStringList{"1:卡号||女宾手机", "2:A1|2024-02-29|13800138000|12.5",
                                   "4:1995-07-08|0.25"}));
}

void TestCustomerImport::unreadableFilesAreRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("damaged workbook")
        << "坏.xlsx" << QByteArray("PK\x03\x04 not really a workbook") << "无法读取文件：坏.xlsx";
    // An old binary workbook would read as rows of noise.
    QTest::newRow("old workbook") << "客户.xls" << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)
                                  << "只能导入 Excel 工作簿（.xlsx）或 CSV 文件（.csv）。";
}

void TestCustomerImport::unreadableFilesAreRefused() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    writeFile(path, bytes);
    const SheetTable t = readSheetFile(path);
    QVERIFY(!t.status.ok());
    // Only the start is compared, since the message may go on with more detail.
    QVERIFY2(t.status.message().startsWith(message), qPrintable(t.status.message()));
    QVERIFY(t.rows.isEmpty());
}

void TestCustomerImport::goodAndBadRows_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("headingLine");
    QTest::newRow("csv, utf-8 with mark") << "utf8" << 1;
    QTest::newRow("csv, gb18030") << "gb18030" << 1;
    // This program's own export layout: a title row above the headings.
    QTest::newRow("xlsx") << "xlsx" << 2;
}

void TestCustomerImport::goodAndBadRows() {
    QFETCH(QString, kind);
    QFETCH(int, headingLine);
    test::TempStudio s;
    QVERIFY2(s.ok(), qPrintable(s.error()));
    knownCards(s);
    QTemporaryDir dir;
    QString path;
    if (kind == u"xlsx") {
        path = dir.filePath(QStringLiteral("客户.xlsx"));
        reports::ExportTable table{QStringLiteral("客户资料"), kHeadings, {}};
        for (const QStringList& r : kRows) {
            std::vector<reports::TableCell> cells;
            // numberOrText turns number-like cells into numbers, so the reader is also tested on
            // phone numbers stored as numbers.
            for (const QString& c : r) cells.push_back(reports::TableCell::numberOrText(c));
            table.rows.push_back(cells);
        }
        QVERIFY(reports::writeXlsx(path, table).ok());
    } else {
        path = dir.filePath(QStringLiteral("客户.csv"));
        QStringEncoder gb("GB18030");
        writeFile(path, kind == u"utf8" ? QByteArray("\xEF\xBB\xBF") + csvText().toUtf8()
                                        : QByteArray(gb.encode(csvText())));
    }
    const SheetTable table = readSheetFile(path);
    QVERIFY2(table.status.ok(), qPrintable(table.status.message()));

    const ImportMapping mapping = guessMapping(table);
    // headingRow indexes table.rows, so the row's line gives the file line of the headings.
    QCOMPARE(table.rows.value(mapping.headingRow).line, headingLine);
    const auto columnOf = [&](const char* field) {
        return mapping.columns.value(importFieldIndex(QString::fromLatin1(field)));
    };
    QCOMPARE(columnOf("member"), 0);
    QCOMPARE(columnOf("namev"), 1);
    QCOMPARE(columnOf("vpostb"), 2);
    QCOMPARE(columnOf("name"), 3);
    QCOMPARE(columnOf("jiehundate"), 4);
    QCOMPARE(columnOf("keyuandi"), 5);
    QCOMPARE(columnOf("liuchengbeizhu"), 6);
    // No field takes column 7, "其它".
    QCOMPARE(std::count(mapping.columns.begin(), mapping.columns.end(), 7), 0);

    const ImportCheck check = checkImport(s.main(), table, mapping);
    QVERIFY(check.status.ok());
    QCOMPARE(refusals(check), expectedRefusals(headingLine));
    QCOMPARE(acceptedCards(check), (QStringList{"A1", "A2", "A9"}));

    const int orders = s.count(QStringLiteral("dingdan"));
    const ImportOutcome outcome =
        importCustomers(s.main(), check, QStringLiteral("1"), QDate(2026, 12, 13));
    QVERIFY2(outcome.status.ok(), qPrintable(outcome.status.message()));
    QCOMPARE(outcome.written, 3);
    QCOMPARE(
        importSummary(check, outcome),
        QStringLiteral("导入完成：导入客户资料 3 条，拒绝 8 条（原因见预览中的“拒绝原因”）。"));
    QCOMPARE(s.count(QStringLiteral("dingdan")), orders + 3);

    // Past customers: finished, owing nothing, bookable again under their card.
    QCOMPARE(s.count(QStringLiteral("dingdan"),
                     QStringLiteral("member in ('A1','A2','A9') and qjend=1 and yyend=1 and "
                                    "qiankuan='0.00' and gsid='1'")),
             3);
    // 2023/5/1 is stored as 2023-05-01, and the import note comes before the remark "老客户".
    QCOMPARE(s.value(QStringLiteral("select name || '/' || namev || '/' || vpostb || '/' || "
                                    "jiehundate || '/' || keyuandi || '/' || liuchengbeizhu "
                                    "from dingdan where member='A1'"))
                 .toString(),
             QStringLiteral("王强/李娜/13900000001/2023-05-01/朋友介绍/"
                            "导入的客户资料（2026-12-13） 老客户"));
    // The missing male name is stored as 未填写, and the Chinese date is normalised.
    QCOMPARE(s.value(QStringLiteral("select name || '/' || jiehundate from dingdan "
                                    "where member='A2'"))
                 .toString(),
             QStringLiteral("未填写/2023-10-02"));
    // The time part of the wedding date is dropped.
    QCOMPARE(s.value(QStringLiteral("select jiehundate from dingdan where member='A9'")).toString(),
             QStringLiteral("2023-06-01"));
    // Each imported order gets one liucheng row.
    QCOMPARE(s.count(QStringLiteral("liucheng"),
                     QStringLiteral(
                         "kehuid in (select cast(kehuid as text) from dingdan where member in "
                         "('A1','A2','A9'))")),
             3);
    // The new source area 朋友介绍 is added to keyuandi once.
    QCOMPARE(s.count(QStringLiteral("keyuandi"), QStringLiteral("keyuandi='朋友介绍'")), 1);
    // The imported card opens as an existing customer, with the name from the file.
    const orders::CardOpening again = orders::openCard(s.main(), QStringLiteral("A1"));
    QVERIFY(again.status.ok());
    QCOMPARE(again.namev, QStringLiteral("李娜"));

    // The same file again: every good row is now a known card.
    const ImportCheck second = checkImport(s.main(), table, mapping);
    // Every row accepted before now holds a card already in the database, so none is accepted.
    QCOMPARE(second.accepted, 0);
}

void TestCustomerImport::failedWriteLeavesNothing() {
    test::TempStudio s;
    QVERIFY2(s.ok(), qPrintable(s.error()));
    const SheetTable table = readCsvText(QStringLiteral("会员卡号,女宾姓名,客源地\n"
                                                        "B1,李娜,新来源\nB2,赵敏,\nB3,周芳,\n")
                                             .toUtf8());
    // All three rows pass the check before the insert is made to fail.
    const ImportCheck check = checkImport(s.main(), table, guessMapping(table));
    QCOMPARE(check.accepted, 3);
    // The second row's insert fails after the first row and its new source area.
    test::refuseWrites(s.main(), QStringLiteral("refuse_b2"), QStringLiteral("INSERT"),
                       QStringLiteral("dingdan"), QStringLiteral("new.member = 'B2'"));
    const int orders = s.count(QStringLiteral("dingdan"));
    const int flows = s.count(QStringLiteral("liucheng"));
    const int origins = s.count(QStringLiteral("keyuandi"));
    const ImportOutcome outcome =
        importCustomers(s.main(), check, QStringLiteral("1"), QDate(2026, 12, 13));
    QVERIFY(!outcome.status.ok());
    QVERIFY(outcome.status.message().startsWith(QStringLiteral("导入失败，没有导入任何资料。")));
    QCOMPARE(outcome.written, 0);
    // The whole import is undone, B1's order and the new keyuandi row 新来源 included, and written
    // reports 0.
    QCOMPARE(s.count(QStringLiteral("dingdan")), orders);
    QCOMPARE(s.count(QStringLiteral("liucheng")), flows);
    QCOMPARE(s.count(QStringLiteral("keyuandi")), origins);
}

void TestCustomerImport::cardTakenAfterTheCheckStopsTheImport() {
    test::TempStudio s;
    QVERIFY2(s.ok(), qPrintable(s.error()));
    const SheetTable table =
        readCsvText(QStringLiteral("会员卡号,女宾姓名\nC1,李娜\nC2,赵敏\n").toUtf8());
    const ImportCheck check = checkImport(s.main(), table, guessMapping(table));
    QCOMPARE(check.accepted, 2);
    orders::BookingForm f;
    f.member = QStringLiteral("C2");
    // C2 gets an order between the check and the import, so the check's acceptance is out of date.
    QVERIFY(test::bookedOrder(s.main(), f) > 0);
    const int orders = s.count(QStringLiteral("dingdan"));
    const ImportOutcome outcome =
        importCustomers(s.main(), check, QStringLiteral("1"), QDate(2026, 12, 13));
    QVERIFY(!outcome.status.ok());
    QVERIFY(outcome.status.message().contains(QStringLiteral("第3行的卡号“C2”")));
    QCOMPARE(s.count(QStringLiteral("dingdan")), orders);
}

QTEST_GUILESS_MAIN(TestCustomerImport)
#include "tst_customer_import.moc"
