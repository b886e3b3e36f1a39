/*
 * Tests the data and templates used to print a booking sheet and a booking receipt. Each test
 * seeds a demo studio and books one order with goods through bookWithGoods. It then builds
 * ReportData with bookingSheetData or bookingReceiptData. Some tests inspect that data's sets and
 * texts directly. Others fill a named template from the data folder through filled and search the
 * resulting HTML. checkReport must accept each template against the data before its text is
 * searched.
 */
#include "core/catalogue/DemoStudio.h"
#include "core/common/Dates.h"
#include "core/orders/Booking.h"
#include "core/orders/BookingPrint.h"
#include "core/orders/GoodsLines.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/reports/ReportFill.h"
#include "core/reports/ReportTemplate.h"
#include "core/store/Connections.h"
#include "core/store/Sql.h"
#include "support/BookedOrder.h"
#include "support/TempStudio.h"

#include <QtTest>

using namespace studio;
using namespace studio::orders;

namespace {

// Seeds the demo catalogue, so the package and goods that bookWithGoods names exist.
store::SetupOptions demo() {
    store::SetupOptions o;
    o.seed = catalogue::seedDemoStudio;
    return o;
}

// Package 2 (唯美韩式, 2999) with its eight goods; 104 迷你相册 taken out of the
// package (credited 168 for one of its two), one 24寸放大照 added at 280.00 and
// one 36寸油画框 added at 680.00; 500.00 paid. Receivable 2999 − 168×2 + 280 + 680.
qint64 bookWithGoods(const QSqlDatabase& db) {
    const QDate today(2026, 5, 20);
    GoodsLines lines(db, GoodsVariant::booking());
    lines.fillFromPackage(QStringLiteral("2"), today);
    // replaceLine(1) acts on the second line of the filled package, the one the comment above says
    // is taken out.
    lines.replaceLine(1);
    for (const char* spid : {"201", "303"}) {
        lines.addFromCatalogue(QString::fromLatin1(spid), AddTarget::Consumption, today);
        // The good just added is the last data row of the Added grid, so its index is the row
        // count minus one. Staff is set on that line.
        lines.commitStaff(lines.dataRows(GoodsGrid::Added) - 1, QStringLiteral("王芳"));
    }
    BookingForm f;
    f.member = QStringLiteral("A0520");
    f.name = QStringLiteral("张伟");
    f.namev = QStringLiteral("刘丽");
    f.taoxiid = QStringLiteral("2");
    f.taoxiname = QStringLiteral("唯美韩式");
    f.jiage = QStringLiteral("2999");
    f.zengsongzhangshu = QStringLiteral("30");
    f.bumen = QStringLiteral("1");
    f.fuzeren = QStringLiteral("王芳");
    f.dingjin = QStringLiteral("500");
    f.paizhaodate = QStringLiteral("2026-06-01");
    applyBookingDefaults(f, today);
    return test::bookedOrder(db, f, &lines);
}

QString filled(const QString& templateName, const reports::ReportData& data,
               reports::ReportCheck* check) {
    const auto layout = reports::ReportTemplate::load(store::dataFolder(), templateName);
    // A template that cannot load gives a marker text instead of HTML, so the contains checks fail
    // with its name. check is not written in that case.
    if (!layout.ok()) return QStringLiteral("<missing %1>").arg(templateName);
    *check = reports::checkReport(layout, data);
    return reports::fillReport(layout, data).html;
}

}  // namespace

class TestBookingPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sheetDataHoldsTheGoodsSideBySide();
    void templatesShowWhatTheirPrintPromises_data();
    void templatesShowWhatTheirPrintPromises();
    void goodsGoneFromTheCatalogueStillPrintByName();
    void wishesPrintWithoutTheirKeys();
};

