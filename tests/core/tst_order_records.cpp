/*
 * Tests order records after booking: the correction window's save, order deletion, flow status and
 * dates, the couple's data, and the review with its cost figures. fullOrder builds an order
 * through the same calls the stage windows use, so every dependent table has rows. digest turns
 * the whole main database into sorted text, which lets a test prove that a refused or unchanged
 * save wrote nothing. asShown builds a draft from the stored row as the window shows it, and tests
 * then edit it field by field. Saves carry the version read with the draft and are reported stale
 * when the order has changed since. init sets CurrentOperator before every test, and the review
 * reads its reviewer name from there.
 */
#include "core/access/CurrentOperator.h"
#include "core/catalogue/DemoStudio.h"
#include "core/common/Dates.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/orders/OrderCorrection.h"
#include "core/orders/OrderEditing.h"
#include "core/orders/OrderFigures.h"
#include "core/orders/OrderLookup.h"
#include "core/orders/OrderReview.h"
#include "core/orders/Payments.h"
#include "core/orders/ServiceStaff.h"
#include "core/orders/StageOrder.h"
#include "core/store/Engine.h"
#include "core/store/Sql.h"
#include "support/BookedOrder.h"
#include "support/TempStudio.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace studio;
using namespace studio::orders;

namespace {

// A fixed day keeps booking, payment and report dates reproducible; kDay is the same day as text
// and kBranch is the branch for every payment.
const QDate kToday(2026, 12, 13);
const QString kBranch = QStringLiteral("1");
const QString kDay = QStringLiteral("2026-12-13");

store::SetupOptions demo() {
    store::SetupOptions o;
    o.seed = catalogue::seedDemoStudio;
    return o;
}

// An order with something in every table that hangs off orders: package, replaced
// and added lines (one finished by post-production and collected), the deposit,
// the shooting and selection payments, two supplementary payments, the raw-photo
// count, the service staff, the production steps, the photographer's sales and a
// chosen photo.
qint64 fullOrder(const test::TempStudio& s, const QString& card) {
    const QSqlDatabase db = s.main();
    GoodsLines lines(db, GoodsVariant::booking());
    // Fills the booking lines from package 1 as of kToday; passing them to bookedOrder stores them
    // with the order.
    lines.fillFromPackage(QStringLiteral("1"), kToday);
    BookingForm f;
    f.member = card;
    f.name = QStringLiteral("王强");
    f.namev = QStringLiteral("李梅");
    f.taoxiid = QStringLiteral("1");
    f.taoxiname = QStringLiteral("浪漫经典");
    f.jiage = QStringLiteral("1999");
    f.zengsongzhangshu = QStringLiteral("20");
    f.dingjin = QStringLiteral("500");
    f.paizhaodate = kDay;
    const qint64 k = test::bookedOrder(db, f, &lines, kBranch);
    takeShootingPayment(db, k, {QStringLiteral("王芳"), kDay, QStringLiteral("800")}, kBranch);
    ShootStaffInput staff;
    staff.photoCount = QStringLiteral("120");
    staff.shootDate = kDay;
    staff.selectionDate = kDay;
    staff.roles.sheyingshi = QStringLiteral("003");
    saveShootStaff(db, k, staff);
    GoodsLines stage(db, GoodsVariant::selection());
    loadLines(stage, k);
    stage.addFromCatalogue(QStringLiteral("201"), AddTarget::Consumption, kToday);
    stage.commitStaff(0, QStringLiteral("王芳"));
    stage.replaceLine(0);
    saveStageGoods(db, {k, std::nullopt, &stage, std::nullopt});
    // Selection payment of 300 with 25 and 0 as its other amounts, all dated kDay.
    takeSelectionPayment(db, k,
                         {QStringLiteral("300"), QStringLiteral("25"), QStringLiteral("0"), kDay,
                          kDay, kDay, QStringLiteral("李婷"), QString()},
                         kBranch);
    takeGoodsSupplement(db, k, {QStringLiteral("80"), kDay, QStringLiteral("王芳")}, kBranch);
    takePickupSupplement(
        db, k, {QStringLiteral("50"), kDay, QStringLiteral("李婷"), QStringLiteral("1")}, kBranch);
    const QString key = QString::number(k);
    // The update covers every txzengjia3 row of the order, and fullOrder adds exactly one.
    s.exec(QStringLiteral("update txzengjia3 set houqi=1, houqidate='2026-12-20', houqiren='赵', "
                          "pdf=1, qjf=1 where kehuid3='%1'")
               .arg(key));
    s.exec(QStringLiteral("insert into maopian (kehuid, pszs) values ('%1', '120')").arg(key));
    s.exec(QStringLiteral("insert into pic (kehuid, fname) values ('%1', 'a.jpg')").arg(key));
    return k;
}

// Every row of every table of the main database, as text; each table's rows
// sorted here, as the server may return rows of equal first columns in another
// order once one of them was written.
QString digest(const QSqlDatabase& db) {
    QStringList out;
    const QStringList tables = store::tableNames(db);
    for (const QString& table : tables) {
        QSqlQuery q = sql::exec(db, QStringLiteral("select * from %1").arg(table));
        QStringList rowsOfTable;
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            // Each row is prefixed with its table name, so a test can drop one table's rows by
            // prefix.
            rowsOfTable << table + u':' + row.join(u'|');
        }
        rowsOfTable.sort();
        out << rowsOfTable;
    }
    return out.join(u'\n');
}

