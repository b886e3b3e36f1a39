/*
 * Drives the customer query window and the status, address-list, stock-in and low-stock alert
 * windows inside a full main window on the seeded demo studio, with the administrator signed in.
 * Program builds the studio and main window and clears the operator when destroyed; ThreeOrders
 * books three orders on two cards with set arrears, giving the searches known rows. Query windows
 * live on the heap with delete-on-close and are watched through QPointer, so a test can see when a
 * window closes itself; stage windows opened by a jump are found as children of the main window.
 * Message boxes go to RecordingMessages, whose recorded texts the tests compare.
 */
#include "core/access/CurrentOperator.h"
#include "core/catalogue/DemoStudio.h"
#include "core/common/Dates.h"
#include "core/orders/Booking.h"
#include "core/stock/StockIn.h"
#include "core/store/Sql.h"
#include "support/BookedOrder.h"
#include "support/TempStudio.h"
#include "support/XlsxRead.h"
#include "ui/customers/CustomerList.h"
#include "ui/customers/TFormChaXun.h"
#include "ui/customers/TFormTongXin.h"
#include "ui/customers/TFormkehuzhuangtai.h"
#include "ui/orders/TFormPaiZhao.h"
#include "ui/orders/TFormXuanPian.h"
#include "ui/orders/TFormhouqi.h"
#include "ui/orders/TFormqujian2.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"
#include "ui/stock/StockGoodsList.h"
#include "ui/stock/TFormPanDian.h"
#include "ui/stock/TFormkcBaoJing.h"
#include "ui/widgets/ListView.h"
#include "uisupport/ListCells.h"
#include "uisupport/RecordingMessages.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace studio;
using namespace studio::ui;

namespace {

// Setup options whose seed fills the demo studio, so its catalogue and operator rights exist.
store::SetupOptions demo() {
    store::SetupOptions o;
    o.seed = catalogue::seedDemoStudio;
    return o;
}

// The demo studio in a main window, the administrator signed in.
struct Program {
    // Declared before main, so the studio is built first and destroyed after the main window.
    test::TempStudio studio{demo()};
    Tfmmain main;
    bool ready = false;
    Program() {
        // On any failure ready stays false, and every test checks ready before using the program.
        if (!studio.ok() || !main.initialise(studio.folder(), QSize(1024, 768))) return;
        main.show();
        main.prepareHubs();
        // Operator "01" is the czybh whose rights later tests revoke in czydmb.
        CurrentOperator = {QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("管理员")};
        ready = true;
    }
    ~Program() {
        // Closes without the confirmation question, then clears the operator so the next test
        // starts signed out.
        main.closeWithoutConfirmation();
        CurrentOperator = {};
    }
    Navigator* navigator() { return main.navigator(); }
};

// Books an order on the given card for the given groom with a fixed bride name, and returns its
// kehuid.
qint64 book(const QSqlDatabase& db, const QString& card, const QString& groom) {
    orders::BookingForm f;
    f.member = card;
    f.name = groom;
    f.namev = QStringLiteral("刘丽");
    orders::applyBookingDefaults(f, dates::today());
    return test::bookedOrder(db, f);
}

// The finished order 1 and the open order 2 share the card "W-01"; order 3 has its own.
struct ThreeOrders {
    qint64 finished = 0, open = 0, other = 0;
    explicit ThreeOrders(const QSqlDatabase& db) {
        finished = book(db, QStringLiteral("W-01"), QStringLiteral("旧单"));
        // The first order is marked qjend = 1 with 300.00 owed.
        sql::exec(db,
                  QStringLiteral("update dingdan set qjend=1, qiankuan='300.00' where kehuid=:k"),
                  {{QStringLiteral(":k"), finished}});
        open = book(db, QStringLiteral("W-01"), QStringLiteral("新单"));
        other = book(db, QStringLiteral("W-02"), QStringLiteral("别单"));
        // The open order is settled at 0.00 and the other owes 50.00, so the orders with arrears
        // total 300.00 + 50.00 = 350.00.
        sql::exec(db, QStringLiteral("update dingdan set qiankuan='0.00' where kehuid=:k"),
                  {{QStringLiteral(":k"), open}});
        sql::exec(db, QStringLiteral("update dingdan set qiankuan='50.00' where kehuid=:k"),
                  {{QStringLiteral(":k"), other}});
    }
};

TFormChaXun* queryWindow(Program& p) {
    // Parented to the main window with its navigator; delete-on-close makes close destroy it,
    // which turns the test's QPointer null.
    auto* window = new TFormChaXun(p.navigator(), &p.main);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

// Fills the card box and clicks its search button; each test searches only cards ThreeOrders
// booked.
void searchCard(TFormChaXun* window, const QString& card) {
    window->findChild<QLineEdit*>(QStringLiteral("cardBox"))->setText(card);
    window->findChild<QPushButton*>(QStringLiteral("cardSearch"))->click();
}

// Row whose column 1 shows the order's kehuid as text; the arrears test expects -1 when the order
// is not listed.
int rowOfOrder(CustomerList* list, qint64 kehuid) {
    return test::rowWith(list, 1, QString::number(kehuid));
}

// Finds the stage window of type W under parent, returns its order and deletes it; -1 means no
// such window was opened.
template <class W>
qint64 shownOrder(QWidget* parent) {
    W* window = parent->findChild<W*>();
    if (!window) return -1;
    const qint64 k = window->kehuid();
    delete window;  // closing would ask about the order's arrears
    return k;
}

}  // namespace

class TestCustomerWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void jumpOpensTheChosenOrder_data();
    void jumpOpensTheChosenOrder();
    void printAndReviewUseTheActiveTabsRow();
    void arrearsTabListsAndTotals();
    void searchesOfTheQueryWindow();
    void exportNeedsItsRight();
    void statusWindow();
    void addressListOfAnEmptyPeriod();
    void stockInWindow();
    void alertWindowMarksLowStock();
};

