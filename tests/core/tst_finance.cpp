/*
 * Tests the finance reports (period summary and detail, month calendar, yearly totals by month,
 * package popularity), single-item sales with their pickups and deletion, and the entry of cash
 * expenses and costs. Tests that only read share one studio, built lazily by journal() from the
 * fixed journal that writeFixture writes. init drops that studio before every other test, which
 * then builds its own TempStudio. The helpers sell and pickup call saveSale and takeSalePickup
 * with fixed staff and branch. The *Figures helpers turn report structures into one string,
 * compared against totals worked out by hand.
 */
#include "core/access/CurrentOperator.h"
#include "core/catalogue/DemoStudio.h"
#include "core/common/Dates.h"
#include "core/finance/DemoFinance.h"
#include "core/finance/Expenses.h"
#include "core/finance/FinancePrints.h"
#include "core/finance/FinanceReports.h"
#include "core/finance/SingleItem.h"
#include "core/orders/Booking.h"
#include "core/reports/XlsxExport.h"
#include "core/stock/Stock.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"
#include "support/RefusedWrite.h"
#include "support/TempStudio.h"
#include "support/XlsxRead.h"

#include <QtTest>

using namespace studio;
using namespace studio::finance;

namespace {

// Branch passed to every branch-filtered report and to each sale and pickup; fixture rows with
// gsid '2' or NULL fall outside it.
const QString kBranch = QStringLiteral("1");
// Most fixture rows fall on kDay1 and kDay2; kLastOfMonth carries a row stamped 23:59:59 that must
// still count for March 31.
const QDate kDay1(2026, 3, 2), kDay2(2026, 3, 3), kLastOfMonth(2026, 3, 31);

// The demo catalogue supplies the goods numbers the sales tests sell, such as 201 and 501.
store::SetupOptions demoCatalogue() {
    store::SetupOptions o;
    o.seed = catalogue::seedDemoStudio;
    return o;
}

// A sale of the given goods numbers (quantity 1 each, at list price, served by 冯雪).
SaleResult sell(const QSqlDatabase& db, const QStringList& goods, const QString& deposit,
                const QDate& day, const QString& name = QStringLiteral("周小姐")) {
    // One consumption line is added per goods number, so a repeated number gives two lines, not a
    // quantity of 2.
    orders::GoodsLines lines(db, saleGoodsVariant());
    for (const QString& spid : goods) {
        // Read before the add, so it is the index the new line takes and commitStaff names staff
        // for that line. With two lines already added, row is 2.
        const int row = lines.dataRows(orders::GoodsGrid::Added);
        lines.addFromCatalogue(spid, orders::AddTarget::Consumption, day);
        lines.commitStaff(row, QStringLiteral("冯雪"));
    }
    SaleDraft d;
    d.name = name;
    d.tel = QStringLiteral("13905710000");
    d.deposit = deposit;
    // The pickup date is three days after the sale, so a sale on 2026-03-02 shows 2026-03-05 in
    // the arrears sheet.
    d.depositDate = dates::toText(day);
    d.pickupDate = dates::toText(day.addDays(3));
    d.staff = QStringLiteral("王芳");
    // The draft only points at the local lines, so saveSale has to run before this function
    // returns.
    d.lines = &lines;
    d.branch = kBranch;
    return saveSale(db, d);
}

// The day is both the pickup's written date and the last argument to takeSalePickup; finished
// marks the sale as collected.
SalePickupResult pickup(const QSqlDatabase& db, qint64 id, const QString& amount, const QDate& day,
                        bool finished) {
    SalePickupInput in;
    in.amount = amount;
    in.date = dates::toText(day);
    in.staff = QStringLiteral("王芳");
    in.finished = finished;
    return takeSalePickup(db, id, in, kBranch, day);
}

// The fixed journal: every kind of row the reports meet, over several days of
// March 2026 and its neighbours, in the installation's branch "1" and in branch
// "2". Expected figures are worked out by hand in figures_data().
void writeFixture(test::TempStudio& s) {
    // Each entry is spliced verbatim into the values list of the insert below, in the column order
    // the comment gives.
    const char* const journal[] = {
        // kehuid, xiangmu, bukuan, bukuandate, ren, yeji, gsid
        "'1','预约收款','500.00','2026-03-02','王芳','1','1'",
        // A stored time of day is still that day.
        "'1','套系补款','1000.50','2026-03-02 15:30:00','王芳','1','1'",
        "'2','选片收款','800.00','2026-03-02','李婷','2','1'",
        // A refund.
        "'2','商品补款','-120.00','2026-03-02','李婷','2','1'",
        // Written without branch and class (an old pickup payment): calendar only.
        "'3','取件收款','300.00','2026-03-02','张丽',NULL,NULL",
        // A class of its own: income, but neither performance list.
        "'4','退单补偿','50.00','2026-03-02','王芳','3','1'",
        // No employee: a line of its own.
        "'5','预约收款','200.00','2026-03-02','','1','1'",
        // Amounts that are no numbers count 0.
        "'6','选片收款','abc','2026-03-02','李婷','2','1'",
        "'7','商品补款','','2026-03-02','李婷','2','1'",
        // Another branch: calendar and charts only.
        "'8','预约收款','700.00','2026-03-02','赵敏','1','2'",
        "'9','预约收款','600.00','2026-03-03','王芳','1','1'",
        "'10','套系补款','999.99','2026-03-31 23:59:59','王芳','1','1'",
        "'11','预约收款','400.00','2026-04-01','王芳','1','1'",
        "'12','预约收款','250.00','2025-12-31','王芳','1','1'",
    };
    // TempStudio::exec runs raw SQL, so NULL and quoted literals in the entries reach the table as
    // written.
    for (const char* row : journal)
        s.exec(QStringLiteral("insert into sk (kehuid, xiangmu, bukuan, bukuandate, ren, yeji, "
                              "gsid) values (%1)")
                   .arg(QString::fromUtf8(row)));
    // Bookings in dingdan. Branch 1 has three on kDay1 (two 浪漫经典, one 唯美韩式) and one on kDay2,
    // which gives 定单 3, 1 and 4 for March. The branch 2 row counts only where every branch does.
    const char* const bookings[] = {
        "'1','浪漫经典','2026-03-02','1'", "'1','浪漫经典','2026-03-02 10:00:00','1'",
        "'2','唯美韩式','2026-03-02','1'", "'1','浪漫经典','2026-03-02','2'",
        "'2','唯美韩式','2026-03-03','1'", "'3','欧式宫廷','2026-04-01','1'",
    };
    for (const char* row : bookings)
        s.exec(
            QStringLiteral("insert into dingdan (taoxiid, taoxiname, yuyuedate, gsid) values (%1)")
                .arg(QString::fromUtf8(row)));

    // Sales, expenses and costs go through the finance functions instead of raw SQL, so their rows
    // are written the way production writes them.
    const QSqlDatabase db = s.main();
    // A single-item sale of 24寸放大照 (280.00, physical) and 精修入册照片 (50.00,
    // service), twice over: 660.00, paid 100.00 down and in two pickups.
    const SaleResult sale = sell(db, {"201", "201", "501", "501"}, QStringLiteral("100"), kDay1);
    // QVERIFY in this void helper only returns from writeFixture; the test that called journal()
    // is the one marked failed.
    QVERIFY2(sale.ok(), qPrintable(sale.message));
    QVERIFY(pickup(db, sale.id, QStringLiteral("200"), kDay2, false).ok);
    QVERIFY(pickup(db, sale.id, QStringLiteral("360"), QDate(2026, 3, 5), true).ok);

    // Every expense has the same reason and people; only amount, day and branch vary.
    auto expense = [&](const char* amount, const QDate& day, const char* branch) {
        QVERIFY(addCashExpense(
            db, {QStringLiteral("盒饭"), QString::fromLatin1(amount), dates::toText(day),
                 QStringLiteral("蒋晓燕"), QStringLiteral("李婷"), QString::fromLatin1(branch)}));
    };
    // Branch 1 on kDay1 nets 45 − 10 = 35. With branch 2 that day is 65, and March over every
    // branch is 65 + 18.5 = 83.5.
    expense("45", kDay1, "1");
    expense("-10", kDay1, "1");  // a correction
    expense("30", kDay1, "2");
    expense("18.5", kDay2, "1");
    // April and the previous December sit outside March, so they show only in the yearly totals.
    expense("20", QDate(2026, 4, 1), "1");
    expense("15", QDate(2025, 12, 31), "1");
    auto cost = [&](const char* item, const char* amount, const QDate& day, const char* branch) {
        QVERIFY(addCost(db, {QString::fromUtf8(item), QString::fromLatin1(amount),
                             dates::toText(day), QString::fromLatin1(branch)}));
    };
    // March costs are 8000 + 1260.8 = 9260.80 for branch 1, and 9760.80 with branch 2's 500.
    cost("房租", "8000", kDay1, "1");
    cost("广告费", "500", kDay1, "2");
    cost("水电费", "1260.8", kLastOfMonth, "1");
}

// One line of figures for kBranch. Orders take the second arg() because the first call fills only
// %1 to %7.
QString periodFigures(const QSqlDatabase& db, const Period& p) {
    const PerformanceSummary s = performanceSummary(db, p, kBranch);
    const PeriodDetail d = periodDetail(db, p, kBranch);
    return QStringLiteral("一次 %1 二次 %2 合计 %3 收入 %4 支出 %5 费用 %6 毛利 %7 定单 %8")
        .arg(s.firstTotal.toString(), s.secondTotal.toString(), s.total().toString(),
             d.incomeTotal.toString(), d.expenseTotal.toString(), d.costTotal.toString(),
             d.profit().toString())
        .arg(d.orders);
}

// label() comes first, so a day row reads like "2026-3-2" and the total row reads "合  计".
QString dayFigures(const CalendarDay& d) {
    return QStringLiteral("%1 收入 %2 支出 %3 经营 %4 毛利 %5")
        .arg(d.label(), d.income.toString(), d.expenses.toString(), d.costs.toString(),
             d.profit().toString());
}

// Months appear in the order returned, and an empty list gives an empty string.
QString monthFigures(const QList<MonthAmount>& months) {
    QStringList parts;
    for (const MonthAmount& m : months)
        parts << QStringLiteral("%1月 %2").arg(m.month).arg(m.amount.toString());
    return parts.join(QStringLiteral(", "));
}

// An employee with an empty name prints as "=200.00".
QString staffFigures(const QList<StaffTotal>& list) {
    QStringList parts;
    for (const StaffTotal& t : list)
        parts << QStringLiteral("%1=%2").arg(t.ren, t.amount.toString());
    return parts.join(u' ');
}

}  // namespace

