/*
 * Tests the data that the stage printouts are filled from: the sheet of goods not yet collected,
 * the pickup voucher, the overdue-pickup list and the unfinished-goods export table. Each print
 * test seeds the demo catalogue, inserts orders and lines with raw SQL, builds ReportData with the
 * production function and merges in the company values from settings. It then loads the named
 * report template, checks that the data supplies every field the template uses, and searches the
 * filled HTML for the expected text. The export test needs no store: it builds the table from
 * items in memory, writes it to an xlsx file and reads the cells back.
 */
#include "core/catalogue/DemoStudio.h"
#include "core/production/StagePrints.h"
#include "core/reports/ReportCompany.h"
#include "core/reports/ReportFill.h"
#include "core/reports/ReportTemplate.h"
#include "core/store/Connections.h"
#include "core/store/Sql.h"
#include "support/TempStudio.h"
#include "support/XlsxRead.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace studio;
using namespace studio::production;

namespace {

// These setup options seed the demo catalogue, whose goods ids 101, 201 and 303 the tests use.
store::SetupOptions demo() {
    store::SetupOptions o;
    o.seed = catalogue::seedDemoStudio;
    return o;
}

// An order of card `card`, branch `branch`, due for pickup on `due`.
qint64 order(const test::TempStudio& s, const QString& card, const QString& branch,
             const QString& due, bool closed = false) {
    // Every order gets xpend 1 and the same names, package and staff; only the card, branch, due
    // date and qjend vary.
    sql::exec(
        s.main(),
        QStringLiteral("insert into dingdan (member, name, namev, gsid, qujiandate, qjend, xpend, "
                       "taoxiname, fuzeren, er) "
                       "values (:m, '张伟', '刘丽', :g, :d, :c, 1, '浪漫经典', '王芳', '李婷')"),
        {{QStringLiteral(":m"), card},
         {QStringLiteral(":g"), branch},
         {QStringLiteral(":d"), due},
         {QStringLiteral(":c"), closed ? 1 : 0}});
    // The new order number is taken as the largest kehuid.
    return s.value(QStringLiteral("select max(kehuid) from dingdan")).toLongLong();
}

// Loads the named template from the data folder, records in check which fields are unknown or in
// error, and returns the filled HTML. If the template fails to load, it returns an empty string
// and leaves check untouched.
QString filled(const QString& name, const reports::ReportData& data, reports::ReportCheck* check) {
    const auto layout = reports::ReportTemplate::load(store::dataFolder(), name);
    if (!layout.ok()) return QString();
    *check = reports::checkReport(layout, data);
    return reports::fillReport(layout, data).html;
}

}  // namespace

class TestStagePrints : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void uncollectedSheetNamesEveryLineNotYetCollected();
    void voucherCarriesTheLinesAndTheStoredFigures();
    void overdueListIsTheBranchsOpenOrdersDueByToday();
    void unfinishedExportPutsPackageLinesFirst();
};