// What the correction window shows of an order, unchanged.
OrderCorrectionDraft asShown(const QSqlDatabase& db, qint64 k, GoodsLines& lines) {
    const QSqlRecord order = orderRecord(db, k);
    OrderCorrectionDraft d;
    d.kehuid = k;
    // The version read here is what the save later compares with the stored row to detect a stale
    // draft.
    d.version = order.value(QStringLiteral("version")).toLongLong();
    for (const QString& column : correctionColumns()) {
        const QVariant value = order.value(column);
        // Date columns go through shownDate as the window shows them; the untouched-save test then
        // requires these shown values to be stored back unchanged.
        d.fields.insert(
            column, column.endsWith(QStringLiteral("date")) ? shownDate(value) : value.toString());
    }
    d.taoxiid = order.value(QStringLiteral("taoxiid")).toString();
    loadLines(lines, k);
    d.lines = &lines;
    // The existing supplementary payments, editable as a list; fullOrder gives two.
    d.supplements = supplementEdits(db, k);
    return d;
}

QString one(const test::TempStudio& s, const QString& statement) {
    return s.value(statement).toString();
}

// Every row the statement reads, its values joined by "|", the rows by ";".
QString rows(const test::TempStudio& s, const QString& statement) {
    return test::rowTexts(s.main(), statement).join(u';');
}

// The added goods lines with what post-production and the pickup wrote on them.
QStringList addedLines(const test::TempStudio& s) {
    return test::rowTexts(
        s.main(), QStringLiteral("select id, zspid3, kehuname, jiage, shuliang, ren, date1, "
                                 "houqi, houqidate, houqiren, pdf, qjf from txzengjia3 "
                                 "order by id"));
}

}  // namespace

class TestOrderRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function, so each starts with the same operator; its third value is
    // what the review stores as the reviewer.
    void init() {
        CurrentOperator = {QStringLiteral("01"), QStringLiteral("0"), QStringLiteral("老板")};
    }
    void correctionSavedUnchangedChangesNothing();
    void correctionWritesOnlyWhatChanged();
    void correctionOfThePackageAndTheCard();
    void correctionRefusals_data();
    void correctionRefusals();
    void deletionLeavesNoChildRow();
    void flowStatusKeepsOneOpenOrderPerCard();
    void flowDatesAndCoupleWriteOnlyTheirColumns();
    void reviewWritesOnlyTheReviewAndCountsCosts();
};

void TestOrderRecords::correctionSavedUnchangedChangesNothing() {
    test::TempStudio s(demo());
    QVERIFY(s.ok());
    const qint64 k = fullOrder(s, QStringLiteral("C1"));
    // A stored time and amounts typed without cents must survive an untouched save.
    s.exec(QStringLiteral("update dingdan set yuyuedate='2026-12-01 10:15:00', dzjine='100' "
                          "where kehuid=%1")
               .arg(k));
    const QString before = digest(s.main());
    GoodsLines lines(s.main(), GoodsVariant::correction());
    const OrderCorrectionResult saved =
        saveOrderCorrection(s.main(), asShown(s.main(), k, lines), kToday);
    QVERIFY2(saved.ok(), qPrintable(saved.status.message()));
    // The digest includes the version column, so even the version must not move on an untouched
    // save.
    QCOMPARE(digest(s.main()), before);
}