// One row for each stage jump; Print and Review are tested separately because they keep the query
// window open.
void TestCustomerWindows::jumpOpensTheChosenOrder_data() {
    QTest::addColumn<int>("jump");
    QTest::newRow("shooting") << int(TFormChaXun::Jump::Shooting);
    QTest::newRow("selection") << int(TFormChaXun::Jump::Selection);
    QTest::newRow("production") << int(TFormChaXun::Jump::Production);
    QTest::newRow("pickup") << int(TFormChaXun::Jump::Pickup);
}

void TestCustomerWindows::jumpOpensTheChosenOrder() {
    QFETCH(int, jump);
    Program p;
    QVERIFY(p.ready);
    test::RecordingMessages messages;
    const ThreeOrders orders(p.studio.main());
    // QPointer becomes null once the window deletes itself after the jump.
    QPointer<TFormChaXun> window = queryWindow(p);
    searchCard(window, QStringLiteral("W-01"));
    CustomerList* list = window->list(TFormChaXun::ByNumberOrName);
    // Card W-01 has the finished order and the open order.
    QCOMPARE(list->model()->rowCount(), 2);
    // The finished order, though the card's open order is another.
    list->selectRowIndex(rowOfOrder(list, orders.finished));
    QVERIFY(window->jump(TFormChaXun::Jump(jump)));
    // Processes events until the window has been deleted, since the close does not finish inside
    // jump.
    QTRY_VERIFY(!window);  // the query window leaves for the stage window
    qint64 shown = -1;
    // Maps the jump to the stage window it should have opened; the default branch covers Pickup.
    switch (TFormChaXun::Jump(jump)) {
        case TFormChaXun::Jump::Shooting:
            shown = shownOrder<TFormPaiZhao>(&p.main);
            break;
        case TFormChaXun::Jump::Selection:
            shown = shownOrder<TFormXuanPian>(&p.main);
            break;
        case TFormChaXun::Jump::Production:
            shown = shownOrder<TFormhouqi>(&p.main);
            break;
        default:
            shown = shownOrder<TFormqujian2>(&p.main);
            break;
    }
    QCOMPARE(shown, orders.finished);
}

