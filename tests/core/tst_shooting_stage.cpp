/*
 * Tests the shooting-stage goods save: changed goods lines and the order's recomputed arrears are
 * stored together, and if one write fails neither is stored. It also covers the small reads the
 * stage windows use. The order helper seeds product B01 at 100.00, an order in branch '1' with
 * price 1000, deposit 200.00 and arrears 800.00, and one added goods line of quantity 1 at 100.00.
 */
#include "core/orders/GoodsLinesStore.h"
#include "core/orders/StageOrder.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"
#include "support/RefusedWrite.h"
#include "support/TempStudio.h"

#include <QtTest>

using namespace studio;
using namespace studio::orders;

namespace {

qint64 order(const test::TempStudio& s) {
    s.exec(QStringLiteral(
        "insert into shangpin (spid, spname, spjiage2, bz) values ('B01', '相框', '100.00', 1)"));
    s.exec(
        QStringLiteral("insert into dingdan (member, name, namev, jiage, dingjin, qiankuan, gsid) "
                       "values ('C1', '王强', '李梅', '1000', '200.00', '800.00', '1')"));
    const qint64 k = s.value(QStringLiteral("select max(kehuid) from dingdan")).toLongLong();
    s.exec(QStringLiteral(
               "insert into txzengjia3 (kehuid3, zspid3, kehuname, shuliang, jiage, ren, member) "
               "values ('%1', 'B01', '相框', '1', '100.00', '小王', 'C1')")
               .arg(k));
    return k;
}

}  // namespace

class TestShootingStage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stageGoodsSaveStoresLinesAndArrearsTogether();
    void failedStageGoodsSaveChangesNothing();
    void readsForTheStageWindows();
};

void TestShootingStage::stageGoodsSaveStoresLinesAndArrearsTogether() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = order(s);
    GoodsLines lines(s.main(), GoodsVariant::shooting());
    loadLines(lines, k);
    lines.setCell(GoodsGrid::Added, 0, AddedCol::Quantity, QStringLiteral("3"));
    // Raising the added line from 1 to 3 adds 2 × 100.00, so the arrears become 800.00 + 200.00 =
    // 1100.00; the saved line keeps member C1.
    QCOMPARE(saveStageGoods(s.main(), {k, std::nullopt, &lines, std::nullopt}).arrears,
             QStringLiteral("1100.00"));
    QCOMPARE(s.value(QStringLiteral("select qiankuan from dingdan")).toString(),
             QStringLiteral("1100.00"));
    QCOMPARE(s.value(QStringLiteral("select shuliang || '|' || member from txzengjia3")).toString(),
             QStringLiteral("3|C1"));
}

void TestShootingStage::failedStageGoodsSaveChangesNothing() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = order(s);
    GoodsLines lines(s.main(), GoodsVariant::shooting());
    loadLines(lines, k);
    lines.setCell(GoodsGrid::Added, 0, AddedCol::Quantity, QStringLiteral("3"));
    // The arrears cannot be stored: the lines must not be left rewritten either.
    test::refuseWrites(s.main(), QStringLiteral("no_arrears"), QStringLiteral("UPDATE OF qiankuan"),
                       QStringLiteral("dingdan"), {}, QStringLiteral("locked"));
    QVERIFY_THROWS_EXCEPTION(DbError,
                             saveStageGoods(s.main(), {k, std::nullopt, &lines, std::nullopt}));
    QCOMPARE(s.value(QStringLiteral("select qiankuan from dingdan")).toString(),
             QStringLiteral("800.00"));
    QCOMPARE(s.value(QStringLiteral("select group_concat(shuliang) from txzengjia3")).toString(),
             QStringLiteral("1"));
}

void TestShootingStage::readsForTheStageWindows() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = order(s);
    // An unknown key (k + 1) gives an empty record. isVipCard is true only once a member row
    // exists for the card, and false for an empty card.
    QCOMPARE(orderRecord(s.main(), k).value(QStringLiteral("namev")).toString(),
             QStringLiteral("李梅"));
    QVERIFY(orderRecord(s.main(), k + 1).isEmpty());
    QVERIFY(!isVipCard(s.main(), QStringLiteral("C1")));
    s.exec(QStringLiteral("insert into member (member, name) values ('C1', '王强')"));
    QVERIFY(isVipCard(s.main(), QStringLiteral("C1")));
    QVERIFY(!isVipCard(s.main(), QString()));
    // shownDate keeps only the date part of a stored timestamp and gives an empty text for a null
    // value. branchOrderNumbers lists only branch '1' orders, not the C2 order in branch '2'.
    QCOMPARE(shownDate(QStringLiteral("2026-12-13 00:00:00")), QStringLiteral("2026-12-13"));
    QCOMPARE(shownDate(QVariant()), QString());
    s.exec(QStringLiteral("insert into dingdan (member, gsid) values ('C2', '2')"));
    QCOMPARE(branchOrderNumbers(s.main(), QStringLiteral("1")), QList<qint64>{k});
}

QTEST_GUILESS_MAIN(TestShootingStage)
#include "tst_shooting_stage.moc"
