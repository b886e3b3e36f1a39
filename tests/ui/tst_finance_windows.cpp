/*
 * Exercises the finance windows end to end on temporary studios: the walk-in sale window TFormLWSR
 * with its pickup dialog, cancellation and arrears lists, the daily and period reports, the cash
 * expense and fixed cost windows, and the month, expense and package charts. Each test builds its
 * own TempStudio, seeded through demo() when catalogue goods 201 or 501 are needed. The tests
 * drive widgets found by object name with simulated keys and clicks. RecordingMessages captures
 * the prompts, so a test can compare their exact texts and choose the answers to questions.
 * Results are checked both on screen and by SQL against the stored tables.
 */
#include "core/access/CurrentOperator.h"
#include "core/catalogue/DemoStudio.h"
#include "core/common/Dates.h"
#include "core/finance/SingleItem.h"
#include "core/store/Sql.h"
#include "support/TempStudio.h"
#include "support/XlsxRead.h"
#include "ui/finance/FinanceCharts.h"
#include "ui/finance/FinancePanels.h"
#include "ui/finance/TFormGuDingFYSZ.h"
#include "ui/finance/TFormGuDingFeiYong.h"
#include "ui/finance/TFormLWSR.h"
#include "ui/finance/TFormLWSRbk.h"
#include "ui/finance/TFormRiBaoBiao.h"
#include "ui/finance/TFormYueBaoBiao.h"
#include "ui/finance/TFormzhichu.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"
#include "ui/widgets/GoodsLineEditor.h"
#include "ui/widgets/GoodsLineEditorCatalogue.h"
#include "ui/widgets/ListView.h"
#include "uisupport/ListCells.h"
#include "uisupport/ModalDriver.h"
#include "uisupport/RecordingMessages.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPieSeries>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace studio;
using namespace studio::ui;

namespace {

// Setup options that seed the demo catalogue. The tests that add goods 201 or 501, or store a
// sale, need it; the others use the default setup.
store::SetupOptions demo() {
    store::SetupOptions o;
    o.seed = catalogue::seedDemoStudio;
    return o;
}

// Looks up a child by object name and defaults to a push button. When the name is missing it logs
// a warning and returns null, so the failed lookup shows in the test log.
template <typename T = QPushButton>
T* child(const QWidget* window, const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found) qWarning("no child %s", name);
    return found;
}

// Focus comes first so that the key events reach the box as the operator's would. clear() makes
// the typed text replace whatever the field held.
void type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->clear();
    // Key by key, as the operator types: key filters and edit signals see each one.
    // Characters without a key of their own (Chinese names) arrive as their text.
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Processing events after Return lets work that the key queued finish before the test checks the
// window.
void enter(QWidget* box) {
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
}

qint64 storedSale(const QSqlDatabase& db, const QDate& day, const QString& deposit) {
    orders::GoodsLines lines(db, finance::saleGoodsVariant());
    lines.addFromCatalogue(QStringLiteral("201"), orders::AddTarget::Consumption, day);
    lines.commitStaff(0, QStringLiteral("冯雪"));
    finance::SaleDraft d;
    d.name = QStringLiteral("周小姐");
    d.tel = QStringLiteral("13905710000");
    d.deposit = deposit;
    d.depositDate = dates::toText(day);
    d.pickupDate = dates::toText(day);
    d.staff = QStringLiteral("王芳");
    d.lines = &lines;
    d.branch = QStringLiteral("1");
    return finance::saveSale(db, d).id;
}

}  // namespace

class TestFinanceWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every finance test starts as operator 01 under the 管理员 name. The cancel test makes a clerk
    // of its own current.
    void init() {
        CurrentOperator = {QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("管理员")};
    }
    void everyFinanceCommandIsAttached();
    void aSaleThroughTheWindow();
    void saleRefusalsStoreNothing();
    void aStoredSaleOpensByNumber_data();
    void aStoredSaleOpensByNumber();
    void pickupPaymentThroughItsDialog();
    void cancellingNeedsTheRefundRightBeforeAnyQuestion();
    void arrearsTabExportsItsList();
    void dailyReportShowsTodaysFigures();
    void calendarNeedsItsRight();
    void periodReportOpensWhereAsked();
    void cashExpenseWindow();
    void costItemsAndABookedCost();
    void monthChartsDrawNegativeMonthsApart();
    void chartsPrintAndExportPictures();
    void packageChartRanksThePackages();
};