class TestFinance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt runs init before every test function; each test starts as the same operator.
    void init() {
        CurrentOperator = {QStringLiteral("01"), QStringLiteral("8"), QStringLiteral("管理员")};
        // The tests that only read the fixed journal share one studio; every other
        // test makes its own.
        static const QByteArrayList readers = {"figures", "performanceListsOfADay",
                                               "incomeDetailFlagsUnreadableAmounts",
                                               "popularPackages"};
        // Readers share the studio only while they run one after another. Any other test drops it,
        // and the next reader rebuilds it from scratch.
        if (!readers.contains(QByteArray(QTest::currentTestFunction()))) journal_.reset();
    }
    // Drops the studio left over after the last test.
    void cleanupTestCase() { journal_.reset(); }
    void figures_data();
    void figures();
    void performanceListsOfADay();
    void incomeDetailFlagsUnreadableAmounts();
    void popularPackages();
    void calendarHasEveryDayOfTheMonth_data();
    void calendarHasEveryDayOfTheMonth();

    void saleNumberIsTheKeyTheInsertGave();
    void saleKeyOfTyping_data();
    void saleKeyOfTyping();
    void saleRefusals_data();
    void saleRefusals();
    void pickupsSettleTheSaleFromItsJournal();
    void zeroPickupWritesNoPaymentButKeepsTheFlag();
    void deletionRemovesTheSaleItsLinesAndEveryPayment();
    void failedWritesLeaveNothing_data();
    void failedWritesLeaveNothing();
    void savedSaleTakesPhysicalGoodsOutOfStock();
    void arrearsListAndItsSpreadsheet();
    void expenseRefusals_data();
    void expenseRefusals();
    void demoBusinessShowsInTheReports();