void TestOrderRecords::correctionWritesOnlyWhatChanged() {
    test::TempStudio s(demo());
    QVERIFY(s.ok());
    const qint64 k = fullOrder(s, QStringLiteral("C1"));
    const QString key = QString::number(k);
    const QStringList linesBefore = addedLines(s);
    GoodsLines lines(s.main(), GoodsVariant::correction());
    OrderCorrectionDraft d = asShown(s.main(), k, lines);
    // Three field edits: the deposit amount, its date, and sgid.
    d.fields[QStringLiteral("dingjin")] = QStringLiteral("700");
    d.fields[QStringLiteral("yyskdate")] = QStringLiteral("2026-12-02");
    d.fields[QStringLiteral("sgid")] = QStringLiteral("S-9");
    QCOMPARE(int(d.supplements.size()), 2);
    d.supplements[0].amount = QStringLiteral("120");  // 商品补款 80 → 120
    d.supplements.erase(d.supplements.begin() + 1);   // 取件补款 removed
    d.supplements.push_back({0, QStringLiteral("相框补款"), QStringLiteral("60"), kDay});
    const OrderCorrectionResult saved = saveOrderCorrection(s.main(), d, kToday);
    QVERIFY2(saved.ok(), qPrintable(saved.status.message()));

    // The deposit's journal row moved by the difference, keeping its class and branch.
    QCOMPARE(rows(s, QStringLiteral("select bukuan, bukuandate, yeji, gsid, ren from sk where "
                                    "xiangmu='预约收款'")),
             QStringLiteral("700.00|2026-12-02|1|1|张丽"));
    // The edited supplement and its journal twin, with its class and employee.
    QCOMPARE(rows(s, QStringLiteral("select money(cents(bukuan)) from bukuan where "
                                    "xiangmu='商品补款'")),
             QStringLiteral("120.00"));
    QCOMPARE(rows(s, QStringLiteral("select bukuan, yeji, ren from sk where xiangmu='商品补款'")),
             QStringLiteral("120.00|2|王芳"));
    // The removed one is gone with its twin; the new one came with a journal row.
    QCOMPARE(s.count(QStringLiteral("bukuan"), QStringLiteral("xiangmu='取件补款'")), 0);
    QCOMPARE(s.count(QStringLiteral("sk"), QStringLiteral("xiangmu='取件补款'")), 0);
    QCOMPARE(rows(s, QStringLiteral("select bukuan, yeji, member from sk where "
                                    "xiangmu='相框补款'")),
             QStringLiteral("60.00|2|C1"));
    // The other journal rows and the goods lines are untouched.
    QCOMPARE(rows(s, QStringLiteral("select bukuan, yeji, yipai, ren from sk where "
                                    "xiangmu='套系补款'")),
             QStringLiteral("800.00|1|1|王芳"));
    QCOMPARE(addedLines(s), linesBefore);
    // The stored package price stays; the arrears follow the stored figures.
    QCOMPARE(one(s, QStringLiteral("select sgid||'|'||jiage||'|'||qiankuan from dingdan")),
             QStringLiteral("S-9|1999.00|") + storedFigures(s.main(), k).arrears().toString());
    QCOMPARE(saved.arrears, storedFigures(s.main(), k).arrears().toString());
    Q_UNUSED(key);
}

void TestOrderRecords::correctionOfThePackageAndTheCard() {
    test::TempStudio s(demo());
    QVERIFY(s.ok());
    const qint64 k = fullOrder(s, QStringLiteral("C1"));
    GoodsLines lines(s.main(), GoodsVariant::correction());
    OrderCorrectionDraft d = asShown(s.main(), k, lines);
    d.taoxiid = QStringLiteral("3");
    // Switching to package 3 refills the correction lines from that package before the save.
    lines.fillFromPackage(QStringLiteral("3"), kToday);
    d.fields[QStringLiteral("member")] = QStringLiteral("C9");
    const OrderCorrectionResult saved = saveOrderCorrection(s.main(), d, kToday);
    QVERIFY2(saved.ok(), qPrintable(saved.status.message()));
    // Package name, price and photo count come from package 3, and the card changes to C9.
    QCOMPARE(rows(s, QStringLiteral("select taoxiid, taoxiname, jiage, zengsongzhangshu, member "
                                    "from dingdan")),
             QStringLiteral("3|欧式宫廷|3999.00|40|C9"));
    // All eight package lines and every sk row moved to the new card.
    QCOMPARE(s.count(QStringLiteral("txzengjia1"), QStringLiteral("member='C9'")), 8);
    QCOMPARE(s.count(QStringLiteral("txzengjia1"), QStringLiteral("member<>'C9'")), 0);
    QCOMPARE(s.count(QStringLiteral("sk"), QStringLiteral("member<>'C9'")), 0);
    // The order is now found as the open order of C9.
    QCOMPARE(findOpenOrderByCard(s.main(), QStringLiteral("C9")).kehuid, k);
}