void TestFinanceWindows::everyFinanceCommandIsAttached() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    Tfmmain main;
    QVERIFY(main.initialise(studio.folder(), QSize(1024, 768)));
    // Each listed command must have at least one menu action named menu_ plus its key, and every
    // such action must be enabled. TFormYueBaoBiao appears twice, once for the month and once for
    // the year.
    for (const char* key :
         {"TFormLWSR", "TFormRiBaoBiao", "TFormYueBaoBiao.month", "TFormYueBaoBiao.year",
          "TFormzhichu", "TFormGuDingFeiYong", "TFormGuDingFYSZ", "TFormYueShouRuPX",
          "TFormquannianzhichu", "TFormTaoXiPX"}) {
        const auto actions =
            main.findChildren<QAction*>(QStringLiteral("menu_") + QLatin1String(key));
        QVERIFY2(!actions.isEmpty(), key);
        for (QAction* a : actions) QVERIFY2(a->isEnabled(), key);
    }
    // The daily reminders' questions open the period report on the tab they ask for.
    for (const char* key :
         {"TFormYueBaoBiao.summary", "TFormYueBaoBiao.detail", "TFormYueBaoBiao.calendar"}) {
        // These three keys must be known to the navigator, and each demands right c1.
        QVERIFY2(main.navigator()->has(QLatin1String(key)), key);
        QCOMPARE(main.navigator()->right(QLatin1String(key)), QStringLiteral("c1"));
    }
    main.closeWithoutConfirmation();
}

void TestFinanceWindows::aSaleThroughTheWindow() {
    test::TempStudio s(demo());
    QVERIFY(s.ok());
    test::RecordingMessages messages;
    messages.answer(false);  // no print
    TFormLWSR w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // A new window in a fresh studio proposes LW1 and allows only saving. Print, pickup and cancel
    // stay disabled until an order is stored.
    QCOMPARE(child<QLineEdit>(&w, "kehuid")->text(), QStringLiteral("LW1"));
    QVERIFY(child(&w, "saveButton")->isEnabled());
    for (const char* off : {"printButton", "pickupButton", "cancelButton"})
        QVERIFY2(!child(&w, off)->isEnabled(), off);
    // The goods lists stand beside the lines, without the gift choice.
    GoodsCataloguePanel* catalogue = w.goods()->catalogue();
    QVERIFY(catalogue->isVisible());
    QVERIFY(!child<QWidget>(catalogue, "serviceGift")->isVisible());
    // Emitting goodsChosen adds the lines as a choice in the catalogue would, without clicking its
    // lists.
    emit catalogue->goodsChosen(QStringLiteral("201"), orders::AddTarget::Consumption);
    emit catalogue->goodsChosen(QStringLiteral("501"), orders::AddTarget::Consumption);
    QTableWidget* grid = w.goods()->grid(orders::GoodsGrid::Added);
    QCOMPARE(grid->rowCount(), 3);  // two lines and the entry row
    QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("24寸放大照"));
    // Staff are committed straight into the edit lines and refresh() redraws the grid. A line
    // without staff is refused at saving, as saleRefusalsStoreNothing shows.
    w.goods()->editLines().commitStaff(0, QStringLiteral("冯雪"));
    w.goods()->editLines().commitStaff(1, QStringLiteral("吴倩"));
    w.goods()->refresh();
    type(child<QLineEdit>(&w, "name"), QStringLiteral("周小姐"));
    type(child<QLineEdit>(&w, "sk"), QStringLiteral("100"));
    child<QLineEdit>(&w, "qjdate")->setFocus();  // an empty date gets today
    QCOMPARE(child<QLineEdit>(&w, "qjdate")->text(), dates::todayText());
    // 280.00 + 50.00 less the deposit.
    QCOMPARE(child<QLineEdit>(w.goods()->figuresPanel(), "yingshoukuan")->text(),
             QStringLiteral("330.00"));
    // Owing is the receivable less the deposit typed into sk: 330.00 − 100.00 = 230.00.
    QCOMPARE(child<QLineEdit>(w.goods()->figuresPanel(), "qiankuan")->text(),
             QStringLiteral("230.00"));
    // The staff box is made editable only so that the test can set a name as text.
    child<QComboBox>(&w, "ren")->setEditable(true);
    child<QComboBox>(&w, "ren")->setEditText(QStringLiteral("王芳"));
    QTest::mouseClick(child(&w, "saveButton"), Qt::LeftButton);
    // The print question is the only prompt, so the save met no refusal.
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("是否打印定单?")});
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(w.savedId(), qint64(1));
    // The single liuwai row holds the number, name, deposit, owing and staff, with amounts in
    // two-decimal form: the typed 100 becomes 100.00.
    QCOMPARE(s.value(QStringLiteral("select kehuid || '|' || name || '|' || sk || '|' || qiankuan "
                                    "|| '|' || ren from liuwai"))
                 .toString(),
             QStringLiteral("LW1|周小姐|100.00|230.00|王芳"));
    // Each of the two goods lines becomes a txzengjia3 row under LW1. The deposit becomes a single
    // sk payment marked 流外收款.
    QCOMPARE(s.count(QStringLiteral("txzengjia3"), QStringLiteral("kehuid3='LW1'")), 2);
    QCOMPARE(s.count(QStringLiteral("sk"), QStringLiteral("kehuid='LW1' and xiangmu='流外收款'")),
             1);
}