private:
    // The studio holding the fixed journal.
    test::TempStudio& journal() {
        if (!journal_) {
            journal_ = std::make_unique<test::TempStudio>(demoCatalogue());
            writeFixture(*journal_);
        }
        return *journal_;
    }
    // Empty until a reader calls journal(), and reset before every test that is not a reader.
    std::unique_ptr<test::TempStudio> journal_;
};

// One table of the figures the fixed journal must give.
void TestFinance::figures_data() {
    // report picks the function that figures() calls. For calendar rows, an invalid `to` selects
    // the month total; for yearly rows, only from's year is used.
    QTest::addColumn<QString>("report");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("expected");
    // Branch 1 only. First stage: 王芳 500 + 1000.50, nobody 200. Second stage:
    // 李婷 800 − 120 + 0 + 0, the sale's deposit 100 (王芳). Income adds the
    // unclassified 50; expenses 45 − 10; rent 8000.
    QTest::newRow("daily report")
        << "period" << kDay1 << kDay1
        << "一次 1700.50 二次 780.00 合计 2480.50 收入 2530.50 支出 35.00 费用 8000.00 毛利 "
           "-5504.50 定单 3";
    // The 600 is 王芳's booking payment and the 200 the sale's first pickup, which is second stage:
    // 600 + 200 = 800, minus 18.50 of expenses.
    QTest::newRow("a day with a pickup only in the journal")
        << "period" << kDay2 << kDay2
        << "一次 600.00 二次 200.00 合计 800.00 收入 800.00 支出 18.50 费用 0.00 毛利 781.50 定单 "
           "1";
    // First stage 1700.50 + 600 + 999.99 = 3300.49; second stage 780 + 200 + 360 = 1340. Income
    // adds the 50: 4690.49 − 53.50 − 9260.80 = −4623.81. April and 2025 rows are left out.
    QTest::newRow("March")
        << "period" << QDate(2026, 3, 1) << kLastOfMonth
        << "一次 3300.49 二次 1340.00 合计 4640.49 收入 4690.49 支出 53.50 费用 9260.80 毛利 "
           "-4623.81 定单 4";
    // A period whose start follows its end matches no row, so every figure is zero.
    QTest::newRow("start after end")
        << "period" << kDay2 << kDay1
        << "一次 0.00 二次 0.00 合计 0.00 收入 0.00 支出 0.00 费用 0.00 毛利 0.00 定单 0";
    // Every branch, and rows without one.
    QTest::newRow("calendar, a busy day")
        << "calendar" << kDay1 << kDay1
        << "2026-3-2 收入 3530.50 支出 65.00 经营 8500.00 毛利 -5034.50";
    // The busy day above counts every branch and the NULL-branch row: 3430.50 from the journal
    // plus the 100 deposit is 3530.50, less 65 and 8500. This row is the second pickup alone.
    QTest::newRow("calendar, the second pickup")
        << "calendar" << QDate(2026, 3, 5) << QDate(2026, 3, 5)
        << "2026-3-5 收入 360.00 支出 0.00 经营 0.00 毛利 360.00";
    // The 23:59:59 row still falls on the 31st. The 1260.80 utilities cost gives 999.99 − 1260.80
    // = −260.81.
    QTest::newRow("calendar, the last second of the month")
        << "calendar" << kLastOfMonth << kLastOfMonth
        << "2026-3-31 收入 999.99 支出 0.00 经营 1260.80 毛利 -260.81";
    // 3530.50 + 800 + 360 + 999.99 = 5690.49 income, against 83.50 of expenses and 9760.80 of
    // costs.
    QTest::newRow("calendar, March's total")
        << "calendar" << kDay1 << QDate()
        << "合  计 收入 5690.49 支出 83.50 经营 9760.80 毛利 -4153.81";
    // Only months that have rows are listed. The 400 is the 2026-04-01 journal row.
    QTest::newRow("annual income 2026")
        << "income" << kDay1 << QDate() << "3月 5690.49, 4月 400.00";
    QTest::newRow("annual income 2025")
        << "income" << QDate(2025, 1, 1) << QDate() << "12月 250.00";
    // 83.50 is the March cash expenses alone; the costs are not in this total.
    QTest::newRow("annual expenses 2026")
        << "expenses" << kDay1 << QDate() << "3月 83.50, 4月 20.00";
    // No row in 2024, so the list is empty and the joined string is "".
    QTest::newRow("a year without rows") << "income" << QDate(2024, 6, 1) << QDate() << "";
}

