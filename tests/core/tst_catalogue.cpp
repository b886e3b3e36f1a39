/*
 * Tests the catalogue layer against a temporary studio database: categories, goods, packages and
 * their goods lists, the store's own uniqueness rules and the seeded demo studio. Each test builds
 * a fresh TempStudio and seeds rows, either through the catalogue functions or as raw SQL through
 * s.exec. It then checks the result through the catalogue readers and through s.count on the raw
 * tables. Raw inserts set up states the catalogue checks would refuse, such as package lines
 * pointing at no goods or a package number with letters. Data-driven tests pair a _data method
 * that adds rows with a body that splits pipe- or space-separated strings into fields.
 */
#include "core/catalogue/Categories.h"
#include "core/catalogue/DemoStudio.h"
#include "core/catalogue/Goods.h"
#include "core/catalogue/Packages.h"
#include "core/catalogue/Staff.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"
#include "support/TempStudio.h"

#include <QtTest>

using namespace studio;
using namespace studio::catalogue;
using studio::test::TempStudio;

// QtTest runs each private slot as one test; a slot with a _data twin runs once for each row that
// twin adds.
class TestCatalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void renamingACategoryMovesItsGoods();
    void categoryNamesAreUnique();
    void deletingACategoryDeletesOnlyItsGoods();
    void goodsChecks_data();
    void goodsChecks();
    void goodsNumberIsUniqueAcrossCategories();
    void modifyingGoodsKeepsTheNumber();
    void packageChecks_data();
    void packageChecks();
    void packagesSortByNumberAsInteger();
    void deletingAPackageDeletesBothGoodsLists();
    void savingPackageGoodsReplacesTheListOnlyWhenEveryRowIsGood_data();
    void savingPackageGoodsReplacesTheListOnlyWhenEveryRowIsGood();
    void packageGoodsShowNameAndCostFromTheCatalogue();
    void theStoreRefusesDuplicatesEvenWithoutTheChecks();
    void demoStudioIsComplete();
};

// Only two of the three goods rows carry the old name 相册. After the rename with the kind flag set,
// exactly those two must show the new name and bz = 1, while the 相框 row keeps its name. So
// updateCategory rewrites goods matched by the old category name, not every row.
void TestCatalogue::renamingACategoryMovesItsGoods() {
    TempStudio s;
    QVERIFY(s.ok());
    QVERIFY(addCategory(s.main(), QStringLiteral("相册"), false));
    QVERIFY(addCategory(s.main(), QStringLiteral("相框"), true));
    const qint64 id = categoryByName(s.main(), QStringLiteral("相册"))->id;
    // Goods are inserted directly, so the test sets splb and bz itself instead of going through
    // the checks in addGoods.
    s.exec(
        QStringLiteral("insert into shangpin (spid, splb, bz) values ('1', '相册', 0), ('2', "
                       "'相册', 0), ('3', '相框', 1)"));

    QVERIFY(updateCategory(s.main(), id, QStringLiteral("精品相册"), true));
    QCOMPARE(s.count(QStringLiteral("shangpin"), QStringLiteral("splb = '精品相册' and bz = 1")),
             2);
    QCOMPARE(s.count(QStringLiteral("shangpin"), QStringLiteral("splb = '相框'")), 1);
    QCOMPARE(category(s.main(), id)->name, QStringLiteral("精品相册"));
    QVERIFY(category(s.main(), id)->physical);
}

void TestCatalogue::categoryNamesAreUnique() {
    TempStudio s;
    QVERIFY(s.ok());
    QVERIFY(addCategory(s.main(), QStringLiteral("相册"), true));
    QVERIFY(addCategory(s.main(), QStringLiteral("相框"), true));
    // Surrounding spaces do not make a new name: the padded name collides with 相册, so the name is
    // trimmed before the uniqueness check.
    const Status again = addCategory(s.main(), QStringLiteral(" 相册 "), false);
    QVERIFY(!again);
    QVERIFY(again.message().contains(QStringLiteral("已经存在")));
    // Renaming onto another category's name would merge their goods: refused.
    const qint64 frames = categoryByName(s.main(), QStringLiteral("相框"))->id;
    QVERIFY(!updateCategory(s.main(), frames, QStringLiteral("相册"), true));
    QCOMPARE(category(s.main(), frames)->name, QStringLiteral("相框"));
    // Keeping its own name while changing the kind is fine.
    QVERIFY(updateCategory(s.main(), frames, QStringLiteral("相框"), false));
    // A name made only of spaces is refused, so after every attempt the category table still holds
    // exactly the two categories added first.
    QVERIFY(!addCategory(s.main(), QStringLiteral("  "), true));
    QCOMPARE(s.count(QStringLiteral("shangpinlb")), 2);
}

