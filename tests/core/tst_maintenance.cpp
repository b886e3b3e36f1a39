/*
 * Tests the maintenance routines against a temporary studio seeded with the demo catalogue:
 * clearing all business data, clearing one table with the tables that depend on it, resetting
 * counters, and finding and repairing faulty goods and line quantities. Most tests add rows
 * through fill or book, take a snapshot of every table's row count in the main and picture
 * databases, run one routine, and compare the counts afterwards. The clearing tests check both
 * outcomes. A successful clear empties the business tables while the seeded setting tables keep
 * their counts. A clear that fails partway leaves the snapshot exactly as it was. The goods fault
 * cases are data-driven through goodsFaults_data.
 */
#include "core/catalogue/DemoStudio.h"
#include "core/maintenance/DataClearing.h"
#include "core/maintenance/GoodsRepair.h"
#include "core/orders/Booking.h"
#include "core/store/Connections.h"
#include "core/store/Sql.h"
#include "support/BookedOrder.h"
#include "support/RefusedWrite.h"
#include "support/TempStudio.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace studio;
using namespace studio::maintenance;

namespace {

// Setup options whose seed step fills the studio with the demo catalogue, so the setting tables
// checked after a clear start out non-empty.
store::SetupOptions demo() {
    store::SetupOptions o;
    o.seed = catalogue::seedDemoStudio;
    return o;
}

// Books one order on the given card and returns its key k. It then adds a txzengjia1 line and a
// txzengjia3 line for goods 1001 (quantities 2 and 1), one pic row, and a photo folder named after
// k. Every kind of row the clearing tests expect to vanish with the order therefore exists.
qint64 book(const test::TempStudio& s, const QString& card) {
    orders::BookingForm f;
    f.member = card;
    f.name = QStringLiteral("王强");
    f.dingjin = QStringLiteral("500");
    const qint64 k = test::bookedOrder(s.main(), f);
    // The key is written as quoted text, so these line tables hold it as text rather than as a
    // number.
    s.exec(QStringLiteral("insert into txzengjia1 (kehuid1, zspid1, shuliang, member) "
                          "values ('%1', '1001', '2', '%2')")
               .arg(k)
               .arg(card));
    s.exec(QStringLiteral("insert into txzengjia3 (kehuid3, zspid3, shuliang, member) "
                          "values ('%1', '1001', '1', '%2')")
               .arg(k)
               .arg(card));
    s.exec(QStringLiteral("insert into pic (kehuid, fname) values ('%1', 'a.jpg')").arg(k));
    // mkpath also creates missing parents; a successful clear must remove these per-order folders
    // and a failed one must keep them.
    QDir().mkpath(s.folder().photosFolder() + QStringLiteral("/%1").arg(k));
    return k;
}

// A studio with two orders, their lines and photos, a survey counter, a table of
// an area this code does not know, and a members' photo table in the picture file.
void fill(const test::TempStudio& s) {
    // Two orders on different cards, so the failed-clear test can expect exactly two photo folders
    // to survive.
    book(s, QStringLiteral("A1"));
    book(s, QStringLiteral("A2"));
    // One counter is set to 7: a successful clear must bring it back to 0, and a failed one must
    // leave the 7.
    s.exec(QStringLiteral("update dc1 set cishu = 7 where xiangmuid = '1'"));
    // A table created after setup: clearAll must empty it too, while clearTable on dingdan must
    // leave its single row.
    s.exec(QStringLiteral("create table later_area (id integer primary key, v text)"));
    s.exec(QStringLiteral("insert into later_area (v) values ('x')"));
    // The picture file is a separate database reached through its own scoped connection; the one
    // memberpic row makes its clearing observable.
    store::ScopedConnection pic(s.folder().pictureDatabase(), schema::DatabaseFile::Picture);
    sql::exec(pic.db(), QStringLiteral("create table memberpic (id integer primary key, p blob)"));
    sql::exec(pic.db(), QStringLiteral("insert into memberpic (p) values (x'00')"));
}

// Row counts of every table of both files, to compare whole states.
QMap<QString, int> snapshot(const test::TempStudio& s) {
    // Keys are the table names of the main file; picture tables get a "pic.mdb:" prefix so a name
    // found in both files cannot overwrite the other's count.
    QMap<QString, int> counts;
    for (const QString& t : sql::column(s.main(), QStringLiteral("select name from sqlite_master "
                                                                 "where type = 'table'")))
        counts[t] = s.count(t);
    store::ScopedConnection pic(s.folder().pictureDatabase(), schema::DatabaseFile::Picture);
    for (const QString& t : sql::column(
             pic.db(), QStringLiteral("select name from sqlite_master where type = 'table'")))
        counts[QStringLiteral("pic.mdb:") + t] =
            sql::scalar(pic.db(), QStringLiteral("select count(*) from %1").arg(t)).toInt();
    return counts;
}

}  // namespace