// Every row reads the shared studio; none of the reports called here is expected to write to it.
void TestFinance::figures() {
    QFETCH(QString, report);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, expected);
    test::TempStudio& s = journal();
    QVERIFY(s.ok());
    const QSqlDatabase db = s.main();
    if (report == u"period") {
        QCOMPARE(periodFigures(db, {from, to}), expected);
    } else if (report == u"calendar") {
        // The calendar always covers the whole month that `from` falls in.
        const MonthCalendar c = monthCalendar(db, from.year(), from.month());
        // A valid `to` picks its day, so 2026-03-31 reads days[30]; an invalid one reads the total
        // row.
        const CalendarDay day = to.isValid() ? c.days.at(to.day() - 1) : c.total;
        QCOMPARE(dayFigures(day), expected);
    } else if (report == u"income") {
        // from.year() is the only input; the month and day of `from` play no part.
        QCOMPARE(monthFigures(incomeByMonth(db, from.year())), expected);
    } else {
        QCOMPARE(monthFigures(expensesByMonth(db, from.year())), expected);
    }
}

// Checks the lists behind the period totals for branch 1 on kDay1.
void TestFinance::performanceListsOfADay() {
    test::TempStudio& s = journal();
    QVERIFY(s.ok());
    const PerformanceSummary d = performanceSummary(s.main(), Period::day(kDay1), kBranch);
    // The unnamed 200 stays a line of its own instead of being merged into a named employee.
    QCOMPARE(staffFigures(d.first), QStringLiteral("=200.00 王芳=1500.50"));
    // 李婷 680 is 800 − 120 with the two unreadable amounts counting 0. 王芳 100 is the sale's
    // deposit.
    QCOMPARE(staffFigures(d.second), QStringLiteral("李婷=680.00 王芳=100.00"));
    // 浪漫经典 counts 2, not 3, because its branch 2 booking is filtered out.
    QCOMPARE(d.packages.size(), 2);
    QCOMPARE(d.packages[0].taoxiname, QStringLiteral("唯美韩式"));
    QCOMPARE(d.packages[0].count, 1);
    QCOMPARE(d.packages[1].taoxiname, QStringLiteral("浪漫经典"));
    QCOMPARE(d.packages[1].count, 2);
    // A one-day period is the daily report.
    QCOMPARE(periodFigures(s.main(), {kDay1, kDay1}), periodFigures(s.main(), Period::day(kDay1)));
}

// Checks the income rows behind the period detail, including how amounts that are no numbers are
// reported.
void TestFinance::incomeDetailFlagsUnreadableAmounts() {
    test::TempStudio& s = journal();
    QVERIFY(s.ok());
    const PeriodDetail d = periodDetail(s.main(), Period::day(kDay1), kBranch);
    // Nine rows: the eight branch 1 journal rows of kDay1 plus the sale deposit. The NULL-branch
    // and branch 2 rows are excluded.
    QCOMPARE(d.income.size(), 9);
    int unreadable = 0;
    for (const IncomeRow& r : d.income) {
        // The row stored with 15:30:00 comes back as the bare date as well.
        QCOMPARE(r.bukuandate, QStringLiteral("2026-03-02"));
        if (r.kehuid == u"6") {
            QVERIFY(r.unreadable);
            QVERIFY(r.amount.isZero());
        }
        // An empty amount counts zero without being flagged; only "abc" is flagged.
        if (r.kehuid == u"7") QVERIFY2(!r.unreadable, "an empty amount is just nothing");
        unreadable += r.unreadable ? 1 : 0;
    }
    QCOMPARE(unreadable, 1);
    // The 45 and the −10 correction, then rent as the only cost; branch 2 entries are excluded.
    QCOMPARE(d.expenses.size(), 2);
    QCOMPARE(d.costs.size(), 1);
}

void TestFinance::calendarHasEveryDayOfTheMonth_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");
    // Leap year 2028 checks February's length, not only that a month is returned.
    QTest::newRow("February") << 2026 << 2 << 28;
    QTest::newRow("February of a leap year") << 2028 << 2 << 29;
    QTest::newRow("April") << 2026 << 4 << 30;
    QTest::newRow("December") << 2025 << 12 << 31;
}