void TestCatalogue::deletingACategoryDeletesOnlyItsGoods() {
    TempStudio s;
    QVERIFY(s.ok());
    QVERIFY(addCategory(s.main(), QStringLiteral("相册"), true));
    QVERIFY(addCategory(s.main(), QStringLiteral("相框"), true));
    s.exec(QStringLiteral("insert into shangpin (spid, splb) values ('1', '相册'), ('2', '相框')"));
    s.exec(QStringLiteral(
        "insert into taoxishangpin1 (taoxiid, spid1, shuliang) values ('1', '1', '1')"));
    s.exec(QStringLiteral(
        "insert into txzengjia1 (kehuid1, zspid1, shuliang) values ('5', '1', '1')"));
    // Goods '1' is referenced from both taoxishangpin1 and txzengjia1. Deleting its category
    // removes the goods row but neither of those referencing rows.
    deleteCategory(s.main(), categoryByName(s.main(), QStringLiteral("相册"))->id);
    QCOMPARE(s.count(QStringLiteral("shangpinlb")), 1);
    // Only goods '2', in 相框, remains.
    QCOMPARE(s.count(QStringLiteral("shangpin")), 1);
    QCOMPARE(s.count(QStringLiteral("taoxishangpin1")), 1);
    QCOMPARE(s.count(QStringLiteral("txzengjia1")), 1);
    // The package line stays and shows no name.
    const auto lines = packageGoods(s.main(), QStringLiteral("1"));
    QCOMPARE(lines.size(), size_t(1));
    QCOMPARE(lines[0].name, QString());
}

void TestCatalogue::goodsChecks_data() {
    QTest::addColumn<QString>("fields");  // spid|name|unit|purchase|sale|quantity|area
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");  // unit|purchase|sale|quantity|area as stored
    // Each row gives the seven goods fields in the order of the column comment, the expected
    // refusal message (empty on success) and, on success, five stored fields. Here the unit, both
    // prices and the quantity are empty and the area is one space, and they come back as 个, 0.00,
    // 0.00, 0 and 0. So blank or whitespace-only fields fall back to defaults.
    QTest::newRow("defaults") << "A1|相册||||| "
                              << ""
                              << "个|0.00|0.00|0|0";
    // Prices are amounts, stored "0.00" whatever was typed; counts as typed.
    QTest::newRow("as typed") << "A1|相册|本|12.5|99|3|20"
                              << ""
                              << "本|12.50|99.00|3|20";
    // A number made only of a space counts as empty.
    QTest::newRow("no number") << " |相册|本|1|1|1|1"
                               << "商品编号不能为空！"
                               << "";
    QTest::newRow("no name") << "A1||本|1|1|1|1"
                             << "商品名称不能为空！"
                             << "";
    // Two decimal points are refused even though each part alone is numeric.
    QTest::newRow("two points in a price") << "A1|相册|本|1.2.3|1|1|1"
                                           << "商品进价必须是数字！"
                                           << "";
    QTest::newRow("sale price text") << "A1|相册|本|1|abc|1|1"
                                     << "商品卖价必须是数字！"
                                     << "";
    // The quantity must be an integer, so 1.5 is refused although it is a valid number.
    QTest::newRow("fraction quantity") << "A1|相册|本|1|1|1.5|1"
                                       << "初始数量必须是整数！"
                                       << "";
}