class TestMaintenance : public QObject {
    Q_OBJECT
private slots:
    void clearAllEmptiesBusinessKeepsSettings();
    void failedClearAllChangesNothing();
    void clearingOrdersTakesTheirDependants();
    void goodsFaults_data();
    void goodsFaults();
    void repairedGoodsRecordIsStored();
    void lineQuantityFaults();
};

void TestMaintenance::clearAllEmptiesBusinessKeepsSettings() {
    test::TempStudio s(demo());
    QVERIFY2(s.ok(), qPrintable(s.error()));
    fill(s);
    const QMap<QString, int> before = snapshot(s);
    const qint64 lastOrder =
        s.value(QStringLiteral("select max(kehuid) from dingdan")).toLongLong();

    QList<int> steps;
    // Default options ({}) and a progress callback; only the first argument of each call is kept,
    // to prove progress was reported at least once.
    const auto r = clearAll(s.folder(), {}, [&](int done, int) { steps << done; });
    QVERIFY2(r.status.ok(), qPrintable(r.status.message()));
    // The result names a backup folder, which must hold a copy of sysdata.dll.
    QVERIFY(QFileInfo::exists(r.backupFolder + QStringLiteral("/sysdata.dll")));
    QVERIFY(!steps.isEmpty());

    // Business tables, including later_area, which no routine knows by name, end empty.
    for (const char* t :
         {"dingdan", "sk", "txzengjia1", "txzengjia3", "liucheng", "pic", "later_area"})
        QCOMPARE(s.count(QLatin1String(t)), 0);
    for (const char* t : {"shangpin", "taoxi", "taoxishangpin1", "renyuan", "czydmb", "bumen",
                          "keyuandi", "xinniangzhuangleixing", "hunlishexiangleixing"}) {
        // Guards against a vacuous pass: each setting table must have had rows before the clear,
        // or comparing equal counts would prove nothing.
        QVERIFY2(before.value(QLatin1String(t)) > 0, t);
        QCOMPARE(s.count(QLatin1String(t)), before.value(QLatin1String(t)));
    }
    // All six dc1 counters read 0, including the one fill set to 7.
    QCOMPARE(s.count(QStringLiteral("dc1"), QStringLiteral("cishu = '0'")), 6);
    QCOMPARE(snapshot(s).value(QStringLiteral("pic.mdb:memberpic")), 0);
    // In the picture file, memberpic is emptied while yuangongpic keeps its count.
    QCOMPARE(snapshot(s).value(QStringLiteral("pic.mdb:yuangongpic")),
             before.value(QStringLiteral("pic.mdb:yuangongpic")));
    QVERIFY(QDir(s.folder().photosFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    // Stock figures follow the deleted lines.
    QCOMPARE(s.value(QStringLiteral("select coalesce(sum(pending), 0) + coalesce(sum(produced), 0) "
                                    "from goods_usage"))
                 .toInt(),
             0);

    // A second clear on the empty studio succeeds; order numbers are never handed out again.
    QVERIFY(clearAll(s.folder(), {false, false}).status.ok());
    // lastOrder was read before the clear; a new booking on the now empty dingdan must still get a
    // larger key.
    QVERIFY(book(s, QStringLiteral("A3")) > lastOrder);
}

void TestMaintenance::failedClearAllChangesNothing() {
    test::TempStudio s(demo());
    QVERIFY2(s.ok(), qPrintable(s.error()));
    fill(s);
    {
        // The picture file is emptied last: every main table is already emptied when this fails.
        store::ScopedConnection pic(s.folder().pictureDatabase(), schema::DatabaseFile::Picture);
        // Makes every DELETE on memberpic fail with the given message; the scope closes this
        // connection before the snapshot and the clear run.
        test::refuseWrites(pic.db(), QStringLiteral("no_delete"), QStringLiteral("DELETE"),
                           QStringLiteral("memberpic"), {}, QStringLiteral("disk says no"));
    }
    const QMap<QString, int> before = snapshot(s);
    const auto r = clearAll(s.folder(), {false, false});
    QVERIFY(!r.status.ok());
    QVERIFY(r.status.message().startsWith(QStringLiteral("数据清除失败")));
    // Whole-state comparison: every table in both files has the same row count as before the
    // failed clear.
    QCOMPARE(snapshot(s), before);
    // The counter set to 7 by fill was not reset either.
    QCOMPARE(s.count(QStringLiteral("dc1"), QStringLiteral("cishu = '7'")), 1);
    QCOMPARE(QDir(s.folder().photosFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(),
             2);
}

void TestMaintenance::clearingOrdersTakesTheirDependants() {
    test::TempStudio s(demo());
    QVERIFY2(s.ok(), qPrintable(s.error()));
    fill(s);
    // dependantsOf lists the tables whose rows are cleared together with dingdan; shangpin must
    // not be among them, and sk has no dependants at all.
    const QStringList dependants = dependantsOf(s.main(), QStringLiteral("dingdan"));
    for (const char* t : {"sk", "bukuan", "txzengjia1", "txzengjia2", "txzengjia3", "liucheng",
                          "fuwurenyuan", "pic", "maopian"})
        QVERIFY2(dependants.contains(QLatin1String(t)), t);
    QVERIFY(!dependants.contains(QStringLiteral("shangpin")));
    QVERIFY(dependantsOf(s.main(), QStringLiteral("sk")).isEmpty());

    // A payment table alone leaves the orders.
    QVERIFY(clearTable(s.main(), s.folder(), QStringLiteral("sk")).ok());
    QCOMPARE(s.count(QStringLiteral("sk")), 0);
    QCOMPARE(s.count(QStringLiteral("dingdan")), 2);

    // Clearing dingdan also clears its line, step and photo rows and the photo folders, yet
    // later_area keeps its row.
    QVERIFY(clearTable(s.main(), s.folder(), QStringLiteral("dingdan")).ok());
    for (const char* t : {"dingdan", "txzengjia1", "txzengjia3", "liucheng", "pic"})
        QCOMPARE(s.count(QLatin1String(t)), 0);
    QCOMPARE(s.count(QStringLiteral("later_area")), 1);
    QVERIFY(QDir(s.folder().photosFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

    // resetCounter takes a table and column pair; the rc/renci call only has to succeed.
    QVERIFY(resetCounter(s.main(), {QStringLiteral("dc1"), QStringLiteral("cishu")}).ok());
    QCOMPARE(s.count(QStringLiteral("dc1"), QStringLiteral("cishu = '0'")), 6);
    QVERIFY(resetCounter(s.main(), {QStringLiteral("rc"), QStringLiteral("renci")}).ok());
}

void TestMaintenance::goodsFaults_data() {
    QTest::addColumn<QStringList>("fields");  // spid spname splb spjiaga1 spjiage2 sl mianji
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<QString>("firstReport");
    // Converts the enum to int so the expected faults fit a QList<int> column, a type QTest
    // already handles.
    const auto f = [](GoodsField g) { return int(g); };
    QTest::newRow("clean") << QStringList{"1", "相册", "相册类", "10", "20", "0", "0"}
                           << QList<int>{} << QString();
    // An empty purchase price passes, while an empty sale price on the next row is a fault.
    QTest::newRow("empty purchase price passes")
        << QStringList{"1", "相册", "相册类", "", "20", "0", "0"} << QList<int>{} << QString();
    QTest::newRow("empty sale price fails")
        << QStringList{"1", "相册", "相册类", "10", "", "0", "0"}
        << QList<int>{f(GoodsField::SalePrice)}
        << QStringLiteral("商品编号为:1出错原因是：商品销售价格录入的值不合法，请修改！");
    // Every field is bad, so the expected list shows the check order: sale price first, category
    // last. The first report has an empty number because spid is empty.
    QTest::newRow("every fault of one record, in check order")
        << QStringList{"", "", "", "1o", "2x", "3,5", "a"}
        << QList<int>{f(GoodsField::SalePrice), f(GoodsField::PurchasePrice),
                      f(GoodsField::Quantity),  f(GoodsField::Area),
                      f(GoodsField::Number),    f(GoodsField::Name),
                      f(GoodsField::Category)}
        << QStringLiteral("商品编号为:出错原因是：商品销售价格录入的值不合法，请修改！");
    // "2.5" and ".5" are accepted as numbers; only the missing number is reported, and that report
    // has its own wording.
    QTest::newRow("missing number") << QStringList{"", "相框", "相框类", "1", "2.5", "3", ".5"}
                                    << QList<int>{f(GoodsField::Number)}
                                    << QStringLiteral("商品编号为: 出错原因是:商品编号没有录入。");
}

void TestMaintenance::goodsFaults() {
    QFETCH(QStringList, fields);
    QFETCH(QList<int>, expected);
    QFETCH(QString, firstReport);
    GoodsRecord r;
    // Every fault must carry this row number back, as checked in the loop below.
    r.row = 4;
    // The seven table fields fill positions 1–3 and 5–8; positions 4 and 10 are empty strings and
    // position 9 is false.
    r.goods = {fields[0], fields[1], fields[2], QString(), fields[3],
               fields[4], fields[5], fields[6], false,     QString()};
    const QList<GoodsFault> faults = maintenance::goodsFaults({r});
    QList<int> got;
    for (const GoodsFault& fault : faults) {
        QCOMPARE(fault.row, 4);
        got << int(fault.field);
    }
    QCOMPARE(got, expected);
    // Only the first fault's report text is compared.
    if (!faults.isEmpty()) QCOMPARE(faults.first().report, firstReport);
}

void TestMaintenance::repairedGoodsRecordIsStored() {
    test::TempStudio s(demo());
    QVERIFY2(s.ok(), qPrintable(s.error()));
    // A goods row with no spid and a sale price of 'abc'; it should yield exactly two faults, a
    // missing number and a bad sale price.
    s.exec(
        QStringLiteral("insert into shangpin (spid, spname, splb, spjiage2, sl, mianji) "
                       "values (null, '无号商品', '相册类', 'abc', '1', '0')"));
    std::vector<GoodsRecord> records = goodsRecords(s.main());
    auto it = std::find_if(records.begin(), records.end(),
                           [](const GoodsRecord& r) { return r.goods.spid.isEmpty(); });
    QVERIFY(it != records.end());
    QCOMPARE(maintenance::goodsFaults({*it}).size(), 2);

    GoodsRecord fixed = *it;
    fixed.goods.spid = records.front().goods.spid;  // taken by another record
    fixed.goods.spjiage2 = QStringLiteral("88");
    // A duplicate spid is refused.
    QVERIFY(!saveGoodsRecord(s.main(), fixed).ok());
    fixed.goods.spid = QStringLiteral("9901");
    // A fresh spid with the sale price set to "x", in the sixth position, is still refused.
    QVERIFY(!saveGoodsRecord(s.main(), {fixed.row,
                                        {fixed.goods.spid,
                                         fixed.goods.spname,
                                         fixed.goods.splb,
                                         {},
                                         {},
                                         QStringLiteral("x"),
                                         {},
                                         {},
                                         false,
                                         {}}})
                 .ok());
    // With a fresh spid and a numeric sale price, the save succeeds and writes over the same
    // stored row, keeping its name.
    QVERIFY(saveGoodsRecord(s.main(), fixed).ok());
    QCOMPARE(s.count(QStringLiteral("shangpin"),
                     QStringLiteral("spid = '9901' and spjiage2 = '88' and spname = '无号商品'")),
             1);
    // After the repair, no goods record in the demo catalogue has any fault.
    QVERIFY(maintenance::goodsFaults(goodsRecords(s.main())).isEmpty());
}

void TestMaintenance::lineQuantityFaults() {
    test::TempStudio s(demo());
    QVERIFY2(s.ok(), qPrintable(s.error()));
    // Five quantities: empty, whole, fractional, letters and a padded whole number.
    for (const char* q : {"", "2", "1.5", "abc", " 3 "})
        s.exec(QStringLiteral("insert into txzengjia1 (kehuid1, member, shuliang) "
                              "values ('1', 'C9', '%1')")
                   .arg(QLatin1String(q)));
    s.exec(
        QStringLiteral("insert into txzengjia3 (kehuid3, member, shuliang) values ('1', 'C9', "
                       "'2')"));
    const QList<LineFault> faults =
        maintenance::lineQuantityFaults(s.main(), QStringLiteral("txzengjia1"));
    // Only two rows are faults; in insertion order the fourth row is the 'abc' one, so the empty
    // and the padded " 3 " quantities are accepted.
    QCOMPARE(faults.size(), 2);
    QCOMPARE(faults[0].report, QStringLiteral("会员卡:C9    3"));
    QCOMPARE(faults[1].id, 4);
    // txzengjia3 holds only a valid quantity, and the checks are per table, so it reports nothing.
    QVERIFY(maintenance::lineQuantityFaults(s.main(), QStringLiteral("txzengjia3")).isEmpty());
}

QTEST_GUILESS_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