// Three saves meet three refusals in turn. With nothing filled, the customer fields are refused.
// With those filled but no goods, the missing goods are refused. With a line whose staff is empty,
// the line fields are refused. The window stays open, and neither liuwai nor sk gains a row.
void TestFinanceWindows::saleRefusalsStoreNothing() {
    test::TempStudio s(demo());
    QVERIFY(s.ok());
    test::RecordingMessages messages;
    TFormLWSR w;
    w.show();
    QTest::mouseClick(child(&w, "saveButton"), Qt::LeftButton);
    type(child<QLineEdit>(&w, "name"), QStringLiteral("周小姐"));
    type(child<QLineEdit>(&w, "sk"), QStringLiteral("100"));
    child<QLineEdit>(&w, "qjdate")->setText(dates::todayText());
    QTest::mouseClick(child(&w, "saveButton"), Qt::LeftButton);
    emit w.goods()->catalogue()->goodsChosen(QStringLiteral("201"), orders::AddTarget::Consumption);
    QTest::mouseClick(child(&w, "saveButton"), Qt::LeftButton);
    QCOMPARE(messages.texts(),
             (QStringList{QStringLiteral("客户姓名，收款日期，取件日期，定金不能为空！"),
                          QStringLiteral("忘了给该客户添加商品里了吧？"),
                          QStringLiteral("数量,价格,服务人员不能为空！")}));
    QVERIFY(w.isVisible());
    QCOMPARE(s.count(QStringLiteral("liuwai")), 0);
    QCOMPARE(s.count(QStringLiteral("sk")), 0);
}

// Each row gives the text typed into the number box, the one prompt expected (empty for none) and
// whether the stored order opens. Both the bare number and the lower-case prefix reach LW1.
void TestFinanceWindows::aStoredSaleOpensByNumber_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("opened");
    QTest::newRow("number") << "1"
                            << "" << true;
    QTest::newRow("with its letters") << "lw1"
                                      << "" << true;
    QTest::newRow("no such order") << "LW9"
                                   << "没有该编号的客户，请检查输入的编号！" << false;
    QTest::newRow("not a number") << "LWx"
                                  << "客户编号请输入数字！" << false;
}

void TestFinanceWindows::aStoredSaleOpensByNumber() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, opened);
    test::TempStudio s(demo());
    QVERIFY(s.ok());
    // One stored sale exists, so the window proposes LW2 as the next number.
    QVERIFY(storedSale(s.main(), dates::today(), QStringLiteral("100")));
    test::RecordingMessages messages;
    TFormLWSR w;
    w.show();
    QCOMPARE(w.proposedNumber(), QStringLiteral("LW2"));
    auto* number = child<QLineEdit>(&w, "kehuid");
    type(number, typed);
    enter(number);
    // An empty message column means no prompt at all.
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(w.mode() == TFormLWSR::Mode::Stored, opened);
    // In every row saving stays disabled after Enter. Pickup is enabled only when the order
    // opened.
    QVERIFY(!child(&w, "saveButton")->isEnabled());
    QCOMPARE(child(&w, "pickupButton")->isEnabled(), opened);
    if (!opened) return;
    QCOMPARE(number->text(), QStringLiteral("LW1"));
    QCOMPARE(child<QLineEdit>(&w, "name")->text(), QStringLiteral("周小姐"));
    QCOMPARE(w.goods()->lines().dataRows(orders::GoodsGrid::Added), 1);
    // The stored order owes 280.00 − 100.00 = 180.00.
    QCOMPARE(child<QLineEdit>(w.goods()->figuresPanel(), "qiankuan")->text(),
             QStringLiteral("180.00"));
    // The proposed number starts a new order again.
    type(number, QStringLiteral("LW2"));
    // Entering the proposed number, rather than a stored one, returns the window to a new, blank
    // order.
    enter(number);
    QCOMPARE(w.mode(), TFormLWSR::Mode::New);
    QVERIFY(child<QLineEdit>(&w, "name")->text().isEmpty());
}