void TestCatalogue::goodsChecks() {
    QFETCH(QString, fields);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    TempStudio s;
    QVERIFY(s.ok());
    const QStringList f = fields.split(u'|');
    // The category is fixed to 相册类, the physical flag is true and the last string is left empty,
    // so only the split fields vary between rows.
    Goods g{f[0], f[1], QStringLiteral("相册类"), f[2], f[3], f[4], f[5], f[6], true, QString()};
    const Status result = addGoods(s.main(), g);
    QCOMPARE(result.message(), message);
    // On refusal nothing may reach shangpin, so the checks run before any insert.
    if (!message.isEmpty()) {
        QCOMPARE(s.count(QStringLiteral("shangpin")), 0);
        return;
    }
    const auto back = goods(s.main(), QStringLiteral("A1"));
    QVERIFY(back);
    // Joins the five stored fields so that a single comparison with the row's expected string
    // covers all of them.
    QCOMPARE(QStringList({back->spdanwei, back->spjiaga1, back->spjiage2, back->sl, back->mianji})
                 .join(u'|'),
             stored);
    QVERIFY(back->physical);
}

void TestCatalogue::goodsNumberIsUniqueAcrossCategories() {
    TempStudio s;
    QVERIFY(s.ok());
    QVERIFY(addGoods(s.main(),
                     {QStringLiteral("A1"), QStringLiteral("相册"), QStringLiteral("相册类")}));
    // Goods numbers are unique across the whole table, not per category. A second A1 in another
    // category is refused with duplicateGoodsMessage, and the first row's name survives.
    const Status again = addGoods(
        s.main(), {QStringLiteral("A1"), QStringLiteral("相框"), QStringLiteral("相框类")});
    QCOMPARE(again.message(), duplicateGoodsMessage());
    QCOMPARE(s.count(QStringLiteral("shangpin")), 1);
    QCOMPARE(goods(s.main(), QStringLiteral("A1"))->spname, QStringLiteral("相册"));
}

void TestCatalogue::modifyingGoodsKeepsTheNumber() {
    TempStudio s;
    QVERIFY(s.ok());
    QVERIFY(addGoods(s.main(),
                     {QStringLiteral("A1"), QStringLiteral("相册"), QStringLiteral("相册类")}));
    QVERIFY(addGoods(s.main(),
                     {QStringLiteral("A2"), QStringLiteral("相框"), QStringLiteral("相册类")}));
    // Starts from the stored record, so every field except the ones changed below stays as saved.
    Goods g = *goods(s.main(), QStringLiteral("A1"));
    g.spname = QStringLiteral("水晶相册");
    g.spjiage2 = QStringLiteral("680");
    QVERIFY(updateGoods(s.main(), g));
    QCOMPARE(goods(s.main(), QStringLiteral("A1"))->spname, QStringLiteral("水晶相册"));
    QCOMPARE(goods(s.main(), QStringLiteral("A2"))->spname, QStringLiteral("相框"));
    // An update that fails its checks must leave the stored row untouched. The sale price stays
    // 680.00, formatted from the 680 saved just before.
    g.spjiage2 = QStringLiteral("x");
    QVERIFY(!updateGoods(s.main(), g));
    QCOMPARE(goods(s.main(), QStringLiteral("A1"))->spjiage2, QStringLiteral("680.00"));
    // A number nobody has is not a modification.
    g.spid = QStringLiteral("ZZ");
    g.spjiage2 = QStringLiteral("1");
    QVERIFY(!updateGoods(s.main(), g));
    // The unknown number must not be inserted either, so the table still holds only A1 and A2.
    QCOMPARE(s.count(QStringLiteral("shangpin")), 2);
}