void TestFinance::calendarHasEveryDayOfTheMonth() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, days);
    // A fresh studio without the fixture is enough: only the list of days is checked.
    test::TempStudio s;
    QVERIFY(s.ok());
    const MonthCalendar c = monthCalendar(s.main(), year, month);
    QCOMPARE(c.days.size(), days);
    // The first and last entries bound the month on both sides, so no day of a neighbouring month
    // is included.
    QCOMPARE(c.days.first().day, QDate(year, month, 1));
    QCOMPARE(c.days.last().day, QDate(year, month, days));
    QCOMPARE(c.total.label(), QStringLiteral("合  计"));
}

// Counts bookings per package over a period, across every branch.
void TestFinance::popularPackages() {
    test::TempStudio& s = journal();
    QVERIFY(s.ok());
    // Every branch; the name is the package's own.
    const auto list = packagePopularity(s.main(), {kDay1, QDate(2026, 4, 1)});
    // taoxiid 1 counts 3, including the branch 2 booking and the one stamped 10:00:00. 欧式宫廷 on
    // 2026-04-01 falls inside the period's end day.
    QCOMPARE(list.size(), 3);
    QCOMPARE(list[0].taoxiid, QStringLiteral("1"));
    QCOMPARE(list[0].count, 3);
    QCOMPARE(list[1].name, QStringLiteral("唯美韩式"));
    QCOMPARE(list[1].count, 2);
    QCOMPARE(list[2].name, QStringLiteral("欧式宫廷"));
    // A period whose start follows its end gives an empty list.
    QVERIFY(packagePopularity(s.main(), {QDate(2026, 4, 2), QDate(2026, 4, 1)}).isEmpty());
}

// ---- single-item sales

void TestFinance::saleNumberIsTheKeyTheInsertGave() {
    test::TempStudio s(demoCatalogue());
    QVERIFY(s.ok());
    const QSqlDatabase db = s.main();
    // An empty liuwai table proposes LW1.
    QCOMPARE(proposedSaleNumber(db), QStringLiteral("LW1"));
    const SaleResult first = sell(db, {"201"}, QStringLiteral("100"), kDay1);
    QCOMPARE(first.number, QStringLiteral("LW1"));
    const SaleResult second = sell(db, {"201"}, QStringLiteral("100"), kDay1);
    // Deletes LW2 so that the next proposal shows whether the number is reused.
    QVERIFY(deleteSale(db, second.id));
    // A deleted number is never given again.
    QCOMPARE(proposedSaleNumber(db), QStringLiteral("LW3"));
    const SaleResult third = sell(db, {"501"}, QStringLiteral("20.5"), kDay1);
    QCOMPARE(third.number, QStringLiteral("LW3"));
    // The sale number is "LW" followed by the row's id.
    QCOMPARE(s.value(QStringLiteral("select kehuid from liuwai where id=3")).toString(),
             QStringLiteral("LW3"));
    // Its lines and its deposit carry the number.
    QCOMPARE(s.count(QStringLiteral("txzengjia3"), QStringLiteral("kehuid3='LW3' and houqi=1")), 1);
    // The deposit row is 流外收款 with yeji 2 and the branch. The typed "20.5" is stored as 20.50.
    QCOMPARE(s.value(QStringLiteral("select xiangmu || '|' || bukuan || '|' || yeji || '|' || "
                                    "kehuname1 || '|' || member || '|' || gsid from sk where "
                                    "kehuid='LW3'"))
                 .toString(),
             QStringLiteral("流外收款|20.50|2|无|无|1"));
    // Goods 501 at 50.00, minus the 20.50 deposit, leaves 29.50.
    QCOMPARE(third.arrears.toString(), QStringLiteral("29.50"));
}

void TestFinance::saleKeyOfTyping_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("key");  // 0: not a number
    QTest::newRow("number") << "LW17" << qint64(17);
    QTest::newRow("lower case") << "lw17" << qint64(17);
    QTest::newRow("digits alone") << "17" << qint64(17);
    QTest::newRow("letters") << "LWabc" << qint64(0);
    QTest::newRow("nothing") << "" << qint64(0);
}

void TestFinance::saleKeyOfTyping() {
    QFETCH(QString, typed);
    QFETCH(qint64, key);
    // value_or(0) turns "no key" into the 0 the data table uses.
    QCOMPARE(saleKeyOf(typed).value_or(0), key);
}

void TestFinance::saleRefusals_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    QTest::newRow("no name") << "name"
                             << "客户姓名，收款日期，取件日期，定金不能为空！";
    QTest::newRow("no deposit") << "deposit"
                                << "客户姓名，收款日期，取件日期，定金不能为空！";
    QTest::newRow("no pickup date") << "pickup"
                                    << "客户姓名，收款日期，取件日期，定金不能为空！";
    QTest::newRow("no goods") << "goods"
                              << "忘了给该客户添加商品里了吧？";
    QTest::newRow("a line without staff") << "staff"
                                          << "数量,价格,服务人员不能为空！";
    QTest::newRow("below the discount right") << "price"
                                              << "超出了打折权限，系统不接受！";
}