// Pays the whole 180.00 owing at pickup through the dialog, then checks that both the sale window
// and the stored row follow.
void TestFinanceWindows::pickupPaymentThroughItsDialog() {
    test::TempStudio s(demo());
    QVERIFY(s.ok());
    storedSale(s.main(), dates::today(), QStringLiteral("100"));
    test::RecordingMessages messages;
    TFormLWSR w;
    w.show();
    auto* number = child<QLineEdit>(&w, "kehuid");
    type(number, QStringLiteral("1"));
    enter(number);
    bool printable = false;
    // The pickup dialog is a modal TFormLWSRbk, so its handling is registered before the click
    // that opens it. The handler runs while the dialog is open.
    test::whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<TFormLWSRbk*>(modal);
        QVERIFY(dialog);
        QCOMPARE(child<QLineEdit>(dialog, "qiankuan")->text(), QStringLiteral("180.00"));
        auto* amount = child<QLineEdit>(dialog, "sk2");
        amount->setFocus();
        QTest::keyClicks(amount, QStringLiteral("180"));
        // Typing the amount ticks "取件结束？".
        QVERIFY(child<QCheckBox>(dialog, "qjf")->isChecked());
        QTest::mouseClick(child(dialog, "saveButton"), Qt::LeftButton);
        // After saving, the dialog allows printing but not a second save. The print flag is copied
        // out because the dialog is rejected right after.
        printable = child(dialog, "printButton")->isEnabled();
        QVERIFY(!child(dialog, "saveButton")->isEnabled());
        dialog->reject();
    });
    QTest::mouseClick(child(&w, "pickupButton"), Qt::LeftButton);
    QVERIFY(printable);
    QVERIFY(messages.texts().isEmpty());
    // The sale window takes the paid amount back from the dialog: sk2 shows 180.00 and owing drops
    // to 0.00.
    QCOMPARE(child<QLineEdit>(&w, "sk2")->text(), QStringLiteral("180.00"));
    QCOMPARE(child<QLineEdit>(w.goods()->figuresPanel(), "qiankuan")->text(),
             QStringLiteral("0.00"));
    // Concatenating qjf and qiankuan gives 1 and 0.00. The result 10.00 shows pickup finished with
    // nothing owed.
    QCOMPARE(s.value(QStringLiteral("select qjf || qiankuan from liuwai")).toString(),
             QStringLiteral("10.00"));
}

// A clerk without the refund right (td 0) gets a single information prompt, and nothing is
// deleted; the confirmation question never appears. Once td is 1 and the question is answered yes,
// the order's liuwai and sk rows are both deleted and the window closes as accepted.
void TestFinanceWindows::cancellingNeedsTheRefundRightBeforeAnyQuestion() {
    test::TempStudio s(demo());
    QVERIFY(s.ok());
    storedSale(s.main(), dates::today(), QStringLiteral("100"));
    // Clerk 07 is inserted with td 0 and made current, so the refusal comes from this row's td
    // value.
    s.exec(
        QStringLiteral("insert into czydmb (czybh, czyxm, dazhe, name, danxiangshouru, td) "
                       "values ('07', 'clerk', '10', '小李', 1, 0)"));
    CurrentOperator = {QStringLiteral("07"), QStringLiteral("10"), QStringLiteral("小李")};
    test::RecordingMessages messages;
    TFormLWSR w;
    w.show();
    auto* number = child<QLineEdit>(&w, "kehuid");
    type(number, QStringLiteral("1"));
    enter(number);
    QTest::mouseClick(child(&w, "cancelButton"), Qt::LeftButton);
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().kind, QStringLiteral("information"));
    QCOMPARE(messages.last(), QStringLiteral("您没有退单权限，请和管理员联系。"));
    QCOMPARE(s.count(QStringLiteral("liuwai")), 1);

    // The window stays open on the same order; only the right changes between the two clicks.
    s.exec(QStringLiteral("update czydmb set td=1 where czybh='07'"));
    messages.clear();
    messages.answer(true);
    QTest::mouseClick(child(&w, "cancelButton"), Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("是否删除该订单？删除后将不能恢复。")});
    QCOMPARE(s.count(QStringLiteral("liuwai")), 0);
    QCOMPARE(s.count(QStringLiteral("sk")), 0);
    QCOMPARE(w.result(), int(QDialog::Accepted));
}