void TestStagePrints::uncollectedSheetNamesEveryLineNotYetCollected() {
    test::TempStudio s(demo());
    QVERIFY2(s.ok(), qPrintable(s.error()));
    const qint64 k =
        order(s, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("2026-06-01"));
    // Three package lines, one collected and one of goods gone from the catalogue; one added line.
    s.exec(
        QStringLiteral("insert into txzengjia1 (kehuid1, zspid1, kehuname, shuliang, qjf) values "
                       "('%1', '101', '韩式水晶相册', '1', 1), ('%1', '201', '24寸放大照', '2', "
                       "0), ('%1', 'X9', '旧商品', '1', 0)")
            .arg(k));
    s.exec(QStringLiteral(
               "insert into txzengjia3 (kehuid3, zspid3, kehuname, shuliang, jiage, qjf) values "
               "('%1', '303', '36寸油画框', '1', '680', 0)")
               .arg(k));
    // The 120.00 passed here is expected to appear on the printed sheet.
    reports::ReportData data = uncollectedGoodsData(s.main(), k, QStringLiteral("120.00"));
    data.merge(reports::companyValues(s.settings()));
    const reports::ReportDataSet* center = data.dataSet(QStringLiteral("center"));
    QVERIFY(center);
    QCOMPARE(center->rowCount(), 2);
    QCOMPARE(center->value(0, QStringLiteral("spname1")), QStringLiteral("24寸放大照"));
    QCOMPARE(center->value(0, QStringLiteral("sl1")), QStringLiteral("2"));
    QCOMPARE(center->value(0, QStringLiteral("spname")), QStringLiteral("36寸油画框"));
    // X9 is not in the catalogue, so it is shown by its id rather than by its stored kehuname.
    QCOMPARE(center->value(1, QStringLiteral("spname1")), QStringLiteral("X9"));
    // The second row has no added line to pair with, so that side is empty.
    QCOMPARE(center->value(1, QStringLiteral("spname")), QString());
    reports::ReportCheck check;
    const QString html = filled(QStringLiteral("未取走的商品"), data, &check);
    // On failure, the unknown and error field names are printed.
    QVERIFY2(check.ok(), qPrintable(check.unknown.join(u',') + check.errors.join(u',')));
    // The titles, the 120.00 figure, the company details from settings and the signature lines
    // must all appear.
    for (const QString& shown :
         {QStringLiteral("未取走的商品"),
          QStringLiteral("以下是客户未取走的商品,取件日期是：_____________"),
          QStringLiteral("120.00"), QStringLiteral("玫瑰婚纱摄影"), QStringLiteral("0571-88886666"),
          QStringLiteral("客户签字：____________"), QStringLiteral("负责人签字：__________")})
        QVERIFY2(html.contains(shown), qPrintable(shown));
    // The collected line must not be printed.
    QVERIFY(!html.contains(QStringLiteral("韩式水晶相册")));
}

void TestStagePrints::voucherCarriesTheLinesAndTheStoredFigures() {
    test::TempStudio s(demo());
    QVERIFY2(s.ok(), qPrintable(s.error()));
    const qint64 k =
        order(s, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("2026-06-01"));
    // The stored figures are a price of 1999, a deposit of 500 and a selection payment of 300.
    s.exec(
        QStringLiteral("update dingdan set jiage='1999', dingjin='500', xpsk='300' where kehuid=%1")
            .arg(k));
    s.exec(QStringLiteral("insert into txzengjia1 (kehuid1, zspid1, kehuname, shuliang) values "
                          "('%1', '101', '韩式水晶相册', '1')")
               .arg(k));
    s.exec(QStringLiteral("insert into txzengjia3 (kehuid3, zspid3, kehuname, shuliang, jiage) "
                          "values ('%1', '201', '24寸放大照', '2', '280')")
               .arg(k));
    // A bukuan row of 100 adds to what has been paid.
    s.exec(QStringLiteral("insert into bukuan (kehuid, bukuan) values ('%1', 100)").arg(k));
    reports::ReportData data = pickupVoucherData(s.main(), k);
    data.merge(reports::companyValues(s.settings()));
    // Due: 1999 + 280 × 2 for the added line = 2559.00. Paid: 500 + 300 + 100 = 900.00. Owed:
    // 2559.00 - 900.00 = 1659.00.
    QCOMPARE(data.text(QStringLiteral("yingshou")), QStringLiteral("2559.00"));
    QCOMPARE(data.text(QStringLiteral("yishou")), QStringLiteral("900.00"));
    QCOMPARE(data.text(QStringLiteral("qiankuan")), QStringLiteral("1659.00"));
    // The voucher holds one package line and one added line.
    QCOMPARE(data.dataSet(QStringLiteral("lines"))->rowCount(), 2);
    QCOMPARE(data.dataSet(QStringLiteral("dingdan"))->value(0, QStringLiteral("qujiandate")),
             QStringLiteral("2026-06-01"));
    reports::ReportCheck check;
    const QString html = filled(QStringLiteral("取件凭证"), data, &check);
    QVERIFY2(check.ok(), qPrintable(check.unknown.join(u',') + check.errors.join(u',')));
    // The filled voucher must show the added goods, the owed figure and the er staff name.
    for (const QString& shown :
         {QStringLiteral("取件凭证"), QStringLiteral("24寸放大照"), QStringLiteral("增加商品"),
          QStringLiteral("1659.00"), QStringLiteral("李婷")})
        QVERIFY2(html.contains(shown), qPrintable(shown));
}