void TestCatalogue::packageChecks_data() {
    QTest::addColumn<QString>("fields");  // number|name|price|photos
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("price");
    // One shared message covers any of the four fields being empty.
    const QString empty = QStringLiteral("套系编号、套系名称、套系价格、套系张数不能为空！");
    QTest::newRow("good, price reformatted") << "7|浪漫|1999|20"
                                             << ""
                                             << "1999.00";
    QTest::newRow("empty name") << "7||1999|20" << empty << "";
    QTest::newRow("empty photos") << "7|浪漫|1999|" << empty << "";
    // Number 1 is preloaded by the test body, so this row collides with it.
    QTest::newRow("existing number") << "1|浪漫|1999|20"
                                     << "套系编号已经存在，请修改套系编号。"
                                     << "";
    // Package numbers must be digits only; a letter prefix is refused even though the number is
    // otherwise new.
    QTest::newRow("letters in number") << "A7|浪漫|1999|20"
                                       << "套系编号只能是数字！"
                                       << "";
    QTest::newRow("price not a number") << "7|浪漫|19.9.9|20"
                                        << "套系价格必须是数字！"
                                        << "";
}

void TestCatalogue::packageChecks() {
    QFETCH(QString, fields);
    QFETCH(QString, message);
    QFETCH(QString, price);
    TempStudio s;
    QVERIFY(s.ok());
    // Package 1, named 经典, exists before every row. It gives the duplicate case something to hit
    // and a record that must stay unchanged afterwards.
    QVERIFY(addPackage(s.main(), {QStringLiteral("1"), QStringLiteral("经典"),
                                  QStringLiteral("999"), QStringLiteral("10")}));
    const QStringList f = fields.split(u'|');
    const Status result = addPackage(s.main(), {f[0], f[1], f[2], f[3]});
    QCOMPARE(result.message(), message);
    // Success adds a second package; any refusal leaves only the preloaded one.
    QCOMPARE(s.count(QStringLiteral("taoxi")), message.isEmpty() ? 2 : 1);
    if (message.isEmpty()) QCOMPARE(package(s.main(), f[0])->taoxijiage, price);
    // Even a refused duplicate must not overwrite the name of package 1.
    QCOMPARE(package(s.main(), QStringLiteral("1"))->taoxiname, QStringLiteral("经典"));
}

void TestCatalogue::packagesSortByNumberAsInteger() {
    TempStudio s;
    QVERIFY(s.ok());
    // The packages are added as 10, 9, 2. A text sort would give 10, 2, 9, so the expected 2, 9,
    // 10 shows that packages(..., true) compares numbers as integers.
    for (const char* n : {"10", "9", "2"})
        QVERIFY(addPackage(s.main(), {QString::fromLatin1(n), QStringLiteral("套系"),
                                      QStringLiteral("1"), QStringLiteral("1")}));
    // checkPackageNumbers passes while every stored number is an integer.
    QVERIFY(checkPackageNumbers(s.main()));
    QStringList order;
    for (const Package& p : packages(s.main(), true)) order << p.taoxiid;
    QCOMPARE(order, QStringList({"2", "9", "10"}));
    // A number stored before the check existed is named in the refusal to sort.
    s.exec(QStringLiteral("insert into taoxi (taoxiid, taoxiname) values ('8a', '旧套系')"));
    QCOMPARE(
        checkPackageNumbers(s.main()).message(),
        QStringLiteral(
            "套系编号:8a不是合法的整数，请修改成整数在排序。排序是按照整数的大小进行比较的。"));
}

void TestCatalogue::deletingAPackageDeletesBothGoodsLists() {
    TempStudio s;
    QVERIFY(s.ok());
    s.exec(QStringLiteral("insert into taoxi (taoxiid, taoxiname) values ('1', 'a'), ('2', 'b')"));
    s.exec(
        QStringLiteral("insert into taoxishangpin1 (taoxiid, spid1, shuliang) values ('1', 'x', "
                       "'1'), ('1', 'y', '2'), ('2', 'x', '1')"));
    s.exec(
        QStringLiteral("insert into taoxishangpin2 (taoxiid, spid2, shuliang) values ('1', 'x', "
                       "'1'), ('2', 'y', '1')"));
    // Both goods-list tables hold lines for packages 1 and 2. Deleting package 1 must remove its
    // lines from taoxishangpin1 and taoxishangpin2 and keep those of package 2, which is checked
    // both by total and by taoxiid.
    deletePackage(s.main(), QStringLiteral("1"));
    QCOMPARE(s.count(QStringLiteral("taoxi")), 1);
    QCOMPARE(s.count(QStringLiteral("taoxishangpin1")), 1);
    QCOMPARE(s.count(QStringLiteral("taoxishangpin2")), 1);
    QCOMPARE(s.count(QStringLiteral("taoxishangpin1"), QStringLiteral("taoxiid = '2'")), 1);
    QCOMPARE(s.count(QStringLiteral("taoxishangpin2"), QStringLiteral("taoxiid = '2'")), 1);
}