void TestOrderRecords::correctionRefusals_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("no groom") << "name"
                              << " "
                              << "[客户姓名]或者[定单人员]不能为空，请检查！";
    QTest::newRow("no clerk") << "fuzeren"
                              << ""
                              << "[客户姓名]或者[定单人员]不能为空，请检查！";
    QTest::newRow("a date that is not one") << "qujiandate"
                                            << "2026-13-01"
                                            << "日期格式不正确，请按“年-月-日”填写！";
    // Letter O instead of zero.
    QTest::newRow("an amount that is not one") << "xpsk"
                                               << "3OO"
                                               << "金额必须是数字！";
    QTest::newRow("a card with an unfinished order") << "member"
                                                     << "C2"
                                                     << "该卡号已经有一个没有完成取件的定单，请换"
                                                        "一个卡号！";
    QTest::newRow("a supplement without amount") << "supplement"
                                                 << ""
                                                 << "补款金额必须是数字！";
}

void TestOrderRecords::correctionRefusals() {
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QString, message);
    test::TempStudio s(demo());
    QVERIFY(s.ok());
    const qint64 k = fullOrder(s, QStringLiteral("C1"));
    // The second order on C2 serves the card case; the digest taken next includes it.
    fullOrder(s, QStringLiteral("C2"));
    const QString before = digest(s.main());
    GoodsLines lines(s.main(), GoodsVariant::correction());
    OrderCorrectionDraft d = asShown(s.main(), k, lines);
    // "supplement" is not a column: it adds a supplementary payment with the given amount instead
    // of editing a field.
    if (column == u"supplement")
        d.supplements.push_back({0, QStringLiteral("补"), value, kDay});
    else
        d.fields[column] = value;
    const OrderCorrectionResult refused = saveOrderCorrection(s.main(), d, kToday);
    QVERIFY(!refused.ok());
    QCOMPARE(refused.status.message(), message);
    QCOMPARE(digest(s.main()), before);

    // A stale order is refused the same way, whatever was typed.
    OrderCorrectionDraft stale = asShown(s.main(), k, lines);
    s.exec(QStringLiteral("update dingdan set liuchengbeizhu='别处' where kehuid=%1").arg(k));
    stale.fields[QStringLiteral("sgid")] = QStringLiteral("X");
    QVERIFY(saveOrderCorrection(s.main(), stale, kToday).stale);
}

void TestOrderRecords::deletionLeavesNoChildRow() {
    test::TempStudio s(demo());
    QVERIFY(s.ok());
    const qint64 gone = fullOrder(s, QStringLiteral("C1"));
    const qint64 kept = fullOrder(s, QStringLiteral("C2"));
    const qint64 version = *orderVersion(s.main(), gone);
    // Deleting kept, the later of the two orders, is refused with newestOrderRefusal.
    QCOMPARE(deleteOrder(s.main(), kept, orderVersion(s.main(), kept), kept).status.message(),
             newestOrderRefusal());
    // One less than the stored version is stale, and nothing is deleted.
    QVERIFY(deleteOrder(s.main(), gone, version - 1, kept).stale);
    QVERIFY(deleteOrder(s.main(), gone, version, kept).ok());

    // Every table that refers to an order by its number: none refers to the deleted
    // one, and the other order keeps all of its rows. The archive of cancelled orders,
    // the VIP members (a customer, not an order) and the audit trail (which keeps the
    // deleted order's history) are not an order's children.
    QStringList tables = store::tableNames(s.main());
    tables.removeIf([](const QString& t) {
        return t == u"td" || t == u"member" || t == u"tdyuanyintongji" || t == u"audit_trail";
    });
    int checked = 0;
    for (const QString& table : tables) {
        const QSqlRecord columns = s.main().record(table);
        // A table may name the order in any of these four columns; each matching table and column
        // pair is counted in checked.
        for (const char* keyColumn : {"kehuid", "kehuid1", "kehuid2", "kehuid3"}) {
            if (!columns.contains(QLatin1String(keyColumn))) continue;
            ++checked;
            QCOMPARE(
                s.count(
                    table,
                    QStringLiteral("key_number(%1)=%2").arg(QLatin1String(keyColumn)).arg(gone)),
                0);
            // Only these three tables are required to still hold rows of the kept order; the rest
            // are checked for the deleted one alone.
            if (table != u"txzengjia2" && table != u"maopian" && table != u"pic") continue;
            QVERIFY2(
                s.count(
                    table,
                    QStringLiteral("key_number(%1)=%2").arg(QLatin1String(keyColumn)).arg(kept)) >
                    0,
                qPrintable(table));
        }
    }
    // Guards against a vacuous pass: at least eleven table and column pairs must have been
    // checked.
    QVERIFY(checked >= 11);
    // The kept order's five sk rows: deposit, shooting payment, selection payment and two
    // supplements.
    QCOMPARE(s.count(QStringLiteral("sk"), QStringLiteral("kehuid='%1'").arg(kept)), 5);
}