void TestBookingPrint::sheetDataHoldsTheGoodsSideBySide() {
    test::TempStudio studio(demo());
    QVERIFY2(studio.ok(), qPrintable(studio.error()));
    const qint64 kehuid = bookWithGoods(studio.main());
    // A leftover row in the shared center table must still be there after the print data is built.
    studio.exec(QStringLiteral("insert into center (spid1) values ('stale')"));

    const reports::ReportData data = bookingSheetData(studio.main(), studio.settings(), kehuid);
    // The print builds its own rows and leaves the shared sheet to nobody: another
    // window's print can never show this order's goods or lose its own.
    QCOMPARE(studio.count(QStringLiteral("center")), 1);
    const reports::ReportDataSet* center = data.dataSet(QStringLiteral("center"));
    QVERIFY(center);
    // Goods sit side by side in each row: package goods in spname1, taken-out goods in spname2
    // with their count in sl2, and added goods in spname with jiage. The seven rows follow the
    // longest column; only two goods were added, so row 2 has no added good.
    QCOMPARE(center->rowCount(), 7);
    QCOMPARE(center->value(0, QStringLiteral("spname1")), QStringLiteral("韩式水晶相册"));
    QCOMPARE(center->value(0, QStringLiteral("spname2")), QStringLiteral("迷你相册"));
    QCOMPARE(center->value(0, QStringLiteral("sl2")), QStringLiteral("2"));
    QCOMPARE(center->value(1, QStringLiteral("spname")), QStringLiteral("36寸油画框"));
    QCOMPARE(center->value(1, QStringLiteral("jiage")), QStringLiteral("680.00"));
    QCOMPARE(center->value(1, QStringLiteral("spname2")), QString());
    QCOMPARE(center->value(2, QStringLiteral("spname")), QString());
    QCOMPARE(center->value(6, QStringLiteral("spname1")), QStringLiteral("新娘化妆造型"));

    // Receivable 2999 − 168×2 + 280 + 680 = 3623.00, and owed 3623.00 − 500.00 = 3123.00. The
    // labels carry their fixed spacing.
    QCOMPARE(data.text(QStringLiteral("yingshoukuan")), QStringLiteral("  应 收 款：3623.00"));
    QCOMPARE(data.text(QStringLiteral("yishoukuan")), QStringLiteral("已 收 款：500.00"));
    QCOMPARE(data.text(QStringLiteral("qiankuan")), QStringLiteral("欠    款：3123.00"));
    QCOMPARE(data.text(QStringLiteral("dianhua")), QStringLiteral("电话：0571-88886666"));
    QCOMPARE(data.dataSet(QStringLiteral("dingdan"))->value(0, QStringLiteral("namev")),
             QStringLiteral("刘丽"));
}

void TestBookingPrint::templatesShowWhatTheirPrintPromises_data() {
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<bool>("receipt");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("notShown");
    const QStringList couple{QStringLiteral("玫瑰婚纱摄影"), QStringLiteral("张伟"),
                             QStringLiteral("刘丽"), QStringLiteral("A0520"),
                             QStringLiteral("唯美韩式")};
    const QStringList goods{QStringLiteral("韩式水晶相册"), QStringLiteral("迷你相册"),
                            QStringLiteral("36寸油画框"), QStringLiteral("680.00")};
    const QStringList money{QStringLiteral("应 收 款：3623.00"), QStringLiteral("已 收 款：500.00"),
                            QStringLiteral("款：3123.00"), QStringLiteral("贵宾签字：")};
    // The full sheet also shows the photo date from paizhaodate.
    QTest::newRow("with the package goods")
        << "预约单含套系" << false
        << couple + goods + money + QStringList{QStringLiteral("2026-06-01")} << QStringList();
    // The sheet without the package must show the couple and the money, but none of the goods.
    QTest::newRow("without the package goods")
        << "预约单不含套系" << false << couple + money << goods;
    // The older layout shows the amounts together with its own total label.
    QTest::newRow("older layout") << "预约单老版本" << false
                                  << couple + goods +
                                         QStringList{QStringLiteral("3623.00"),
                                                     QStringLiteral("3123.00"),
                                                     QStringLiteral("补款合计：")}
                                  << QStringList();
    // Receipts show the couple, the package, the staff and the 500.00 paid, with the studio's
    // phone and address, but none of the goods.
    QTest::newRow("receipt") << "预约收款" << true
                             << couple + QStringList{QStringLiteral("所约套系："),
                                                     QStringLiteral("约单门市："),
                                                     QStringLiteral("王芳"),
                                                     QStringLiteral("付款金额："),
                                                     QStringLiteral("500.00"),
                                                     QStringLiteral("收银签字："),
                                                     QStringLiteral("电话：0571-88886666"),
                                                     QStringLiteral("杭州市西湖区幸福路88号")}
                             << goods;
    // The older receipt shows the date passed to bookingReceiptData, 2026-05-21, as its payment
    // date.
    QTest::newRow("receipt of the older layout")
        << "预约收款老版本" << true << QStringList{QStringLiteral("预 约 收 款"),
                                                   QStringLiteral("会员卡号：A0520"),
                                                   QStringLiteral("张伟　刘丽"),
                                                   QStringLiteral("消费项目：预约收款"),
                                                   QStringLiteral("收款金额：500.00"),
                                                   QStringLiteral("交款日期：2026-05-21"),
                                                   QStringLiteral("负责人：王芳"),
                                                   QStringLiteral("收款人签字：____________"),
                                                   QStringLiteral("玫瑰婚纱摄影")}
        << goods;
}