void TestCatalogue::savingPackageGoodsReplacesTheListOnlyWhenEveryRowIsGood_data() {
    QTest::addColumn<QString>("lines");  // "spid:quantity ..."
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");
    // stored is what package 1's list reads back as. The order comes back as given, B before A,
    // not sorted by number.
    QTest::newRow("three rows") << "B:2 A:1 C:3"
                                << ""
                                << "B:2 A:1 C:3";
    // An empty list is valid and clears every line of the package.
    QTest::newRow("empty list removes all") << ""
                                            << ""
                                            << "";
    // A missing quantity in the middle row rejects the whole list, so the preloaded OLD:1 OLD2:4
    // must read back unchanged. The same holds for the non-integer quantity below.
    QTest::newRow("second of three without quantity")
        << "B:2 A: C:3"
        << "套系赠送商品：商品编号、商品数量不能为空！请检查。"
        << "OLD:1 OLD2:4";
    QTest::newRow("quantity not a number") << "B:2 A:x"
                                           << "套系赠送商品：商品数量必须是整数！请检查。"
                                           << "OLD:1 OLD2:4";
}

void TestCatalogue::savingPackageGoodsReplacesTheListOnlyWhenEveryRowIsGood() {
    QFETCH(QString, lines);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    TempStudio s;
    QVERIFY(s.ok());
    s.exec(
        QStringLiteral("insert into taoxishangpin1 (taoxiid, spid1, shuliang) values ('1', 'OLD', "
                       "'1'), ('1', 'OLD2', '4'), ('2', 'KEEP', '1')"));
    std::vector<PackageGoodsLine> rows;
    // Each pair is split at the colon, so 'A:' yields an empty quantity, and p[1] exists for every
    // item the data rows give.
    for (const QString& item : lines.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList p = item.split(u':');
        // Only spid and quantity are given; the two remaining fields are left empty.
        rows.push_back({p[0], p[1], QString(), QString()});
    }
    QCOMPARE(savePackageGoods(s.main(), QStringLiteral("1"), rows).message(), message);
    QStringList after;
    for (const PackageGoodsLine& l : packageGoods(s.main(), QStringLiteral("1")))
        after << l.spid + u':' + l.quantity;
    QCOMPARE(after.join(u' '), stored);
    // The KEEP line of package 2 must survive every row, so a save touches only the package it is
    // given.
    QCOMPARE(s.count(QStringLiteral("taoxishangpin1"), QStringLiteral("taoxiid = '2'")), 1);
}

void TestCatalogue::packageGoodsShowNameAndCostFromTheCatalogue() {
    TempStudio s;
    QVERIFY(s.ok());
    // Goods B has the purchase price 'abc', which packageGoods reads as 0.00, and GONE has no
    // goods row at all, so its line shows an empty name.
    s.exec(
        QStringLiteral("insert into shangpin (spid, spname, spjiaga1) values ('A', '相册', "
                       "'12.50'), ('B', '相框', 'abc')"));
    s.exec(
        QStringLiteral("insert into taoxishangpin1 (taoxiid, spid1, shuliang) values ('1', 'A', "
                       "'3'), ('1', 'B', '2'), ('1', 'GONE', '1')"));
    const auto lines = packageGoods(s.main(), QStringLiteral("1"));
    QCOMPARE(lines.size(), size_t(3));
    QCOMPARE(lines[0].name, QStringLiteral("相册"));
    QCOMPARE(lines[0].purchasePrice, QStringLiteral("12.50"));
    QCOMPARE(lines[1].purchasePrice, QStringLiteral("0.00"));
    QCOMPARE(lines[2].name, QString());
    // The cost is 12.50 × 3 + 0.00 × 2 = 37.50, so the GONE line adds nothing to the total.
    QCOMPARE(packageCost(lines).toString(), QStringLiteral("37.50"));
    // describeLine looks up one spid and quantity and fills the name from the goods table in the
    // same way.
    QCOMPARE(describeLine(s.main(), QStringLiteral("A"), QStringLiteral("1")).name,
             QStringLiteral("相册"));
}