void TestCustomerWindows::printAndReviewUseTheActiveTabsRow() {
    Program p;
    QVERIFY(p.ready);
    test::RecordingMessages messages;
    const ThreeOrders orders(p.studio.main());
    // The attached callbacks record the order each window is opened for, so the test checks which
    // order without showing the print or review window.
    QList<qint64> printed, reviewed;
    p.navigator()->attachForOrder(QStringLiteral("TFormyuyuedayinxuanxiang"),
                                  [&](QWidget*, qint64 k) { printed << k; });
    // Review is declared with the right column shenhe, which the end of this test revokes.
    p.navigator()->declare(QStringLiteral("TFormshenhe"), QStringLiteral("shenhe"));
    p.navigator()->attachForOrder(QStringLiteral("TFormshenhe"),
                                  [&](QWidget*, qint64 k) { reviewed << k; });
    QPointer<TFormChaXun> window = queryWindow(p);
    // No search run yet: nothing to jump to.
    QVERIFY(!window->jump(TFormChaXun::Jump::Review));
    QVERIFY(!window->jump(TFormChaXun::Jump::Print));
    searchCard(window, QStringLiteral("W-02"));
    // W-02 has one order, so that order becomes the current one.
    QCOMPARE(window->currentOrder(), orders.other);

    window->tabs()->setCurrentIndex(TFormChaXun::Arrears);
    // The arrears tab lists the finished order (300.00) and the other (50.00); the open order owes
    // 0.00.
    window->queryArrears();
    CustomerList* arrears = window->list(TFormChaXun::Arrears);
    QCOMPARE(arrears->model()->rowCount(), 2);
    arrears->selectRowIndex(rowOfOrder(arrears, orders.finished));
    // Print uses the selected row of the active arrears tab, and activating that row opens the
    // review for the same order.
    QVERIFY(window->jump(TFormChaXun::Jump::Print));
    emit arrears->rowActivated(arrears->currentRowIndex());
    QCOMPARE(printed, QList<qint64>{orders.finished});
    QCOMPARE(reviewed, QList<qint64>{orders.finished});

    // Back on the first tab its own result is still there.
    window->tabs()->setCurrentIndex(TFormChaXun::ByNumberOrName);
    // The first tab still selects the W-02 order from the card search, so printing now records
    // that order.
    QVERIFY(window->jump(TFormChaXun::Jump::Print));
    QCOMPARE(printed.last(), orders.other);
    QVERIFY(window);  // printing and the review keep the query window open
    // Neither printing nor the review showed any message.
    QCOMPARE(messages.texts(), QStringList());

    // Without the review's right the double click is refused.
    sql::exec(p.studio.main(), QStringLiteral("update czydmb set shenhe=0 where czybh='01'"));
    QVERIFY(!window->jump(TFormChaXun::Jump::Review));
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("您没有操作该项目的权限，谢谢合作！")});
    window->close();
}

void TestCustomerWindows::arrearsTabListsAndTotals() {
    Program p;
    QVERIFY(p.ready);
    test::RecordingMessages messages;
    const ThreeOrders orders(p.studio.main());
    // Settled in other spellings; not listed, and adding nothing.
    sql::exec(p.studio.main(),
              QStringLiteral("update dingdan set qiankuan='-0.00' where kehuid=:k"),
              {{QStringLiteral(":k"), orders.open}});
    QPointer<TFormChaXun> window = queryWindow(p);
    window->tabs()->setCurrentIndex(TFormChaXun::Arrears);
    window->findChild<QPushButton*>(QStringLiteral("arrearsQuery"))->click();
    CustomerList* list = window->list(TFormChaXun::Arrears);
    // The finished and other orders are listed, totalling 300.00 + 50.00 = 350.00.
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(rowOfOrder(list, orders.open), -1);
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("arrearsTotal"))->text(),
             QStringLiteral("350.00"));
    // A period before the bookings.
    window->findChild<QDateEdit*>(QStringLiteral("arrearsTo"))->setDate(dates::today().addDays(-1));
    window->queryArrears();
    QCOMPARE(list->model()->rowCount(), 0);
    QCOMPARE(window->arrearsTotal().cents(), 0);
    // Showing the tab again closes its result.
    window->tabs()->setCurrentIndex(TFormChaXun::ByStage);
    QVERIFY(!window->resultB()->isOpen());
    window->close();
}