void TestFinance::saleRefusals() {
    QFETCH(QString, field);
    QFETCH(QString, message);
    test::TempStudio s(demoCatalogue());
    QVERIFY(s.ok());
    const QSqlDatabase db = s.main();
    orders::GoodsLines lines(db, saleGoodsVariant());
    // In the goods case no line is added at all, so the goods check is what refuses the sale.
    if (field != u"goods") {
        lines.addFromCatalogue(QStringLiteral("201"), orders::AddTarget::Consumption, kDay1);
        lines.addFromCatalogue(QStringLiteral("501"), orders::AddTarget::Consumption, kDay1);
        lines.commitStaff(0, QStringLiteral("冯雪"));
        // In the staff case the second line keeps no employee.
        if (field != u"staff") lines.commitStaff(1, QStringLiteral("冯雪"));
    }
    if (field == u"price") {
        // Stored from another operator's session: 280.00 × 8 ÷ 10 = 224.00 is the floor.
        lines.setCell(orders::GoodsGrid::Added, 0, orders::AddedCol::Price,
                      QStringLiteral("223.99"));
    }
    // Built field by field in SaleDraft's declared order; the empty strings leave those fields
    // unset.
    SaleDraft d{QStringLiteral("周小姐"),
                QString(),
                QString(),
                QStringLiteral("100"),
                dates::toText(kDay1),
                dates::toText(kDay2),
                QStringLiteral("王芳"),
                QString(),
                &lines,
                kBranch};
    if (field == u"name") d.name.clear();
    // A deposit of only spaces is refused like an empty one.
    if (field == u"deposit") d.deposit = QStringLiteral("  ");
    if (field == u"pickup") d.pickupDate.clear();
    const SaleResult r = saveSale(db, d);
    QVERIFY(!r.ok());
    QCOMPARE(r.message, message);
    // A refusal must write nothing to any of the three tables a sale touches.
    for (const char* table : {"liuwai", "txzengjia3", "sk"})
        QCOMPARE(s.count(QString::fromLatin1(table)), 0);
}

void TestFinance::pickupsSettleTheSaleFromItsJournal() {
    test::TempStudio s(demoCatalogue());
    QVERIFY(s.ok());
    const QSqlDatabase db = s.main();
    // 280.00 (physical) + 50.00 (service) = 330.00, 100.00 down.
    const SaleResult sale = sell(db, {"201", "501"}, QStringLiteral("100"), kDay1);
    // 280.00 + 50.00 − 100.00 = 230.00.
    QCOMPARE(sale.arrears.toString(), QStringLiteral("230.00"));
    SalePickupResult r = pickup(db, sale.id, QStringLiteral("200"), kDay2, false);
    QVERIFY(r.ok);
    // 230.00 − 200.00 leaves 30.00, and the sale stays uncollected because finished was false.
    QCOMPARE(r.arrears, QStringLiteral("30.00"));
    QCOMPARE(findSale(db, sale.id)->qjf, false);
    QCOMPARE(s.count(QStringLiteral("txzengjia3"), QStringLiteral("qjf=1")), 0);
    // Pays the remaining 30 and finishes the sale.
    r = pickup(db, sale.id, QStringLiteral("30"), QDate(2026, 3, 6), true);
    QVERIFY(r.ok);
    const SaleRow stored = *findSale(db, sale.id);
    // Both pickups count, not only the last.
    QCOMPARE(stored.sk2, QStringLiteral("230.00"));
    QCOMPARE(stored.sk2date, QStringLiteral("2026-03-06"));
    QCOMPARE(stored.qiankuan, QStringLiteral("0.00"));
    QVERIFY(stored.qjf);
    // Deposit 100 plus pickups 230 equals the 330 total.
    QCOMPARE(saleFigures(db, stored.kehuid).received.toString(), QStringLiteral("330.00"));
    // Each pickup writes its own 流外补款 row with yeji 2 and the branch.
    QCOMPARE(s.count(QStringLiteral("sk"), QStringLiteral("kehuid='LW1' and xiangmu='流外补款' "
                                                          "and yeji='2' and gsid='1'")),
             2);
    // Collected: every line; done: the service goods only.
    QCOMPARE(s.count(QStringLiteral("txzengjia3"), QStringLiteral("qjf=1")), 2);
    // Only the line for goods 501 has pdf set.
    QCOMPARE(s.value(QStringLiteral("select group_concat(zspid3) from txzengjia3 where pdf=1"))
                 .toString(),
             QStringLiteral("501"));
}

void TestFinance::zeroPickupWritesNoPaymentButKeepsTheFlag() {
    test::TempStudio s(demoCatalogue());
    QVERIFY(s.ok());
    const QSqlDatabase db = s.main();
    const SaleResult sale = sell(db, {"501"}, QStringLiteral("50"), kDay1);
    // A zero amount that finishes the sale is accepted.
    const SalePickupResult r = pickup(db, sale.id, QStringLiteral("0.00"), kDay2, true);
    QVERIFY(r.ok);
    QCOMPARE(r.amount, QStringLiteral("0.00"));
    // Only the deposit row is in sk, so a zero pickup adds no payment.
    QCOMPARE(s.count(QStringLiteral("sk")), 1);
    const SaleRow stored = *findSale(db, sale.id);
    QVERIFY(stored.qjf);
    // The pickup date is recorded even though nothing was paid.
    QCOMPARE(stored.sk2date, QStringLiteral("2026-03-03"));
    // An amount that cannot be parsed is refused.
    QVERIFY(!pickup(db, sale.id, QStringLiteral("1.2.3"), kDay2, true).ok);
}

