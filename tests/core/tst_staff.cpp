/*
 * Tests the staff reports, the salary sheet, the counter's walk-ins and the payment checks against
 * one fixed data set. Each test builds a fresh TempStudio, fills tables with plain SQL, calls the
 * staff functions and compares money as formatted text. Salary tests must call runSalary before
 * salarySheet or saveCommission. A later run clears the commissions, and a run that fails part-way
 * leaves the previous sheet in place. Payment mends are applied all or nothing and are refused
 * when the row changed or vanished after it was read.
 */
#include "core/staff/CounterDuty.h"
#include "core/staff/PaymentCheck.h"
#include "core/staff/Performance.h"
#include "core/staff/Salary.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"
#include "support/RefusedWrite.h"
#include "support/TempStudio.h"

#include <QtTest>

using namespace studio;
using namespace studio::staff;

namespace {

// March inclusive at both ends. Rows dated 28 Feb or in April are there to prove they are left
// out. kBranch matches the gsid '1' of most fixture rows.
const Period kMarch{QDate(2026, 3, 1), QDate(2026, 3, 31)};
const QString kBranch = QStringLiteral("1");

// Three employees with their pay settings (张摄 has none), two shot orders and an
// unshot one, the payments of the month and its neighbours, the service staff of
// the orders (one order recorded twice), rewards and penalties.
void writeFixture(test::TempStudio& s) {
    // Department 7 is the bm1 of S1 and S2, which gives them this department name on the sheet. S3
    // has NULL there and gets an empty department.
    s.exec(QStringLiteral("insert into bumen (id, name) values (7, '门市部')"));
    s.exec(QStringLiteral(
        "insert into renyuan (bm, name, bm1, jibengongzi, gonglinggongzi, gangweigongzi, yanglao, "
        "yiliao) values ('S1', '王芳', '7', '2000', '100', '300', '150', '50'), "
        "('S2', '李婷', '7', '1800', '0', '200', '100', '40'), "
        "('S3', '张摄', NULL, NULL, NULL, NULL, NULL, NULL)"));
    // kehuid, fuzeren, taoxiname, jiage, dzjine, yuyuedate, dingjin, pzsk, shot, gsid
    const char* const orders[] = {
        "1, '王芳', '浪漫经典', '5000', '500', '2026-03-02', '1000', '2000', 1, '1'",
        // A discount above the price; no shooting payment yet.
        "2, '王芳', '唯美韩式', '3000', '3500', '2026-03-03 10:00:00', '500', NULL, 0, '1'",
        "3, '李婷', '欧式宫廷', '4000', '0', '2026-04-01', '800', '0', 0, '1'",
    };
    // The last value of each row goes into fuwurenyuanend, which is what marks an order as shot in
    // these tests.
    for (const char* row : orders)
        s.exec(QStringLiteral("insert into dingdan (kehuid, fuzeren, taoxiname, jiage, dzjine, "
                              "yuyuedate, dingjin, pzsk, fuwurenyuanend, gsid) values (%1)")
                   .arg(QString::fromUtf8(row)));
    // kehuid, bukuan, bukuandate, ren, yeji, yipai, gsid
    const char* const journal[] = {
        "'1', '1000.00', '2026-03-02', '王芳', '1', 1, '1'",
        // Taken after the shoot was recorded, the row not marked: the order is shot.
        "'1', '333.33', '2026-03-20 16:00:00', '王芳', '1', 0, '1'",
        // The order is not shot: not yet performance.
        "'2', '500.00', '2026-03-03', '王芳', '1', 0, '1'",
        "'1', '800.00', '2026-03-10', '李婷', '2', 0, '1'",
        // Another branch, another month.
        "'1', '700.00', '2026-03-10', '李婷', '2', 0, '2'",
        "'3', '900.00', '2026-04-01', '李婷', '2', 0, '1'",
    };
    // March takings by yeji: group 1 has 1000 + 333.33 on the shot order 1, group 2 has 800. The
    // 700 in branch 2 and the 900 in April fall outside the branch or the month.
    for (const char* row : journal)
        s.exec(QStringLiteral("insert into sk (kehuid, bukuan, bukuandate, ren, yeji, yipai, gsid) "
                              "values (%1)")
                   .arg(QString::fromUtf8(row)));
    // kehuid, date2, photographer, assistant, make-up, retoucher
    const char* const service[] = {
        "'1', '2026-03-05', 'S3', 'S3', 'S2', NULL",
        // The same order's staff recorded a second time.
        "'1', '2026-03-06', 'S3', NULL, NULL, NULL",
        "'2', '2026-03-07', 'S3', NULL, NULL, 'X9'",
        "'3', '2026-04-02', 'S1', NULL, NULL, NULL",
    };
    // S3 appears as photographer on three March rows across two orders. X9 matches no employee,
    // and the April row for S1 is outside the month.
    for (const char* row : service)
        s.exec(QStringLiteral("insert into fuwurenyuan (kehuid, date2, sheyingshi, zaoxingshi, "
                              "huazhuangshi, houqi) values (%1)")
                   .arg(QString::fromUtf8(row)));
    // The 28 Feb reward is outside March. The 200.00 reward goes to a name with no employee row,
    // which still gets a line on the sheet.
    s.exec(
        QStringLiteral("insert into jiangli (name, yuanyin, jine, jdate, gsid) values "
                       "('王芳', '全勤', '50', '2026-03-31', '1'), "
                       "('赵敏', '好评', '200.00', '2026-03-15', '1'), "
                       "('王芳', '上月', '99', '2026-02-28', '1')"));
    s.exec(
        QStringLiteral("insert into chufa (name, yuanyin, jine, jdate, gsid) values "
                       "('王芳', '迟到', '30', '2026-03-09', '1')"));
    // Only the two March rows count, and they belong to one person. The April row has a different
    // date and seller.
    s.exec(
        QStringLiteral("insert into txzengjia3 (kehuid3, kehuname, shuliang, jiage, ren, date1) "
                       "values ('1', '水晶相框', '2', '12.50', '王芳', '2026-03-02'), "
                       "('1', '放大照', '1.5', '9.99', '王芳', '2026-03-04'), "
                       "('2', '放大照', '1', '100', '李婷', '2026-04-04')"));
    // Order 1 is recorded twice with the same figures. Order 2 has NULL in goumai, so it adds
    // nothing to the photos bought.
    s.exec(
        QStringLiteral("insert into sheyingshiyeji (kehuid, sheyingshi, taoxizs, goumai, date1) "
                       "values ('1', '张摄', '20', '30', '2026-03-08'), "
                       "('2', '张摄', '10', NULL, '2026-03-09'), "
                       "('1', '张摄', '20', '30', '2026-03-09')"));
}

// Linear search by name, returning nullptr when the name is absent. The pointer points into rows,
// so it is only valid while that list lives; callers dereference it within the same full
// expression.
const SalaryRow* rowOf(const QList<SalaryRow>& rows, const QString& name) {
    for (const SalaryRow& r : rows)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace

class TestStaff : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void performanceFigures();
    void salarySheet_data();
    void salarySheet();
    void commissionRoundsOnce_data();
    void commissionRoundsOnce();
    void failedRebuildKeepsPreviousSheet();
    void successRate_data();
    void successRate();
    void walkInNeedsTelephone();
    void dataCheckListsEveryFault();
    void mendWritesOnlyValidFields();
};

// Checks each report against the fixture. Package performance is price minus discount summed per
// person: (5000 − 500) + (3000 − 3500) = 4000.00. Order 3 is in April and does not count.
void TestStaff::performanceFigures() {
    test::TempStudio s;
    QVERIFY2(s.ok(), qPrintable(s.error()));
    writeFixture(s);
    const QSqlDatabase db = s.main();

    const QList<PackagePerformance> packages = packagePerformance(db, kMarch);
    QCOMPARE(packages.size(), 1);
    QCOMPARE(packages[0].fuzeren, QStringLiteral("王芳"));
    QCOMPARE(packages[0].actual().toString(), QStringLiteral("4000.00"));
    const QList<PackageOrder> orders = packageOrders(db, kMarch, QStringLiteral("王芳"));
    QCOMPARE(orders.size(), 2);
    // A discount above the price is not clamped, so the difference stays negative.
    QCOMPARE((orders[1].jiage - orders[1].dzjine).toString(), QStringLiteral("-500.00"));

    // 2 × 12.50 + 1.5 × 9.99 = 39.985, rounded once.
    const QList<GoodsPerformance> goods = goodsPerformance(db, kMarch);
    QCOMPARE(goods.size(), 1);
    QCOMPARE(goods[0].amount.toString(), QStringLiteral("39.99"));

    const finance::PerformanceSummary cash = cashPerformance(db, kMarch, kBranch);
    QCOMPARE(cash.first.size(), 1);
    // 1000 + 333.33 from the shot order, both in branch 1. The 500 on the unshot order is left
    // out.
    QCOMPARE(cash.firstTotal.toString(), QStringLiteral("1333.33"));
    QCOMPARE(cash.secondTotal.toString(), QStringLiteral("800.00"));

    // Each staff row counts; a code without an employee keeps its count.
    const QList<ServiceCount> photographers = serviceCounts(db, kMarch, ServiceRole::Photographer);
    QCOMPARE(photographers.size(), 1);
    QCOMPARE(photographers[0].name, QStringLiteral("张摄"));
    // Three service rows in March name S3, and the report shows that code's employee name.
    QCOMPARE(photographers[0].count, 3);
    const QList<ServiceCount> retouchers = serviceCounts(db, kMarch, ServiceRole::Retoucher);
    QCOMPARE(retouchers.size(), 1);
    QCOMPARE(retouchers[0].name, QString());
    QCOMPARE(retouchers[0].count, 1);
    // The three rows cover only orders 1 and 2, so two orders are listed.
    QCOMPARE(serviceOrders(db, kMarch, ServiceRole::Photographer, QStringLiteral("S3")).size(), 2);

    // The photos bought already hold the package's; an order written twice counts once.
    const QList<PhotographerSales> sales = photographerSales(db, kMarch);
    QCOMPARE(sales.size(), 1);
    QCOMPARE(sales[0].photos, qint64(30));
    QCOMPARE(photographerSaleRows(db, kMarch, QStringLiteral("张摄")).size(), 1);

    // The 28 Feb reward falls outside the period, leaving 2 rewards and 1 penalty.
    QCOMPARE(rewardsOf(db, kMarch).size(), 2);
    QCOMPARE(penaltiesOf(db, kMarch).size(), 1);
}

void TestStaff::salarySheet_data() {
    // Money columns are compared as text with two decimals; department is the name joined through
    // bm1.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ye1");
    QTest::addColumn<QString>("ye2");
    QTest::addColumn<QString>("rewards");
    QTest::addColumn<QString>("penalties");
    QTest::addColumn<QString>("department");
    // Takings of a shot order, also the one taken after the shoot; not the unshot order's.
    QTest::newRow("front desk") << "王芳"
                                << "1333.33"
                                << "0.00"
                                << "50.00"
                                << "30.00"
                                << "门市部";
    // Make-up on order 1: its deposit and shooting payment.
    QTest::newRow("make-up") << "李婷"
                             << "3000.00"
                             << "800.00"
                             << "0.00"
                             << "0.00"
                             << "门市部";
    // Photographer and assistant of order 1 (once, though recorded twice) and
    // photographer of order 2, whose shooting payment is empty.
    QTest::newRow("photographer") << "张摄"
                                  << "6500.00"
                                  << "0.00"
                                  << "0.00"
                                  << "0.00"
                                  << "";
    // A service code with no employee row still gets its own line: 500 from order 2's deposit as
    // retoucher.
    QTest::newRow("unknown code") << "X9"
                                  << "500.00"
                                  << "0.00"
                                  << "0.00"
                                  << "0.00"
                                  << "";
    QTest::newRow("reward only") << "赵敏"
                                 << "0.00"
                                 << "0.00"
                                 << "200.00"
                                 << "0.00"
                                 << "";
}

// The sheet has five lines: the three employees, the unknown code X9 and the name that only has a
// reward. A fresh run leaves t1 at zero and records the end of the period.
void TestStaff::salarySheet() {
    QFETCH(QString, name);
    test::TempStudio s;
    QVERIFY2(s.ok(), qPrintable(s.error()));
    writeFixture(s);
    runSalary(s.main(), kMarch, kBranch);
    const QList<SalaryRow> sheet = staff::salarySheet(s.main());
    QCOMPARE(sheet.size(), 5);
    const SalaryRow* r = rowOf(sheet, name);
    QVERIFY(r);
    QTEST(r->ye1.toString(), "ye1");
    QTEST(r->ye2.toString(), "ye2");
    QTEST(r->rewards.toString(), "rewards");
    QTEST(r->penalties.toString(), "penalties");
    QTEST(r->department, "department");
    QCOMPARE(r->t1.toString(), QStringLiteral("0.00"));
    QCOMPARE(salarySheetPeriod(s.main())->to, kMarch.to);
}

// rate1 is applied to ye1 once, with no rounding of any intermediate value. 1333.33 × 0.05 =
// 66.6665, which rounds to 66.67. 1333.33 × 0.015 = 19.99995, which rounds to 20.00.
void TestStaff::commissionRoundsOnce_data() {
    QTest::addColumn<QString>("rate1");
    QTest::addColumn<QString>("t1");
    QTest::addColumn<QString>("due");
    // 王芳: ye1 1333.33; base 2000 + seniority 100 + post 300 + reward 50 + overtime
    // 100 − penalty 30 − pension 150 − medical 50 − absence 20 = 2300.00 before t1.
    QTest::newRow("5 %") << "0.05"
                         << "66.67"
                         << "2366.67";
    QTest::newRow("1.5 %") << "0.015"
                           << "20.00"
                           << "2320.00";
    QTest::newRow("none") << "0"
                          << "0.00"
                          << "2300.00";
}

void TestStaff::commissionRoundsOnce() {
    QFETCH(QString, rate1);
    test::TempStudio s;
    QVERIFY2(s.ok(), qPrintable(s.error()));
    writeFixture(s);
    runSalary(s.main(), kMarch, kBranch);
    // The sheet is a temporary, so the row is copied out before the list is destroyed at the end
    // of this statement.
    const SalaryRow before = *rowOf(staff::salarySheet(s.main()), QStringLiteral("王芳"));
    const Status saved =
        saveCommission(s.main(), before.id,
                       {rate1, QStringLiteral("0.1"), QStringLiteral("100"), QStringLiteral("20")});
    QVERIFY2(saved, qPrintable(saved.message()));
    const SalaryRow after = *rowOf(staff::salarySheet(s.main()), QStringLiteral("王芳"));
    QTEST(after.t1.toString(), "t1");
    QCOMPARE(after.t2.toString(), QStringLiteral("0.00"));
    QTEST(after.due().toString(), "due");

    // An empty second field is refused with this message, whatever the other values are.
    QCOMPARE(saveCommission(s.main(), before.id,
                            {rate1, QString(), QStringLiteral("0"), QStringLiteral("0")})
                 .message(),
             QStringLiteral("提成方案、加班费、考勤不能为空！如果没有可以输入0"));
    // A new run starts the commissions again.
    runSalary(s.main(), kMarch, kBranch);
    QCOMPARE(rowOf(staff::salarySheet(s.main()), QStringLiteral("王芳"))->t1.toString(),
             QStringLiteral("0.00"));
}

// Puts a commission on the sheet, then runs a new salary that fails on its last insert. The old
// sheet, commission and period end must all survive, so the rebuild is all or nothing.
void TestStaff::failedRebuildKeepsPreviousSheet() {
    test::TempStudio s;
    QVERIFY2(s.ok(), qPrintable(s.error()));
    writeFixture(s);
    const QSqlDatabase db = s.main();
    runSalary(db, kMarch, kBranch);
    // Here ye1 is 3000.00, so a rate of 0.1 gives the t1 of 300.00 checked below.
    const qint64 id = rowOf(staff::salarySheet(db), QStringLiteral("李婷"))->id;
    QVERIFY(saveCommission(
        db, id,
        {QStringLiteral("0.1"), QStringLiteral("0.1"), QStringLiteral("0"), QStringLiteral("0")}));
    // The new run fails when it writes the last employee's line.
    test::refuseWrites(s.main(), QStringLiteral("refuse"), QStringLiteral("INSERT"),
                       QStringLiteral("gongzi2"), QStringLiteral("new.name = '赵敏'"),
                       QStringLiteral("refused"));
    QVERIFY_THROWS_EXCEPTION(DbError,
                             runSalary(db, {QDate(2026, 3, 1), QDate(2026, 3, 15)}, kBranch));
    const QList<SalaryRow> sheet = staff::salarySheet(db);
    QCOMPARE(sheet.size(), 5);
    QCOMPARE(rowOf(sheet, QStringLiteral("李婷"))->t1.toString(), QStringLiteral("300.00"));
    QCOMPARE(salarySheetPeriod(db)->to, kMarch.to);
}

void TestStaff::successRate_data() {
    QTest::addColumn<int>("walkIns");
    QTest::addColumn<int>("bookings");
    QTest::addColumn<QString>("rate");
    // rate = bookings / (walk-ins + bookings), as a percentage with two decimals: 1 of 4 is
    // 25.00%, and 2 of 3 is 66.666…, shown as 66.67%. With no visitors the rate is 0.00%, not an
    // error.
    QTest::newRow("3 and 1") << 3 << 1 << "25.00%";
    QTest::newRow("bookings only") << 0 << 2 << "100.00%";
    QTest::newRow("walk-ins only") << 2 << 0 << "0.00%";
    QTest::newRow("neither") << 0 << 0 << "0.00%";
    QTest::newRow("rounded half up") << 1 << 2 << "66.67%";
}

void TestStaff::successRate() {
    QFETCH(int, walkIns);
    QFETCH(int, bookings);
    test::TempStudio s;
    QVERIFY2(s.ok(), qPrintable(s.error()));
    const QDate day(2026, 3, 10);
    for (int i = 0; i < walkIns; ++i) {
        WalkIn w;
        // Each walk-in gets its own number by suffixing the loop index.
        w.tel = QStringLiteral("1390000000%1").arg(i);
        QVERIFY(saveWalkIn(s.main(), w, day));
    }
    for (int i = 0; i < bookings; ++i)
        s.exec(QStringLiteral("insert into dingdan (yuyuedate) values ('2026-03-10 09:30:00')"));
    // A walk-in of the day after is outside.
    WalkIn later;
    later.tel = QStringLiteral("1");
    QVERIFY(saveWalkIn(s.main(), later, day.addDays(1)));
    // visitors() counts walk-ins and bookings on the day only; the walk-in of the next day is left
    // out.
    const SuccessRate r = staff::successRate(s.main(), Period::day(day));
    QCOMPARE(r.visitors(), walkIns + bookings);
    QTEST(r.rateText(), "rate");
}

void TestStaff::walkInNeedsTelephone() {
    test::TempStudio s;
    QVERIFY2(s.ok(), qPrintable(s.error()));
    WalkIn w;
    w.name = QStringLiteral("陈先生");
    // A walk-in without a telephone is refused with this message and writes no row to zhigui.
    QCOMPARE(saveWalkIn(s.main(), w, QDate(2026, 3, 1)).message(),
             QStringLiteral("客人电话必须填写！"));
    QCOMPARE(s.count(QStringLiteral("zhigui")), 0);
    WalkIn only;
    only.tel = QStringLiteral("13800000000");
    QVERIFY(saveWalkIn(s.main(), only, QDate(2026, 3, 1)));
    QCOMPARE(walkInsOn(s.main(), QDate(2026, 3, 1)), 1);
    // A walk-in saved with only a telephone comes back with this vic value set.
    QCOMPARE(walkIns(s.main(), Period::day(QDate(2026, 3, 1)), false).at(0).vic,
             QStringLiteral("高"));
}

void TestStaff::dataCheckListsEveryFault() {
    test::TempStudio s;
    QVERIFY2(s.ok(), qPrintable(s.error()));
    writeFixture(s);
    // Adds three faulty March payments: 21 has an amount that is not a number, 22 has empty ren
    // and yeji, and 23 names someone who is not an employee.
    s.exec(
        QStringLiteral("insert into sk (kehuid, bukuan, bukuandate, ren, yeji, gsid) values "
                       "('21', '5abc', '2026-03-11', '王芳', '1', '1'), "
                       "('22', '10', '2026-03-12', '', '', '1'), "
                       "('23', '10', '2026-03-12', '路人', '2', '1')"));
    const PaymentCheck check = checkPayments(s.main(), kMarch);
    QStringList lines;
    for (const PaymentFault& f : check.faults) lines << f.reportLine;
    const QStringList expected = {
        QStringLiteral("出错的客户编号是: 21   出错原因收款的录入的值不合法： 5abc"),
        QStringLiteral("出错的客户编号是: 22  出错原因--业绩号没有填写： "),
        QStringLiteral("出错的客户编号是: 22  出错原因--业绩人没有填写： "),
        QStringLiteral("出错的客户编号是：23没有该员工，请在员工设置里添加该员工：路人"),
        // 张摄 has no pay settings but no payment either: only the employees paid count.
    };
    // Only membership and count are checked, not the order in which faults are reported. Order 22
    // gives two lines, one for each empty field.
    for (const QString& line : expected) QVERIFY2(lines.contains(line), qPrintable(line));
    QCOMPARE(lines.size(), expected.size());
    // Each faulty order is listed once even when it has several faults.
    QCOMPARE(check.faultyOrders, (QStringList{"21", "22", "23"}));
    // 8 = the 5 March payments of the fixture (the branch 2 row included, April left out) + the 3
    // added here.
    QCOMPARE(check.payments.size(), 8);

    // Clearing a pay setting of an employee who has a payment adds exactly one more fault.
    s.exec(QStringLiteral("update renyuan set yiliao = NULL where name = '李婷'"));
    const PaymentCheck again = checkPayments(s.main(), kMarch);
    QCOMPARE(again.faults.size(), expected.size() + 1);
    bool listed = false;
    for (const PaymentFault& f : again.faults)
        listed |= f.reportLine == QStringLiteral("请到员工设置里设置该员工的医疗保险：李婷");
    QVERIFY(listed);
}

void TestStaff::mendWritesOnlyValidFields() {
    test::TempStudio s;
    QVERIFY2(s.ok(), qPrintable(s.error()));
    s.exec(
        QStringLiteral("insert into sk (kehuid, xiangmu, bukuan, bukuandate, ren, yeji) values "
                       "('21', '预约收款', '5abc', '2026-03-11 10:00:00', '王芳', ''), "
                       "('21', '套系补款', 'x', '2026-03-12', '王芳', '1')"));
    const QList<PaymentRecord> rows = paymentsOf(s.main(), QStringLiteral("21"));
    QCOMPARE(rows.size(), 2);
    PaymentMend good{rows[0].id, QStringLiteral("50"), std::nullopt, QStringLiteral("1"),
                     std::nullopt};
    // "1O0" has a letter in the middle, so this mend is invalid.
    PaymentMend bad{rows[1].id, QStringLiteral("1O0"), std::nullopt, std::nullopt, std::nullopt};
    // One invalid mend refuses the whole batch: the valid mend of the first row is not written
    // either.
    QVERIFY(!mendPayments(s.main(), {good, bad}));
    QCOMPARE(paymentsOf(s.main(), QStringLiteral("21"))[0].bukuan, QStringLiteral("5abc"));

    QVERIFY(mendPayments(s.main(), {good}));
    const PaymentRecord mended = paymentsOf(s.main(), QStringLiteral("21"))[0];
    // Amounts are stored with two decimals. Fields left as std::nullopt keep their old values, as
    // the date and xiangmu show.
    QCOMPARE(mended.bukuan, QStringLiteral("50.00"));
    QCOMPARE(mended.yeji, QStringLiteral("1"));
    QCOMPARE(mended.bukuandate, QStringLiteral("2026-03-11 10:00:00"));
    QCOMPARE(mended.xiangmu, QStringLiteral("预约收款"));

    // Two seats mend the same payment from what each read: the second is refused
    // and the first one's mend stays.
    const PaymentRecord read = paymentsOf(s.main(), QStringLiteral("21"))[1];
    // The last member is the row as it was read. A mend is only written while the stored row still
    // matches it.
    PaymentMend first{read.id,      QStringLiteral("80"), std::nullopt,
                      std::nullopt, std::nullopt,         read};
    PaymentMend second{read.id,      QStringLiteral("90"), std::nullopt,
                       std::nullopt, std::nullopt,         read};
    // The first mend changes the row, so the second, still carrying the old snapshot, no longer
    // matches.
    QVERIFY(mendPayments(s.main(), {first}));
    const Status refused = mendPayments(s.main(), {second});
    QVERIFY(!refused);
    QCOMPARE(refused.message(), paymentChangedElsewhere());
    QCOMPARE(paymentsOf(s.main(), QStringLiteral("21"))[1].bukuan, QStringLiteral("80.00"));
    // A payment removed meanwhile is no more mended than a changed one.
    s.exec(QStringLiteral("delete from sk where id = ") + QString::number(read.id));
    // The snapshot is taken from the remaining row and then given the deleted id, so no stored row
    // matches it and the mend is refused.
    PaymentMend gone{read.id,      QStringLiteral("70"),
                     std::nullopt, std::nullopt,
                     std::nullopt, paymentsOf(s.main(), QStringLiteral("21")).value(0)};
    gone.asRead->id = read.id;
    QVERIFY(!mendPayments(s.main(), {gone}));
}

QTEST_GUILESS_MAIN(TestStaff)
#include "tst_staff.moc"