void TestFinanceWindows::arrearsTabExportsItsList() {
    test::TempStudio s(demo());
    QVERIFY(s.ok());
    storedSale(s.main(), dates::today(), QStringLiteral("100"));
    storedSale(s.main(), dates::today(), QStringLiteral("280"));  // settled
    TFormLWSR w;
    w.show();
    // Tab 3 holds the arrears list. Only the sale still owing appears, with 180.00 in column 4.
    w.tabs()->setCurrentIndex(3);
    QTest::mouseClick(child(&w, "arrearsButton"), Qt::LeftButton);
    QCOMPARE(w.arrearsList()->model()->rowCount(), 1);
    QCOMPARE(test::cell(w.arrearsList(), 0, 4), QStringLiteral("180.00"));
    // The order-list tab shows the same list.
    QCOMPARE(w.queryList()->model(), w.arrearsList()->model());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xlsx"));
    // The export puts a title in A1 and data from row 3. A3 holds the order number, C3 the owing
    // as 180 and I3 the pickup state. The absence of A4 means there is exactly one data row.
    QVERIFY(w.exportArrears(path));
    const test::XlsxSheet sheet = test::readXlsx(path);
    QCOMPARE(sheet.cell(QStringLiteral("A1")).value, QStringLiteral("客户欠款表"));
    QCOMPARE(sheet.cell(QStringLiteral("A3")).value, QStringLiteral("LW1"));
    QCOMPARE(sheet.cell(QStringLiteral("C3")).value, QStringLiteral("180"));
    QCOMPARE(sheet.cell(QStringLiteral("I3")).value, QStringLiteral("没取走"));
    QVERIFY(!sheet.cells.contains(QStringLiteral("A4")));

    // Today's pickups.
    w.tabs()->setCurrentIndex(2);
    QTest::mouseClick(child(&w, "todayButton"), Qt::LeftButton);
    QCOMPARE(w.dueCaption()->text(), QStringLiteral("今天取件的客户"));
    // Both sales were stored with today's pickup date, so today lists two and tomorrow none.
    QCOMPARE(w.dueList()->model()->rowCount(), 2);
    QTest::mouseClick(child(&w, "tomorrowButton"), Qt::LeftButton);
    QCOMPARE(w.dueCaption()->text(), QStringLiteral("明天取件的客户"));
    QCOMPARE(w.dueList()->model()->rowCount(), 0);
}