void TestFinance::deletionRemovesTheSaleItsLinesAndEveryPayment() {
    test::TempStudio s(demoCatalogue());
    QVERIFY(s.ok());
    const QSqlDatabase db = s.main();
    const SaleResult keep = sell(db, {"201"}, QStringLiteral("100"), kDay1);
    const SaleResult gone = sell(db, {"201", "501"}, QStringLiteral("100"), kDay1);
    // Gives LW2 a pickup payment besides its deposit, so the deletion has more than one payment to
    // remove.
    QVERIFY(pickup(db, gone.id, QStringLiteral("50"), kDay2, false).ok);
    QVERIFY(deleteSale(db, gone.id));
    // Deleting a sale that no longer exists reports failure.
    QVERIFY(!deleteSale(db, gone.id));
    QCOMPARE(s.count(QStringLiteral("liuwai")), 1);
    QCOMPARE(s.count(QStringLiteral("sk"), QStringLiteral("kehuid='LW2'")), 0);
    QCOMPARE(s.count(QStringLiteral("txzengjia3"), QStringLiteral("kehuid3='LW2'")), 0);
    // LW1 keeps its deposit row; only LW2's rows are removed.
    QCOMPARE(s.count(QStringLiteral("sk"), QStringLiteral("kehuid='LW1'")), 1);
    QVERIFY(findSale(db, keep.id));
}

void TestFinance::failedWritesLeaveNothing_data() {
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("failingTable");
    QTest::newRow("save, the deposit fails") << "save"
                                             << "sk";
    QTest::newRow("save, a line fails") << "save"
                                        << "txzengjia3";
    QTest::newRow("pickup, the payment fails") << "pickup"
                                               << "sk";
    QTest::newRow("pickup, the lines fail") << "pickup"
                                            << "txzengjia3";
    QTest::newRow("deletion, the sale fails") << "delete"
                                              << "liuwai";
}

void TestFinance::failedWritesLeaveNothing() {
    QFETCH(QString, write);
    QFETCH(QString, failingTable);
    test::TempStudio s(demoCatalogue());
    QVERIFY(s.ok());
    const QSqlDatabase db = s.main();
    qint64 id = 0;
    // A save needs no existing sale. A pickup or deletion needs one made before the write is
    // refused.
    if (write != u"save") id = sell(db, {"201", "501"}, QStringLiteral("100"), kDay1).id;
    // Captures the money and flag columns of all three tables, to show that a failed write changed
    // nothing.
    auto snapshot = [&] {
        return QStringList{test::rowTexts(db, QStringLiteral("select id, sk, sk2, qjf, "
                                                             "qiankuan from liuwai order by id"))
                               .join(u';'),
                           test::rowTexts(db, QStringLiteral("select id, qjf, pdf from "
                                                             "txzengjia3 order by id"))
                               .join(u';'),
                           test::rowTexts(db, QStringLiteral("select id, bukuan from sk order by "
                                                             "id"))
                               .join(u';')};
    };
    const QStringList before = snapshot();
    // A save inserts and a deletion deletes. A pickup inserts its payment but only updates the
    // existing lines, so the lines case refuses UPDATE.
    QString event = QStringLiteral("INSERT");
    if (write == u"delete") event = QStringLiteral("DELETE");
    if (write == u"pickup" && failingTable == u"txzengjia3") event = QStringLiteral("UPDATE");
    // From here on, writes of that event on that table fail, so the call below has to report it by
    // throwing DbError.
    test::refuseWrites(db, QStringLiteral("fail"), event, failingTable);
    bool threw = false;
    try {
        if (write == u"save")
            sell(db, {"201", "501"}, QStringLiteral("100"), kDay1);
        else if (write == u"pickup")
            pickup(db, id, QStringLiteral("50"), kDay2, true);
        else
            deleteSale(db, id);
    } catch (const DbError&) {
        threw = true;
    }
    QVERIFY(threw);
    // Rows written before the failure must be rolled back, leaving every table as it was.
    QCOMPARE(snapshot(), before);
    if (write == u"save") QCOMPARE(s.count(QStringLiteral("liuwai")), 0);
}

void TestFinance::savedSaleTakesPhysicalGoodsOutOfStock() {
    test::TempStudio s(demoCatalogue());
    QVERIFY(s.ok());
    const QSqlDatabase db = s.main();
    // Stock is kept in hundredths of a unit.
    const qint64 before = stock::goodsItem(db, QStringLiteral("201"))->stockHundredths;
    sell(db, {"201", "201"}, QStringLiteral("100"), kDay1);
    // Two units of a physical item take 2 × 100 hundredths out of stock.
    QCOMPARE(stock::goodsItem(db, QStringLiteral("201"))->stockHundredths, before - 200);
}