void TestStagePrints::overdueListIsTheBranchsOpenOrdersDueByToday() {
    test::TempStudio s(demo());
    QVERIFY2(s.ok(), qPrintable(s.error()));
    const QDate today(2026, 6, 10);
    // The six orders cover being due today, long overdue, due tomorrow, on another branch, already
    // collected and without a date.
    order(s, QStringLiteral("due today"), QStringLiteral("1"), QStringLiteral("2026-06-10"));
    order(s, QStringLiteral("long overdue"), QStringLiteral("1"), QStringLiteral("2026-01-02"));
    order(s, QStringLiteral("tomorrow"), QStringLiteral("1"), QStringLiteral("2026-06-11"));
    order(s, QStringLiteral("other branch"), QStringLiteral("2"), QStringLiteral("2026-06-01"));
    order(s, QStringLiteral("collected"), QStringLiteral("1"), QStringLiteral("2026-06-01"), true);
    order(s, QStringLiteral("no date"), QStringLiteral("1"), QString());
    reports::ReportData data = overdueListData(s.main(), today, QStringLiteral("1"));
    data.merge(reports::companyValues(s.settings()));
    const reports::ReportDataSet* lines = data.dataSet(QStringLiteral("lines"));
    // Only the two open branch-1 orders due by 2026-06-10 remain, with the older due date first.
    QCOMPARE(lines->rowCount(), 2);
    QCOMPARE(lines->value(0, QStringLiteral("member")), QStringLiteral("long overdue"));
    QCOMPARE(lines->value(1, QStringLiteral("member")), QStringLiteral("due today"));
    // Each row carries the order's er field.
    QCOMPARE(lines->value(1, QStringLiteral("er")), QStringLiteral("李婷"));
    reports::ReportCheck check;
    const QString html = filled(QStringLiteral("逾期未取件客户打印"), data, &check);
    QVERIFY2(check.ok(), qPrintable(check.unknown.join(u',') + check.errors.join(u',')));
    QVERIFY(html.contains(QStringLiteral("逾期未取件客户打印")) &&
            html.contains(QStringLiteral("一次制单")));
}

void TestStagePrints::unfinishedExportPutsPackageLinesFirst() {
    // The added-goods item comes first in the input, so the test can see the export reorder it.
    const QList<UnfinishedItem> items = {
        {false, QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("王"),
         QStringLiteral("李"), QString(), QStringLiteral("相框"), QStringLiteral("1")},
        {true, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("张"), QStringLiteral("刘"),
         QStringLiteral("2026-06-01"), QStringLiteral("相册"), QStringLiteral("2")},
    };
    // unfinishedItemsTable puts the package item first: row 0 holds 相册, and the added item B moves
    // to row 1.
    const reports::ExportTable table = unfinishedItemsTable(items);
    QCOMPARE(table.title, QStringLiteral("后期制作未完成的商品"));
    QCOMPARE(table.headings.size(), 7);
    QCOMPARE(table.rows.size(), size_t(2));
    QCOMPARE(table.rows[0][5].text(), QStringLiteral("相册"));
    // The quantity column is written as a number cell, not as text.
    QCOMPARE(table.rows[0][6].kind(), reports::TableCell::Kind::Number);
    QCOMPARE(table.rows[1][0].text(), QStringLiteral("B"));
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("未完成.xlsx"));
    QVERIFY(reports::writeXlsx(path, table).ok());
    const test::XlsxSheet sheet = test::readXlsx(path);
    // In the sheet, the title sits in A1 and is merged across A1:G1, which is the width of the
    // seven headings.
    QCOMPARE(sheet.cell(QStringLiteral("A1")).value, QStringLiteral("后期制作未完成的商品"));
    QCOMPARE(sheet.merged, QStringList{QStringLiteral("A1:G1")});
    QCOMPARE(sheet.cell(QStringLiteral("G2")).color, QStringLiteral("FFFF0000"));
    // Cell E4 is expected to have thin borders on all four sides.
    QCOMPARE(sheet.cell(QStringLiteral("E4")).borders, QStringList(4, QStringLiteral("thin")));
}

QTEST_GUILESS_MAIN(TestStagePrints)
#include "tst_stages_prints.moc"