// Stores today's sale with a 100 deposit, two appointment payments of 500 and 900 for branches 1
// and 2, and a 45.00 expense for branch 1. It then reads the report's tabs in order.
void TestFinanceWindows::dailyReportShowsTodaysFigures() {
    test::TempStudio s(demo());
    QVERIFY(s.ok());
    const QString today = dates::todayText();
    storedSale(s.main(), dates::today(), QStringLiteral("100"));
    s.exec(QStringLiteral("insert into sk (kehuid, xiangmu, bukuan, bukuandate, ren, yeji, gsid) "
                          "values ('5', '预约收款', '500', '%1', '王芳', '1', '1'), "
                          "('6', '预约收款', '900', '%1', '赵敏', '1', '2')")
               .arg(today));
    s.exec(QStringLiteral("insert into zhichu (yuanyin, jine, zdate, zhikuanren, gsid) values "
                          "('盒饭', '45.00', '%1', '蒋晓燕', '1')")
               .arg(today));
    TFormRiBaoBiao w;
    w.show();
    QCOMPARE(child<QLabel>(&w, "todayLabel")->text(), QStringLiteral("今天是") + today);
    // Only branch 1 counts on this tab. The 500 payment is the first total and the sale's 100
    // deposit the second, 600.00 together; the 900 of branch 2 is left out.
    QCOMPARE(child<QLineEdit>(&w, "firstTotal")->text(), QStringLiteral("500.00"));
    QCOMPARE(child<QLineEdit>(&w, "secondTotal")->text(), QStringLiteral("100.00"));
    QCOMPARE(child<QLineEdit>(&w, "bothTotal")->text(), QStringLiteral("600.00"));
    w.tabs()->setCurrentIndex(1);
    QCOMPARE(child<QLineEdit>(&w, "incomeTotal")->text(), QStringLiteral("600.00"));
    QCOMPARE(child<QLineEdit>(&w, "expenseTotal")->text(), QStringLiteral("45.00"));
    // Profit is income less expense: 600.00 − 45.00 = 555.00.
    QCOMPARE(child<QLineEdit>(&w, "profit")->text(), QStringLiteral("555.00"));
    QCOMPARE(w.detail()->incomeList()->model()->rowCount(), 2);
    // The calendar is the whole house's: the other branch's 900.00 too.
    w.tabs()->setCurrentIndex(2);
    ListView* grid = w.calendar()->grid();
    const int days = dates::today().daysInMonth();
    // The calendar has one row per day of the month plus a closing total row at index days.
    QCOMPARE(grid->model()->rowCount(), days + 1);
    // Today's row sits at day − 1 and sums both branches: 500 + 900 + 100 = 1500.00. The total
    // row's column 4 holds 1500.00 − 45.00 = 1455.00.
    QCOMPARE(test::cell(grid, dates::today().day() - 1, 1), QStringLiteral("1500.00"));
    QCOMPARE(test::cell(grid, days, 0), QStringLiteral("合  计"));
    QCOMPARE(test::cell(grid, days, 4), QStringLiteral("1455.00"));
    // The last tab closes the window.
    w.tabs()->setCurrentIndex(3);
    QVERIFY(!w.isVisible());
}

void TestFinanceWindows::calendarNeedsItsRight() {
    test::TempStudio s;
    QVERIFY(s.ok());
    // Removing the e6 right from operator 01 makes the calendar tab refuse with one prompt. The
    // calendar is left unrun and empty.
    s.exec(QStringLiteral("update czydmb set e6 = 0 where czybh = '01'"));
    test::RecordingMessages messages;
    TFormRiBaoBiao w;
    w.show();
    w.tabs()->setCurrentIndex(2);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("您没有权限查看财务日历！")});
    QVERIFY(!w.calendar()->hasRun());
    QCOMPARE(w.calendar()->grid()->model()->rowCount(), 0);
}

void TestFinanceWindows::periodReportOpensWhereAsked() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const QDate today = dates::today();
    s.exec(QStringLiteral("insert into sk (kehuid, xiangmu, bukuan, bukuandate, ren, yeji, gsid) "
                          "values ('5', '预约收款', '500', '%1', '王芳', '1', '1')")
               .arg(dates::toText(QDate(today.year(), 1, 1))));
    TFormYueBaoBiao w;
    w.show();
    // Each opening picks its tab: the year summary is tab 0, starting on January 1; detail is tab
    // 1; calendar is tab 2, and opening it also runs the calendar. The payment dated January 1
    // this year shows as the 500.00 first total.
    w.openOn(TFormYueBaoBiao::Opening::YearSummary);
    QCOMPARE(w.tabs()->currentIndex(), 0);
    QCOMPARE(w.summaryFrom()->date(), QDate(today.year(), 1, 1));
    QCOMPARE(child<QLineEdit>(&w, "firstTotal")->text(), QStringLiteral("500.00"));
    w.openOn(TFormYueBaoBiao::Opening::Detail);
    QCOMPARE(w.tabs()->currentIndex(), 1);
    w.openOn(TFormYueBaoBiao::Opening::Calendar);
    QCOMPARE(w.tabs()->currentIndex(), 2);
    QVERIFY(w.calendar()->hasRun());
    // The payment data check is another window's; until it exists its button waits.
    QVERIFY(!child(&w, "checkData")->isEnabled());
}