void TestCustomerWindows::searchesOfTheQueryWindow() {
    Program p;
    QVERIFY(p.ready);
    test::RecordingMessages messages;
    const ThreeOrders orders(p.studio.main());
    QPointer<TFormChaXun> window = queryWindow(p);
    CustomerList* list = window->list(TFormChaXun::ByNumberOrName);
    // With the mobile boxes empty each search only prompts; no query runs, so the result stays
    // closed.
    window->findChild<QPushButton*>(QStringLiteral("brideMobileSearch"))->click();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("请输入女宾手机号，然后在点查询！")});
    window->findChild<QPushButton*>(QStringLiteral("groomMobileSearch"))->click();
    QCOMPARE(messages.last(), QStringLiteral("请输入男宾手机号，然后在点查询！"));
    QVERIFY(!list->orderModel()->result()->isOpen());

    // Groom's name contains, typed with Enter.
    window->findChild<QRadioButton*>(QStringLiteral("groomNameOption"))->setChecked(true);
    auto* nameBox = window->findChild<QLineEdit*>(QStringLiteral("nameBox"));
    // All three grooms booked by ThreeOrders have names containing this text, so all three orders
    // are found.
    nameBox->setText(QStringLiteral("单"));
    QTest::keyClick(nameBox, Qt::Key_Return);
    QCOMPARE(list->model()->rowCount(), 3);
    // An exact number with letters finds nothing.
    window->findChild<QLineEdit*>(QStringLiteral("numberBox"))
        ->setText(QString::number(orders.open) + u'x');
    window->findChild<QPushButton*>(QStringLiteral("numberSearch"))->click();
    QCOMPARE(list->model()->rowCount(), 0);
    // All customers share result A with the first tab.
    window->tabs()->setCurrentIndex(TFormChaXun::AllCustomers);
    window->findChild<QPushButton*>(QStringLiteral("allQuery"))->click();
    // The all-customers tab counts every order in dingdan, and because it shares result A the
    // first tab's list shows the same rows.
    QCOMPARE(window->list(TFormChaXun::AllCustomers)->model()->rowCount(),
             p.studio.count(QStringLiteral("dingdan")));
    QCOMPARE(list->model()->rowCount(), p.studio.count(QStringLiteral("dingdan")));
    // The stage tab: booked today.
    window->tabs()->setCurrentIndex(TFormChaXun::ByStage);
    // Switching to the stage tab closes result A.
    QVERIFY(!window->resultA()->isOpen());
    window->findChild<QPushButton*>(QStringLiteral("stageQuery"))->click();
    // All three orders were booked today.
    QCOMPARE(window->list(TFormChaXun::ByStage)->model()->rowCount(), 3);
    window->close();
}

void TestCustomerWindows::exportNeedsItsRight() {
    Program p;
    QVERIFY(p.ready);
    test::RecordingMessages messages;
    const ThreeOrders orders(p.studio.main());
    QPointer<TFormChaXun> window = queryWindow(p);
    searchCard(window, QStringLiteral("W-01"));
    // Revoking e6 makes the export button refuse with the message compared below.
    sql::exec(p.studio.main(), QStringLiteral("update czydmb set e6=0 where czybh='01'"));
    window->findChild<QPushButton*>(QStringLiteral("exportButton1"))->click();
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("您没有\"倒出数据到EXCEL\"的权限，请与管理员联系！")});
    // Past the right and its questions the list goes to both files, as listed.
    const QString chosen = p.studio.path() + QStringLiteral("/客户.xls");
    // The .xls path chosen leads to a .xlsx file and a .html file with the same base name, both
    // checked below.
    QVERIFY(window->exportListTo(chosen));
    const test::XlsxSheet sheet = test::readXlsx(p.studio.path() + QStringLiteral("/客户.xlsx"));
    // Headers sit in row 2 and data start in row 3; W-01's two orders fill rows 3 and 4, so A5 is
    // empty.
    QCOMPARE(sheet.cell("A2").value, QStringLiteral("序号"));
    QCOMPARE(sheet.cell("B2").value, QStringLiteral("客户编号"));
    QCOMPARE(sheet.cell("B3").value.toLongLong(),
             window->list(TFormChaXun::ByNumberOrName)->orderModel()->orderAt(0)->kehuid);
    QVERIFY(sheet.cell("A5").value.isEmpty());
    QVERIFY(QFile::exists(p.studio.path() + QStringLiteral("/客户.html")));
    window->close();
}