void TestFinance::arrearsListAndItsSpreadsheet() {
    test::TempStudio s(demoCatalogue());
    QVERIFY(s.ok());
    const QSqlDatabase db = s.main();
    // Owes 280 − 80 = 200. The pickup of 100 below leaves 100 owing.
    const SaleResult owing =
        sell(db, {"201"}, QStringLiteral("80"), kDay1, QStringLiteral("周小姐"));
    const SaleResult settled =
        sell(db, {"501"}, QStringLiteral("50"), kDay1, QStringLiteral("吴先生"));
    // Dated April, outside the range asked for, so it must not be listed.
    const SaleResult later = sell(db, {"205"}, QStringLiteral("0"), QDate(2026, 4, 2));
    QVERIFY(pickup(db, owing.id, QStringLiteral("100"), kDay2, true).ok);
    QVERIFY(settled.arrears.isZero());
    Q_UNUSED(later);
    // Only LW1 still owes money within March; LW2 is settled at 50 − 50.
    const QList<SaleRow> rows = salesInArrears(db, QDate(2026, 3, 1), kLastOfMonth);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].kehuid, QStringLiteral("LW1"));
    QCOMPARE(rows[0].qiankuan, QStringLiteral("100.00"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qiankuan.xlsx"));
    QVERIFY(reports::writeXlsx(path, arrearsTable(rows)));
    const test::XlsxSheet sheet = test::readXlsx(path);
    QVERIFY(sheet.ok());
    QCOMPARE(sheet.cell(QStringLiteral("A1")).value, QStringLiteral("客户欠款表"));
    const QStringList headings = {"客户编号",     "客户姓名", "客户欠款",     "定金收款",
                                  "定金收款时间", "取件收款", "取件收款时间", "取件时间",
                                  "是否已取走？", "客户电话"};
    // Row 2 holds the headings and row 3 the only sale, read one column at a time.
    for (int c = 0; c < headings.size(); ++c)
        QCOMPARE(sheet.cell(test::cellRef(2, c + 1)).value, headings[c]);
    const QStringList values = {"LW1", "周小姐",     "100",        "80",     "2026-03-02",
                                "100", "2026-03-03", "2026-03-05", "取走了", "13905710000"};
    for (int c = 0; c < values.size(); ++c)
        QCOMPARE(sheet.cell(test::cellRef(3, c + 1)).value, values[c]);
    // Money a spreadsheet can add up.
    QCOMPARE(sheet.cell(QStringLiteral("C3")).type, QStringLiteral("n"));
    // No row 4, so the table holds exactly one sale.
    QVERIFY(!sheet.cells.contains(QStringLiteral("A4")));
}

void TestFinance::expenseRefusals_data() {
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("drawnBy");
    QTest::addColumn<QString>("message");  // empty: stored
    const QString empty = QStringLiteral("支出原因、支出金额、支款人怎么能空呢？回去重新填写！");
    QTest::newRow("no reason") << ""
                               << "10"
                               << "蒋晓燕" << empty;
    QTest::newRow("no amount") << "盒饭"
                               << ""
                               << "蒋晓燕" << empty;
    // A name of only spaces counts as empty.
    QTest::newRow("nobody drew it") << "盒饭"
                                    << "10"
                                    << " " << empty;
    QTest::newRow("no number") << "盒饭"
                               << "1.2.3"
                               << "蒋晓燕"
                               << "支出金额必须是数字！";
    // A negative amount is accepted as a correction and stored as −12.50.
    QTest::newRow("negative") << "冲正"
                              << "-12.5"
                              << "蒋晓燕"
                              << "";
}

void TestFinance::expenseRefusals() {
    QFETCH(QString, reason);
    QFETCH(QString, amount);
    QFETCH(QString, drawnBy);
    QFETCH(QString, message);
    test::TempStudio s;
    QVERIFY(s.ok());
    const Status st = addCashExpense(
        s.main(), {reason, amount, dates::toText(kDay1), drawnBy, QString(), kBranch});
    QCOMPARE(st.message(), message);
    // A refused expense writes nothing; an accepted one writes one row.
    QCOMPARE(s.count(QStringLiteral("zhichu")), message.isEmpty() ? 1 : 0);
    if (message.isEmpty())
        QCOMPARE(s.value(QStringLiteral("select jine from zhichu")).toString(),
                 QStringLiteral("-12.50"));
    // Independent of the row: a cost with an empty amount is always refused.
    QCOMPARE(addCost(s.main(), {QStringLiteral("房租"), QString(), dates::toText(kDay1), kBranch})
                 .message(),
             QStringLiteral("金额不能为空，请检查！"));
}

void TestFinance::demoBusinessShowsInTheReports() {
    store::SetupOptions o;
    // Seeds the demo catalogue and then demo business dated kLastOfMonth, so the reports below
    // have rows for that day.
    o.seed = [](const QSqlDatabase& main, const QSqlDatabase& settings) {
        catalogue::seedDemoStudio(main, settings);
        seedDemoBusiness(main, settings, kLastOfMonth);
    };
    test::TempStudio s(o);
    QVERIFY2(s.ok(), qPrintable(s.error()));
    const QSqlDatabase db = s.main();
    const PeriodDetail today =
        periodDetail(db, Period::day(kLastOfMonth), orders::branchId(s.settings()));
    QVERIFY(today.incomeTotal.cents() > 0);
    QVERIFY(today.expenseTotal.cents() > 0);
    QVERIFY(today.orders > 0);
    // The calendar's day is the detail's day (one branch, every row with it).
    const MonthCalendar month = monthCalendar(db, 2026, 3);
    // The calendar counts every branch and the detail only one, so they agree only while every
    // demo row carries that branch.
    QCOMPARE(month.days.last().income, today.incomeTotal);
    QCOMPARE(month.days.last().profit(), today.profit());
    Money march;
    // Finds March among the months that have income. If March were absent, march would stay at
    // Money's default.
    for (const MonthAmount& m : incomeByMonth(db, 2026))
        if (m.month == 3) march = m.amount;
    QCOMPARE(march, month.total.income);
    QVERIFY(!packagePopularity(db, {QDate(2026, 3, 1), kLastOfMonth}).isEmpty());
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestFinance)
#include "tst_finance.moc"