void TestOrderRecords::flowStatusKeepsOneOpenOrderPerCard() {
    test::TempStudio s(demo());
    QVERIFY(s.ok());
    const qint64 first = fullOrder(s, QStringLiteral("C1"));
    // Closes the first order directly, so its card no longer has an open order.
    s.exec(QStringLiteral("update dingdan set qjend=1 where kehuid=%1").arg(first));
    std::optional<FlowStatus> status = flowStatus(s.main(), first);
    QVERIFY(status && status->qjend);
    // Pairs the status read with its version; the save is checked against that version.
    FlowStatusDraft reopen{*status, status->version};
    reopen.status.qjend = false;
    reopen.status.liuchengbeizhu = QStringLiteral("客户要求重选");
    // With the card free, the order is open again and found by the stage windows.
    SaveOutcome saved = saveFlowStatus(s.main(), reopen);
    QVERIFY2(saved.ok(), qPrintable(saved.status.message()));
    QCOMPARE(findOpenOrderByCard(s.main(), QStringLiteral("C1")).kehuid, first);
    QCOMPARE(
        one(s, QStringLiteral("select liuchengbeizhu from dingdan where kehuid=%1").arg(first)),
        QStringLiteral("客户要求重选"));

    // Closed again, and a second order is booked on the card: reopening is refused.
    status = flowStatus(s.main(), first);
    FlowStatusDraft close{*status, status->version};
    close.status.qjend = true;
    QVERIFY(saveFlowStatus(s.main(), close).ok());
    // A second booking on C1 is allowed because the first order is closed.
    const qint64 second = fullOrder(s, QStringLiteral("C1"));
    QVERIFY(second > first);
    status = flowStatus(s.main(), first);
    reopen = {*status, status->version};
    reopen.status.qjend = false;
    const QString before = digest(s.main());
    // Reopening the first order would give C1 two open orders, so the save is refused and the
    // digest stays the same.
    QCOMPARE(saveFlowStatus(s.main(), reopen).status.message(), secondOpenOrderMessage());
    QCOMPARE(digest(s.main()), before);
}

void TestOrderRecords::flowDatesAndCoupleWriteOnlyTheirColumns() {
    test::TempStudio s(demo());
    QVERIFY(s.ok());
    const qint64 k = fullOrder(s, QStringLiteral("C1"));
    s.exec(QStringLiteral("update dingdan set paizhaodate='2026-12-13 09:30:00' where kehuid=%1")
               .arg(k));
    std::optional<FlowDates> dates = flowDates(s.main(), k);
    QVERIFY(dates);
    // A stored date with a time is shown as the date alone.
    QCOMPARE(dates->paizhaodate, kDay);
    dates->qujiandate = QStringLiteral("2027-01-20");
    dates->namev = QStringLiteral("李美");
    QVERIFY(saveFlowDates(s.main(), *dates, dates->version).ok());
    // The unchanged shooting date keeps its stored time.
    QCOMPARE(one(s, QStringLiteral("select paizhaodate||'|'||qujiandate||'|'||namev from dingdan")),
             QStringLiteral("2026-12-13 09:30:00|2027-01-20|李美"));
    // Saving the same draft again is stale because the first save moved the version.
    QVERIFY(saveFlowDates(s.main(), *dates, dates->version).stale);

    std::optional<OrderCouple> couple = orderCouple(s.main(), k);
    QVERIFY(couple);
    couple->vaddr = QStringLiteral("城东路1号");
    couple->jiehundate = QStringLiteral("2027-05-01");
    QVERIFY(saveOrderCouple(s.main(), *couple, couple->version).ok());
    // namev keeps the value the flow dates save wrote, so the couple save wrote only its own
    // columns.
    QCOMPARE(one(s, QStringLiteral("select vaddr||'|'||jiehundate||'|'||namev from dingdan")),
             QStringLiteral("城东路1号|2027-05-01|李美"));
}