void TestCustomerWindows::statusWindow() {
    Program p;
    QVERIFY(p.ready);
    test::RecordingMessages messages;
    const ThreeOrders orders(p.studio.main());
    // Stack object parented to the main window; it is destroyed at the end of the test, before
    // Program.
    TFormkehuzhuangtai window(&p.main);
    auto* numberBox = window.findChild<QLineEdit*>(QStringLiteral("numberBox"));
    numberBox->setText(QString::number(orders.finished));
    // Neither mode chosen: nothing happens.
    window.findChild<QPushButton*>(QStringLiteral("numberSearch"))->click();
    QVERIFY(!window.result()->isOpen());
    // The exact-number mode is chosen, so Return now runs the search.
    window.findChild<QRadioButton*>(QStringLiteral("numberExactOption"))->setChecked(true);
    QTest::keyClick(numberBox, Qt::Key_Return);
    QCOMPARE(window.list()->model()->rowCount(), 1);
    // 客户编号 … 4取件 (the picked-up mark), 欠款金额.
    QCOMPARE(test::cell(window.list(), 0, 0), QString::number(orders.finished));
    // The finished order is marked picked up in column 8, column 6 is blank and column 9 shows its
    // 300.00 arrears.
    QCOMPARE(test::cell(window.list(), 0, 8), QStringLiteral("√"));
    QCOMPARE(test::cell(window.list(), 0, 6), QString());
    QCOMPARE(test::cell(window.list(), 0, 9), QStringLiteral("300.00"));
}

void TestCustomerWindows::addressListOfAnEmptyPeriod() {
    Program p;
    QVERIFY(p.ready);
    test::RecordingMessages messages;
    const ThreeOrders orders(p.studio.main());
    sql::exec(
        p.studio.main(),
        QStringLiteral("update dingdan set vaddr='北京路1号', addr='上海路2号' where kehuid=:k"),
        {{QStringLiteral(":k"), orders.other}});
    TFormTongXin window(&p.main);
    window.query();
    // Finds the other order's row by the groom name in column 3; the bride's address is expected
    // in column 2 and the groom's in column 4.
    const int row = test::rowWith(window.list(), 3, QStringLiteral("别单"));
    QVERIFY(row >= 0);
    QCOMPARE(test::cell(window.list(), row, 2), QStringLiteral("北京路1号"));
    QCOMPARE(test::cell(window.list(), row, 4), QStringLiteral("上海路2号"));

    // A period in 2001 holds no bookings, so the list is empty.
    window.fromBox()->setDate(QDate(2001, 1, 1));
    window.toBox()->setDate(QDate(2001, 1, 31));
    window.query();
    QCOMPARE(window.list()->model()->rowCount(), 0);
    // Even an empty list exports: the header row is written, and no data cell appears in row 3.
    QVERIFY(window.exportTo(p.studio.path() + QStringLiteral("/addr")));
    const test::XlsxSheet sheet = test::readXlsx(p.studio.path() + QStringLiteral("/addr.xlsx"));
    QCOMPARE(sheet.cell("C2").value, QStringLiteral("女宾通信地址"));
    QVERIFY(!sheet.cells.contains(QStringLiteral("A3")));
}