void TestBookingPrint::templatesShowWhatTheirPrintPromises() {
    QFETCH(QString, templateName);
    QFETCH(bool, receipt);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, notShown);
    test::TempStudio studio(demo());
    QVERIFY(studio.ok());
    const qint64 kehuid = bookWithGoods(studio.main());
    // Only receipts take a date. The sheet is built from the order alone.
    const reports::ReportData data =
        receipt ? bookingReceiptData(studio.main(), studio.settings(), kehuid, QDate(2026, 5, 21))
                : bookingSheetData(studio.main(), studio.settings(), kehuid);
    reports::ReportCheck check;
    const QString html = filled(templateName, data, &check);
    // On failure, the message lists the unknown fields and errors that checkReport found.
    QVERIFY2(check.ok(), qPrintable((check.unknown + check.errors).join(QStringLiteral(", "))));
    for (const QString& text : shown) QVERIFY2(html.contains(text), qPrintable(text));
    for (const QString& text : notShown) QVERIFY2(!html.contains(text), qPrintable(text));
}

void TestBookingPrint::goodsGoneFromTheCatalogueStillPrintByName() {
    test::TempStudio studio(demo());
    QVERIFY(studio.ok());
    const qint64 kehuid = bookWithGoods(studio.main());
    // Both the package good and the taken-out good leave the catalogue, yet their names still
    // print, so the names come from the order's own lines.
    studio.exec(QStringLiteral("delete from shangpin where spid in ('101', '104')"));
    const reports::ReportData data = bookingSheetData(studio.main(), studio.settings(), kehuid);
    const reports::ReportDataSet* center = data.dataSet(QStringLiteral("center"));
    QCOMPARE(center->value(0, QStringLiteral("spname1")), QStringLiteral("韩式水晶相册"));
    QCOMPARE(center->value(0, QStringLiteral("spname2")), QStringLiteral("迷你相册"));
}

void TestBookingPrint::wishesPrintWithoutTheirKeys() {
    test::TempStudio studio(demo());
    QVERIFY(studio.ok());
    const qint64 kehuid = bookWithGoods(studio.main());
    reports::ReportData before = bookingSheetData(studio.main(), studio.settings(), kehuid);
    // Before any xq table exists, the set is present but empty.
    QVERIFY(before.dataSet(QStringLiteral("xq"))->isEmpty());

    // Two wishes are stored: one for this order and one for kehuid 999, which must not print.
    studio.exec(QStringLiteral(
        "create table xq (id integer primary key, kehuid text, wenti text, daan text)"));
    sql::exec(studio.main(),
              QStringLiteral(
                  "insert into xq (id, kehuid, wenti, daan) values (1, :k, '外景地点', '西湖'), "
                  "(2, '999', '风格', '复古')"),
              {{QStringLiteral(":k"), QString::number(kehuid)}});
    const reports::ReportData data = bookingSheetData(studio.main(), studio.settings(), kehuid);
    const reports::ReportDataSet* wishes = data.dataSet(QStringLiteral("xq"));
    // Only wenti and daan are kept, so id and kehuid never reach the print. Only this order's row
    // is kept.
    QCOMPARE(wishes->columns(), (QStringList{QStringLiteral("wenti"), QStringLiteral("daan")}));
    QCOMPARE(wishes->rowCount(), 1);
    reports::ReportCheck check;
    const QString html = filled(QStringLiteral("预约单老版本"), data, &check);
    QVERIFY(check.ok());
    // The older layout prints each wish as a table row of two cells.
    QVERIFY(html.contains(QStringLiteral("<td>外景地点</td><td>西湖</td>")));
    QVERIFY(!html.contains(QStringLiteral("复古")));
}

QTEST_GUILESS_MAIN(TestBookingPrint)
#include "tst_bookingprint.moc"