void TestCatalogue::theStoreRefusesDuplicatesEvenWithoutTheChecks() {
    TempStudio s;
    QVERIFY(s.ok());
    s.exec(QStringLiteral("insert into shangpin (spid) values ('A')"));
    s.exec(QStringLiteral("insert into taoxi (taoxiid) values ('1')"));
    s.exec(QStringLiteral("insert into shangpinlb (name) values ('相册')"));
    // After one raw insert into each table, repeating the same insert through sql::exec must throw
    // DbError. So goods numbers, package numbers and category names are unique in the database
    // itself, not only in the catalogue checks.
    for (const char* statement :
         {"insert into shangpin (spid) values ('A')", "insert into taoxi (taoxiid) values ('1')",
          "insert into shangpinlb (name) values ('相册')"}) {
        QVERIFY_THROWS_EXCEPTION(DbError, sql::exec(s.main(), QString::fromUtf8(statement)));
    }
}

void TestCatalogue::demoStudioIsComplete() {
    store::SetupOptions options;
    // The demo seed runs as part of TempStudio setup, and QVERIFY2 reports s.error() if that setup
    // fails.
    options.seed = seedDemoStudio;
    TempStudio s(options);
    QVERIFY2(s.ok(), qPrintable(s.error()));
    // Minimum counts rather than exact ones, so adding demo rows does not break the test.
    QVERIFY(s.count(QStringLiteral("bumen")) >= 3);
    QVERIFY(s.count(QStringLiteral("renyuan")) >= 12);
    // Both kinds of category must be present, fenlei 1 and fenlei 0.
    QVERIFY(s.count(QStringLiteral("shangpinlb"), QStringLiteral("fenlei = 1")) > 0);
    QVERIFY(s.count(QStringLiteral("shangpinlb"), QStringLiteral("fenlei = 0")) > 0);
    QVERIFY(s.count(QStringLiteral("shangpin")) >= 30);
    QVERIFY(s.count(QStringLiteral("taoxi")) >= 5);
    // Every goods item is in an existing category of its kind; every package has
    // goods, all from the catalogue; every employee is in an existing department.
    QCOMPARE(s.count(QStringLiteral("shangpin s"),
                     QStringLiteral("not exists (select 1 from shangpinlb l where l.name = s.splb "
                                    "and l.fenlei = s.bz)")),
             0);
    QCOMPARE(
        s.count(QStringLiteral("taoxi t"),
                QStringLiteral(
                    "not exists (select 1 from taoxishangpin1 g where g.taoxiid = t.taoxiid)")),
        0);
    QCOMPARE(
        s.count(QStringLiteral("taoxishangpin1 g"),
                QStringLiteral("not exists (select 1 from shangpin p where p.spid = g.spid1)")),
        0);
    // b.id is cast to text so that it can be matched against r.bm1.
    QCOMPARE(s.count(QStringLiteral("renyuan r"),
                     QStringLiteral(
                         "not exists (select 1 from bumen b where cast(b.id as text) = r.bm1)")),
             0);
    // At least one goods row with bz = 1 must have a positive sl once sl is read as an integer.
    QVERIFY(s.count(QStringLiteral("shangpin"),
                    QStringLiteral("bz = 1 and cast(sl as integer) > 0")) > 0);
    QVERIFY(checkPackageNumbers(s.main()));
    // Company settings are read from s.settings(), a separate connection from s.main().
    QCOMPARE(sql::scalar(s.settings(), QStringLiteral("select gsname from iset")).toString(),
             QStringLiteral("玫瑰婚纱摄影"));
    QVERIFY(
        !sql::scalar(s.settings(), QStringLiteral("select gstel1 from iset")).toString().isEmpty());
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application. The moc include supplies the
// Q_OBJECT code for a class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