void TestCustomerWindows::stockInWindow() {
    Program p;
    QVERIFY(p.ready);
    test::RecordingMessages messages;
    const QSqlDatabase db = p.studio.main();
    // A goods category of kind 1 with two goods in stock, 10 and 3.
    sql::exec(db, QStringLiteral("insert into shangpinlb (name, fenlei) values ('测试实物', 1)"));
    sql::exec(db, QStringLiteral("insert into shangpin (spid, spname, splb, sl, bz) values "
                                 "('T1', '水晶框', '测试实物', '10', 1), "
                                 "('T2', '台历', '测试实物', '3', 1)"));
    TFormPanDian window(&p.main);
    StockGoodsList* goods = window.goodsList();
    goods->categoryBox()->setCurrentText(QStringLiteral("测试实物"));
    QCOMPARE(goods->view()->model()->rowCount(), 2);
    // Saving before a goods item is chosen.
    window.quantityBox()->setText(QStringLiteral("5"));
    window.save();
    QCOMPARE(messages.last(), stock::noGoodsChosenMessage());

    // Activating row 0 chooses T1, whose name fills the name box.
    emit goods->view()->rowActivated(0);
    QCOMPARE(window.nameBox()->text(), QStringLiteral("水晶框"));
    // A quantity that is not a whole number is refused, and T1's stock stays at 10.
    window.quantityBox()->setText(QStringLiteral("abc"));
    window.save();
    QCOMPARE(messages.last(), stock::quantityNotWholeMessage());
    QCOMPARE(p.studio.value(QStringLiteral("select sl from shangpin where spid='T1'")).toString(),
             QStringLiteral("10"));

    // Return saves -12 against T1's stock of 10, giving 10 - 12 = -2; the name box is cleared
    // after the save.
    window.quantityBox()->setText(QStringLiteral("-12"));
    QTest::keyClick(window.quantityBox(), Qt::Key_Return);
    QCOMPARE(test::cell(goods->view(), 0, 3), QStringLiteral("-2"));
    QVERIFY(window.nameBox()->text().isEmpty());
    QVERIFY(window.outcomeLine()->text().contains(QStringLiteral("-2")));
}

void TestCustomerWindows::alertWindowMarksLowStock() {
    Program p;
    QVERIFY(p.ready);
    test::RecordingMessages messages;
    const QSqlDatabase db = p.studio.main();
    sql::exec(db, QStringLiteral("insert into shangpinlb (name, fenlei) values ('测试实物', 1)"));
    sql::exec(db, QStringLiteral("insert into shangpin (spid, spname, splb, sl, bz) values "
                                 "('T1', '水晶框', '测试实物', '4', 1), "
                                 "('T2', '台历', '测试实物', '5', 1)"));
    TFormkcBaoJing window(&p.main);
    // Tab 1 holds the threshold setting; the goods list is on tab 0.
    window.tabs()->setCurrentIndex(1);
    window.thresholdBox()->setText(QStringLiteral("5"));
    window.findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
    QCOMPARE(messages.last(), QStringLiteral("保存成功！"));
    // The saved threshold is read back from the database as 5.
    QCOMPARE(stock::lowStockThreshold(db), 5);
    window.tabs()->setCurrentIndex(0);
    StockGoodsList* goods = window.goodsList();
    goods->categoryBox()->setCurrentText(QStringLiteral("测试实物"));
    auto colour = [&](int row) {
        return goods->view()->model()->index(row, 3).data(Qt::ForegroundRole).value<QColor>();
    };
    // T1's stock of 4 is below the threshold of 5 and shows red; T2's stock equals 5 and does not,
    // so only stock strictly below the threshold is marked.
    QCOMPARE(test::cell(goods->view(), 0, 3), QStringLiteral("4"));
    QCOMPARE(colour(0), QColor(Qt::red));
    QVERIFY(colour(1) != QColor(Qt::red));
}

QTEST_MAIN(TestCustomerWindows)
#include "tst_customer_windows.moc"