void TestFinanceWindows::cashExpenseWindow() {
    test::TempStudio s;
    QVERIFY(s.ok());
    test::RecordingMessages messages;
    TFormzhichu w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The date field starts at today.
    QCOMPARE(child<QLineEdit>(&w, "zdate")->text(), dates::todayText());
    type(child<QLineEdit>(&w, "yuanyin"), QStringLiteral("中午买盒饭"));
    // Visiting the amount and leaving it empty makes it 0.00.
    child<QLineEdit>(&w, "jine")->setFocus();
    child<QLineEdit>(&w, "zhikuanren")->setFocus();
    QCOMPARE(child<QLineEdit>(&w, "jine")->text(), QStringLiteral("0.00"));
    // Saving with the amount at 0.00 and no payer is refused with a single prompt.
    QTest::mouseClick(child(&w, "saveButton"), Qt::LeftButton);
    QCOMPARE(messages.last(),
             QStringLiteral("支出原因、支出金额、支款人怎么能空呢？回去重新填写！"));
    // The amount box drops the letter but keeps the minus sign and the decimal point. Saving
    // stores the amount as -12.50 under branch 1.
    type(child<QLineEdit>(&w, "jine"), QStringLiteral("-12.5x"));
    QCOMPARE(child<QLineEdit>(&w, "jine")->text(), QStringLiteral("-12.5"));
    type(child<QLineEdit>(&w, "zhikuanren"), QStringLiteral("蒋晓燕"));
    QTest::mouseClick(child(&w, "saveButton"), Qt::LeftButton);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(s.value(QStringLiteral("select yuanyin || '|' || jine || '|' || zdate || '|' || "
                                    "zhikuanren || '|' || gsid from zhichu"))
                 .toString(),
             QStringLiteral("中午买盒饭|-12.50|%1|蒋晓燕|1").arg(dates::todayText()));
}

void TestFinanceWindows::costItemsAndABookedCost() {
    test::TempStudio s;
    QVERIFY(s.ok());
    test::RecordingMessages messages;
    {
        // The braces close the items window before the cost window opens. Two items are added and
        // the second, 广告费, is deleted, leaving 房租 as item 1.
        TFormGuDingFYSZ items;
        items.show();
        for (const QString& name : {QStringLiteral("房租"), QStringLiteral("广告费")}) {
            type(items.nameBox(), name);
            QTest::mouseClick(child(&items, "addButton"), Qt::LeftButton);
        }
        QCOMPARE(items.list()->model()->rowCount(), 2);
        items.list()->selectRowIndex(1);
        QTest::mouseClick(child(&items, "deleteButton"), Qt::LeftButton);
        QCOMPARE(messages.last(), QStringLiteral("删除成功！"));
        QCOMPARE(items.list()->model()->rowCount(), 1);
    }
    TFormGuDingFeiYong w;
    w.show();
    QCOMPARE(test::cell(w.list(), 0, 0), QStringLiteral("1"));
    QCOMPARE(test::cell(w.list(), 0, 1), QStringLiteral("房租"));
    // bookCost(0) opens the entry for the first item as a child window, with the item name
    // read-only. An empty amount is refused, and 8000 is stored as 8000.00 with today's date in
    // yue.
    w.bookCost(0);
    auto* entry = w.findChild<TFormLuRuXiangMuZhiChu*>();
    QVERIFY(entry);
    QVERIFY(child<QLineEdit>(entry, "xiangmu")->isReadOnly());
    QTest::mouseClick(child(entry, "saveButton"), Qt::LeftButton);
    QCOMPARE(messages.last(), QStringLiteral("金额不能为空，请检查！"));
    type(child<QLineEdit>(entry, "jine"), QStringLiteral("8000"));
    QTest::mouseClick(child(entry, "saveButton"), Qt::LeftButton);
    QCOMPARE(s.value(QStringLiteral("select xiangmu || '|' || jine || '|' || yue from "
                                    "gudingfeiyong"))
                 .toString(),
             QStringLiteral("房租|8000.00|%1").arg(dates::todayText()));
}