void TestOrderRecords::reviewWritesOnlyTheReviewAndCountsCosts() {
    test::TempStudio s(demo());
    QVERIFY(s.ok());
    const qint64 k = fullOrder(s, QStringLiteral("C1"));
    // Package 1: 101 (180) + 201 (45) + 304 (25) + 401 (35) + 20 × 501 (5) + 502 (3),
    // less the replaced first line (101); added: one 201 at cost 45. A goods item
    // without a cost price counts nothing.
    s.exec(QStringLiteral("update shangpin set spjiaga1='' where spid='401'"));
    const OrderCosts costs = orderCosts(s.main(), k);
    // 180 + 45 + 25 + 35 + 20 × 5 + 3 = 388; less the replaced 180 and the emptied 35 for 401
    // gives 173. The added 45 then makes 218.
    QCOMPARE(costs.package.toString(), QStringLiteral("173.00"));
    QCOMPARE(costs.added.toString(), QStringLiteral("45.00"));
    QCOMPARE(costs.total().toString(), QStringLiteral("218.00"));

    // Version read before the supplement below, so a review carrying it is stale.
    const qint64 read = *orderVersion(s.main(), k);
    // A payment taken while the reviewer types: the save is refused, nothing written.
    takeGoodsSupplement(s.main(), k, {QStringLiteral("100"), kDay, QStringLiteral("王芳")},
                        kBranch);
    // Arrears after the extra supplement; the review must leave them as they are.
    const QString arrears = one(s, QStringLiteral("select qiankuan from dingdan"));
    QVERIFY(saveReview(s.main(), {k, read, QStringLiteral("价格合理")}).stale);
    const QString before = digest(s.main());
    const QSqlRecord orderBefore = orderRecord(s.main(), k);
    const SaveOutcome saved =
        saveReview(s.main(), {k, orderVersion(s.main(), k), QStringLiteral("价格合理")});
    QVERIFY(saved.ok());
    QCOMPARE(one(s, QStringLiteral("select shenheren||'|'||shenhebeizhu||'|'||qiankuan from "
                                   "dingdan")),
             QStringLiteral("老板|价格合理|") + arrears);
    // Nothing but the order row changed, and in it only the review and the version;
    // the trail gained the review's row.
    const auto withoutOrder = [](const QString& all) {
        QStringList rows = all.split(u'\n');
        rows.removeIf([](const QString& r) {
            return r.startsWith(QStringLiteral("dingdan:")) ||
                   r.startsWith(QStringLiteral("audit_trail:"));
        });
        return rows;
    };
    // With dingdan and audit_trail rows removed, the rest of the database is identical before and
    // after the review.
    QCOMPARE(withoutOrder(digest(s.main())), withoutOrder(before));
    QCOMPARE(one(s, QStringLiteral("select action from audit_trail order by id desc limit 1")),
             QStringLiteral("审核"));
    const QSqlRecord orderAfter = orderRecord(s.main(), k);
    // The version returned by the save is the one now stored.
    QCOMPARE(orderAfter.value(QStringLiteral("version")).toLongLong(), saved.version);
    for (int i = 0; i < orderAfter.count(); ++i) {
        const QString name = orderAfter.fieldName(i);
        if (name == u"shenheren" || name == u"shenhebeizhu" || name == u"version") continue;
        QCOMPARE(orderAfter.value(i), orderBefore.value(i));
    }

    const OrderSheet sheet = orderSheet(s.main(), k);
    // Six payments: the five from fullOrder plus the 100 supplement; 80 + 50 + 100 = 230
    // supplementary.
    QCOMPARE(sheet.payments.size(), 6);
    QCOMPARE(sheet.supplementary.toString(), QStringLiteral("230.00"));
    QCOMPARE(cardOrderNumbers(s.main(), QStringLiteral("C1")), QList<qint64>{k});
    // Booked on kToday at branch 1; branch 2 has no orders that day.
    QCOMPARE(ordersBookedBetween(s.main(), kBranch, kToday, kToday), QList<qint64>{k});
    QCOMPARE(ordersBookedBetween(s.main(), QStringLiteral("2"), kToday, kToday), QList<qint64>{});
}

QTEST_GUILESS_MAIN(TestOrderRecords)
#include "tst_order_records.moc"