void TestFinanceWindows::monthChartsDrawNegativeMonthsApart() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const int year = dates::today().year();
    // Payments for this year: January 500, February 700.5, and March −300 and 100, netting −200.
    // Three months result, but only the two positive ones become pie slices. March is listed apart
    // with −200.00.
    s.exec(QStringLiteral("insert into sk (kehuid, bukuan, bukuandate) values "
                          "('1', '500', '%1-01-05'), ('2', '700.5', '%1-02-05'), "
                          "('3', '-300', '%1-03-05'), ('4', '100', '%1-03-06')")
               .arg(year));
    TFormYueShouRuPX w;
    w.show();
    QCOMPARE(w.months().size(), 3);
    QCOMPARE(w.series()->count(), 2);
    // A slice label gives the month and the amount in two decimals, so 700.5 becomes 700.50.
    QCOMPARE(w.series()->slices().at(1)->label(), QStringLiteral("2月 700.50"));
    QVERIFY(w.apartNote()->isVisible());
    QVERIFY(w.apartNote()->text().contains(QStringLiteral("3月 -200.00")));
    // The data button shows a table and relabels itself. The table's third row holds March's net.
    QTest::mouseClick(child(&w, "dataButton"), Qt::LeftButton);
    QVERIFY(w.dataShown());
    QCOMPARE(child(&w, "dataButton")->text(), QStringLiteral("不显示数据"));
    QCOMPARE(test::cell(w.dataTable(), 2, 1), QStringLiteral("-200.00"));
    // A year without payments: an empty pie and nothing apart.
    w.yearBox()->setCurrentIndex(w.yearBox()->findData(2004));
    // Recounted for the chosen year, which holds none of the inserted payments, the pie is empty
    // and the note is hidden.
    w.count();
    QCOMPARE(w.series()->count(), 0);
    QVERIFY(!w.apartNote()->isVisible());

    // A new expense chart on a studio without expenses has its title and no slices.
    TFormquannianzhichu expenses;
    QCOMPARE(expenses.chart()->title(), QStringLiteral("全年月支出评比"));
    QCOMPARE(expenses.series()->count(), 0);
}

void TestFinanceWindows::chartsPrintAndExportPictures() {
    test::TempStudio s;
    QVERIFY(s.ok());
    s.exec(QStringLiteral("insert into sk (kehuid, bukuan, bukuandate) values ('1', '500', '%1')")
               .arg(dates::todayText()));
    TFormYueShouRuPX w;
    // The window is kept at 400 by 300, so an image of 1200 by 800 shows that the export draws at
    // its own size.
    w.resize(400, 300);
    w.show();
    const QSize shown = w.chartView()->size();
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("chart.png"));
    QVERIFY(w.saveImage(png));
    const QImage image(png);
    QCOMPARE(image.size(), QSize(1200, 800));
    // Not a blank picture.
    QSet<QRgb> colours;
    // Sampling every 20th pixel in both directions and finding more than three colours shows that
    // something was drawn.
    for (int y = 0; y < image.height(); y += 20)
        for (int x = 0; x < image.width(); x += 20) colours.insert(image.pixel(x, y));
    QVERIFY(colours.size() > 3);
    // The picture is drawn at its own size; the window's view is left as it was.
    QCOMPARE(w.chartView()->size(), shown);

    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    // The chart is printed to a high-resolution PDF printer. A file of over 1000 bytes shows that
    // the chart was written.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    w.printTo(&printer);
    QVERIFY(QFileInfo(pdf).size() > 1000);
}

void TestFinanceWindows::packageChartRanksThePackages() {
    test::TempStudio s(demo());
    QVERIFY(s.ok());
    const QString today = dates::todayText();
    // Three bookings are dated today: package 1 twice and package 2 once. After ranking, one bar
    // set holds two packages, the first with 2 bookings, labelled with its count and then its
    // name.
    for (const char* row : {"'1','浪漫经典'", "'1','浪漫经典'", "'2','唯美韩式'"})
        s.exec(QStringLiteral("insert into dingdan (taoxiid, taoxiname, yuyuedate, gsid) values "
                              "(%1, '%2', '1')")
                   .arg(QString::fromUtf8(row), today));
    TFormTaoXiPX w;
    w.show();
    QCOMPARE(w.chart()->title(), QStringLiteral("套系欢迎程度"));
    QCOMPARE(w.series()->count(), 1);
    QBarSet* set = w.series()->barSets().first();
    QCOMPARE(set->count(), 2);
    QCOMPARE(set->at(0), 2.0);
    QCOMPARE(packageBarLabel(w.packages().first()), QStringLiteral("2 浪漫经典"));
    // A from-date of tomorrow leaves all three bookings outside the range, so ranking again yields
    // an empty set.
    w.fromBox()->setDate(dates::today().addDays(1));
    w.rank();
    QCOMPARE(w.series()->barSets().first()->count(), 0);
}

QTEST_MAIN(TestFinanceWindows)
#include "tst_finance_windows.moc"
