/*
 * Drives the stage windows of a studio order (selection, post-production, pickup, the payment
 * windows they open, the overdue list and the post-production query) the way an operator would,
 * against a temporary demo store. Each test builds orders with shotOrder, opens a window, types a
 * card number with enterCard and clicks buttons and grid cells. It then checks both what the
 * window shows and what was written to the store. RecordingMessages collects every message the
 * windows show and supplies the answers to their questions. whenModalOpens fills in windows that
 * open modally and would otherwise block the click that opened them.
 */
#include "core/access/CurrentOperator.h"
#include "core/catalogue/DemoStudio.h"
#include "core/common/Dates.h"
#include "core/orders/Booking.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/orders/OrderFigures.h"
#include "core/orders/Payments.h"
#include "core/orders/ServiceStaff.h"
#include "core/store/Sql.h"
#include "support/BookedOrder.h"
#include "support/TempStudio.h"
#include "ui/orders/PaymentWindow.h"
#include "ui/orders/TFormXuanPian.h"
#include "ui/orders/TFormYuQiWeiQuJian.h"
#include "ui/orders/TFormhouqi.h"
#include "ui/orders/TFormhouqichaxun.h"
#include "ui/orders/TFormqujian2.h"
#include "ui/widgets/FlowPanel.h"
#include "ui/widgets/GoodsLineEditor.h"
#include "ui/widgets/ListView.h"
#include "uisupport/ListCells.h"
#include "uisupport/ModalDriver.h"
#include "uisupport/RecordingMessages.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace studio;
using namespace studio::ui;

namespace {

// Card number of the main order; every window finds its order from a typed card number.
const QString kCard = QStringLiteral("W-01");

// Store setup that seeds the demo catalogue; the package and catalogue codes the tests use ("1",
// "201", "204") are expected to exist in that seeded data.
store::SetupOptions demo() {
    store::SetupOptions o;
    o.seed = catalogue::seedDemoStudio;
    return o;
}

// Booked on package 1 (浪漫经典, 1999.00) with 500.00 deposit, shot and paid 500.00 at
// shooting, as the booking and shooting windows leave an order.
qint64 shotOrder(const QSqlDatabase& db, const QString& card) {
    // The package's goods lines are filled before booking and passed to test::bookedOrder, so the
    // booked order carries them. The arrears worked out later are 1999.00 - 500.00 deposit -
    // 500.00 at shooting = 999.00.
    const QDate today = dates::today();
    orders::GoodsLines lines(db, orders::GoodsVariant::booking());
    lines.fillFromPackage(QStringLiteral("1"), today);
    orders::BookingForm f;
    f.member = card;
    f.name = QStringLiteral("张伟");
    f.namev = QStringLiteral("刘丽");
    f.taoxiid = QStringLiteral("1");
    f.taoxiname = QStringLiteral("浪漫经典");
    f.jiage = QStringLiteral("1999");
    f.zengsongzhangshu = QStringLiteral("20");
    f.bumen = QStringLiteral("1");
    f.fuzeren = QStringLiteral("王芳");
    f.dingjin = QStringLiteral("500");
    // Called after the typed fields are set, with today as the reference date.
    orders::applyBookingDefaults(f, today);
    const qint64 k = test::bookedOrder(db, f, &lines);
    // Records the 500.00 shooting payment taken by 王芳 today; the trailing "1" is passed as it
    // stands.
    orders::takeShootingPayment(
        db, k, {QStringLiteral("王芳"), dates::toText(today), QStringLiteral("500")},
        QStringLiteral("1"));
    // Shooting staff: 120 photos, shoot and selection dates today, and role code "003" in
    // sheyingshi.
    orders::ShootStaffInput staff;
    staff.photoCount = QStringLiteral("120");
    staff.shootDate = dates::toText(today);
    staff.selectionDate = dates::toText(today);
    staff.roles.sheyingshi = QStringLiteral("003");
    orders::saveShootStaff(db, k, staff);
    // Runs last, after both payments, so the stored qiankuan already accounts for the deposit and
    // the shooting payment.
    orders::storeArrears(db, k);
    return k;
}

// Finds a descendant of the given type by object name, QPushButton by default. It returns null
// when none matches, so callers that dereference the result at once depend on the name being
// right.
template <typename T = QPushButton>
T* child(const QWidget* window, const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
}

// Clicks the centre of the cell's visual rectangle on the viewport, so the click goes through the
// view's own mouse handling (tick toggles, editors, refusals) instead of setting the item's state
// directly.
void clickCell(QTableWidget* grid, int row, int column) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, column)).center());
}

// Return triggers the lookup, and processEvents lets the work it queues run before the caller
// checks the window. The window argument is not used.
void enterCard(QWidget* window, QLineEdit* field, const QString& card) {
    field->clear();
    QTest::keyClicks(field, card);
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    Q_UNUSED(window);
}

// QVERIFY2 fails the test and returns from this helper when the text is missing. Emitting
// activated is needed because setCurrentIndex alone emits only currentIndexChanged, and a window
// listening for the user's choice would not react.
void choose(QComboBox* list, const QString& text) {
    const int i = list->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    list->setCurrentIndex(i);
    emit list->activated(i);
}

}  // namespace

// QtTest runs each private slot as a test case; init runs before each one.
class TestStageWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Resets the logged-in operator before every test, so a window never sees an operator left
    // over from an earlier case.
    void init() {
        CurrentOperator = {QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("管理员")};
    }

    void anOrderThroughSelectionPostProductionAndPickup();
    void selectionRefusesWhatNeedsSavedGoods();
    void paymentWindowTakesTheKeysAndKeepsItsAmount();
    void postProductionBeforeACard();
    void aReusedSelectionWindowStartsAfresh();
    void postProductionTicksAndLeaving();
    // Supplies the rows of arrears text and expected asking for the test of the same name.
    void pickupLeavesWithoutAskingWhenSettled_data();
    void pickupLeavesWithoutAskingWhenSettled();
    void pickupRefusals();
    void overdueListAndUnfinishedExport();
};

void TestStageWindows::anOrderThroughSelectionPostProductionAndPickup() {
    test::TempStudio s(demo());
    QVERIFY2(s.ok(), qPrintable(s.error()));
    // One shot order on kCard; k is its kehuid, which each window must load.
    const qint64 k = shotOrder(s.main(), kCard);
    // Collects each message and question the windows show, with its title and text, and holds the
    // answer to give the next question.
    test::RecordingMessages messages;

    // Selection: a 24寸放大照 added and saved, then the selection payment.
    TFormXuanPian selection;
    selection.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selection));
    enterCard(&selection, selection.cardField(), kCard);
    QCOMPARE(selection.kehuid(), k);
    QCOMPARE(selection.field(QStringLiteral("namev"))->text(), QStringLiteral("刘丽"));
    // No supplement payments yet, so the supplement total is zero.
    QCOMPARE(selection.field(QStringLiteral("bukuanTotal"))->text(), QStringLiteral("0.00"));
    GoodsLineEditor* goods = selection.goodsEditor();
    // 999.00 = 1999.00 package price - 500.00 deposit - 500.00 shooting payment.
    QCOMPARE(goods->arrearsText(), QStringLiteral("999.00"));
    // Saving stays disabled until the goods change.
    QVERIFY(!child(&selection, "saveGoodsButton")->isEnabled());
    // Adds catalogue item 201 as a consumption line. Its staff is set on row 0 because saving
    // refuses an added line with no service person, as the next test shows.
    goods->editLines().addFromCatalogue(QStringLiteral("201"), orders::AddTarget::Consumption,
                                        dates::today());
    goods->editLines().commitStaff(0, QStringLiteral("王芳"));
    // The lines were edited through editLines rather than the grid, so refresh is what lets the
    // editor and the save button see the change.
    goods->refresh();
    QVERIFY(child(&selection, "saveGoodsButton")->isEnabled());
    child(&selection, "saveGoodsButton")->click();
    QCOMPARE(messages.last(), QStringLiteral("保存成功！"));
    QVERIFY(!child(&selection, "saveGoodsButton")->isEnabled());
    // The saved line raises the stored arrears from 999.00 to 1279.00, i.e. by 280.00.
    QCOMPARE(s.value(QStringLiteral("select qiankuan from dingdan")).toString(),
             QStringLiteral("1279.00"));
    QCOMPARE(s.count(QStringLiteral("txzengjia3"), QStringLiteral("zspid3='201' and ren='王芳'")),
             1);

    child(&selection, "selectionPaymentButton")->click();
    // openPayment returns the payment window the button opened, or null when there is none.
    PaymentWindow* payment = selection.openPayment();
    QVERIFY(payment);
    QCOMPARE(payment->parentWidget(), &selection);  // it gets input beside a modal selection window
    child<QLineEdit>(payment, "payment")->setText(QStringLiteral("300"));
    child<QLineEdit>(payment, "xuanpianzhangshu")->setText(QStringLiteral("25"));
    child<QLineEdit>(payment, "xuanpiandazhe")->setText(QStringLiteral("0"));
    child<QLineEdit>(payment, "qujiandate")->setText(dates::toText(dates::today()));
    child<QComboBox>(payment, "employee")->setCurrentIndex(0);
    // Saving asks about a receipt; the answer is set before the click that triggers the question.
    messages.answer(false);  // no receipt
    child(payment, "saveButton")->click();
    QCOMPARE(payment->result(), int(QDialog::Accepted));
    // Back in the selection window: the stored arrears follow the payment.
    QCOMPARE(selection.field(QStringLiteral("xpsk"))->text(), QStringLiteral("300.00"));
    // 979.00 = 1279.00 - the 300.00 just paid.
    QCOMPARE(goods->arrearsText(), QStringLiteral("979.00"));
    // xpend becomes 1 once the selection payment is saved.
    QCOMPARE(s.value(QStringLiteral("select qiankuan || ',' || xpend from dingdan")).toString(),
             QStringLiteral("979.00,1"));
    QVERIFY(child(&selection, "goodsSupplementButton")->isEnabled());
    selection.close();
    QVERIFY(!selection.isVisible());

    // Post-production ticks every line; one gets its person.
    TFormhouqi production;
    production.show();
    QVERIFY(QTest::qWaitForWindowExposed(&production));
    enterCard(&production, production.cardField(), kCard);
    QCOMPARE(production.kehuid(), k);
    // Ticks the finished column of every row in both grids.
    for (QTableWidget* grid : {production.packageGrid(), production.addedGrid()})
        for (int row = 0; row < grid->rowCount(); ++row)
            clickCell(grid, row, TFormhouqi::FinishedCol);
    QTableWidget* added = production.addedGrid();
    clickCell(added, 0, TFormhouqi::PersonCol);  // one click opens the list of names
    auto* person = added->findChild<QComboBox*>(QStringLiteral("personList"));
    QVERIFY(person);
    QVERIFY(person->view()->isVisible());
    // Picking a person fills the date cell with today, which the next check confirms.
    choose(person, QStringLiteral("郑浩"));
    QCOMPARE(added->item(0, TFormhouqi::DateCol)->text(), dates::todayText());
    child(&production, "saveButton")->click();
    QCOMPARE(messages.last(), QStringLiteral("保存成功！"));
    QCOMPARE(
        s.count(QStringLiteral("txzengjia1"), QStringLiteral("houqi=1")) +
            s.count(QStringLiteral("txzengjia3"), QStringLiteral("houqi=1 and houqiren='郑浩'")),
        7);
    production.close();

    // Pickup collects every line, closes the order and takes what is owed.
    TFormqujian2 pickup;
    pickup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pickup));
    enterCard(&pickup, pickup.cardField(), kCard);
    QCOMPARE(pickup.kehuid(), k);
    // The arrears left after selection carry over to pickup.
    QCOMPARE(pickup.arrearsField()->text(), QStringLiteral("979.00"));
    for (QTableWidget* grid : {pickup.packageGrid(), pickup.addedGrid()})
        for (int row = 0; row < grid->rowCount(); ++row)
            clickCell(grid, row, TFormqujian2::CollectedCol);
    // A pickup clerk is required; saving without one is refused (see pickupRefusals).
    choose(pickup.pickupClerk(), QStringLiteral("李婷"));
    child(&pickup, "saveButton")->click();
    QCOMPARE(messages.last(), QStringLiteral("保存成功,别忘记做满意度调查！"));
    // Concatenates qjend and the clerk, so "1李婷" means the order is closed and 李婷 is recorded.
    QCOMPARE(s.value(QStringLiteral("select qjend || qujianfuzeren from dingdan")).toString(),
             QStringLiteral("1李婷"));

    // Registered before the exit click, because the supplement window opens modally and the click
    // does not return until it closes. The callback polls for the modal window, pays the full
    // 979.00 and declines the receipt.
    test::whenModalOpens([&messages](QWidget* modal) {
        QCOMPARE(modal->objectName(), QStringLiteral("TFormQuJianBK"));
        QCOMPARE(child<QLineEdit>(modal, "qiankuan")->text(), QStringLiteral("979.00"));
        child<QLineEdit>(modal, "amount")->setText(QStringLiteral("979"));
        child<QComboBox>(modal, "employee")->setCurrentIndex(0);
        messages.answer(false);  // no receipt
        child(modal, "saveButton")->click();
    });
    // The couple has rated the staff, so leaving asks only about the arrears.
    s.exec(QStringLiteral("insert into manyidu (kehuid) values ('%1')").arg(k));
    messages.clear();
    child(&pickup, "exitButton")->click();  // "该客户没有结清欠款，是否现在补交？" answered yes
    // Only the first message is checked; messages from the supplement window follow it.
    QCOMPARE(messages.shown().first().text, QStringLiteral("该客户没有结清欠款，是否现在补交？"));
    // Answering yes keeps the pickup window open with the arrears now zero. The second exit below
    // then closes it without any question.
    QVERIFY(pickup.isVisible());
    QCOMPARE(pickup.arrearsField()->text(), QStringLiteral("0.00"));
    QCOMPARE(s.value(QStringLiteral("select qiankuan from dingdan")).toString(),
             QStringLiteral("0.00"));
    messages.clear();
    child(&pickup, "exitButton")->click();
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(!pickup.isVisible());
    // One sk row per payment in the order taken: deposit, shooting, selection and pickup
    // supplement, each shown as xiangmu followed by yeji.
    QCOMPARE(
        s.value(QStringLiteral("select group_concat(xiangmu || yeji, ',') from sk")).toString(),
        QStringLiteral("预约收款1,套系补款1,选片收款2,取件补款2"));

    // The finished order is gone from the workflow windows.
    TFormXuanPian again;
    // The window is never shown; the lookup works anyway, and with qjend=1 the card loads nothing.
    enterCard(&again, again.cardField(), kCard);
    QCOMPARE(again.kehuid(), 0);
    QCOMPARE(messages.last(),
             QStringLiteral("没有该卡号的客户或者该卡号的客户已经完成了整个流程！"));
}

void TestStageWindows::selectionRefusesWhatNeedsSavedGoods() {
    test::TempStudio s(demo());
    QVERIFY2(s.ok(), qPrintable(s.error()));
    shotOrder(s.main(), kCard);
    test::RecordingMessages messages;
    TFormXuanPian selection;
    selection.show();
    enterCard(&selection, selection.cardField(), kCard);
    GoodsLineEditor* goods = selection.goodsEditor();
    // Item 204 is added with no service person, so the goods are both changed and not valid to
    // save.
    goods->editLines().addFromCatalogue(QStringLiteral("204"), orders::AddTarget::Consumption,
                                        dates::today());
    goods->refresh();
    // Each payment-related button and the exact refusal it gives while goods are unsaved;
    // consumptionButton's wording differs from the other two.
    const struct {
        const char* button;
        QString refusal;
    } refused[] = {{"selectionPaymentButton", QStringLiteral("商品已经改变，请在操作前保存商品！")},
                   {"consumptionButton", QStringLiteral("商品已经改变，请先保存商品！")},
                   {"voucherButton", QStringLiteral("商品已经改变，请在操作前保存商品！")}};
    for (const auto& r : refused) {
        messages.clear();
        child(&selection, r.button)->click();
        // Exactly one message per click, and no payment window is opened.
        QCOMPARE(messages.texts(), QStringList{r.refusal});
        QVERIFY(!selection.openPayment());
    }
    // An added line without its employee is not saved.
    messages.clear();
    child(&selection, "saveGoodsButton")->click();
    QCOMPARE(messages.last(), QStringLiteral("增加商品里的服务人员、数量、价格不能为空！"));
    // The refused save writes no added line.
    QCOMPARE(s.count(QStringLiteral("txzengjia3")), 0);
    // Raw photos never imported: the picture viewer does not open.
    messages.clear();
    // The demo order has no imported raw photos, so starting the selection is refused.
    child(&selection, "startChoosingButton")->click();
    QCOMPARE(messages.last(),
             QStringLiteral("没有为该客户倒入毛片，请先到［拍照］流程为该客户倒入毛片！"));
    // Leaving with unsaved goods asks; 确定 keeps the window.
    messages.clear();
    // Answering yes ("go back and save") keeps the window; answering no closes it with the goods
    // unsaved.
    messages.answer(true);
    selection.reject();
    QCOMPARE(messages.last(), QStringLiteral("商品里的数据已经改变,想返回保存吗?"));
    QVERIFY(selection.isVisible());
    messages.answer(false);
    selection.reject();
    QVERIFY(!selection.isVisible());
}

// A payment window opened from a stage window has the keyboard at once (typing
// goes into its amount, not into the card box behind it), and a typed amount is
// never thrown away unasked: 退出 and another card are refused while it is open, and
// its own Esc asks.
void TestStageWindows::paymentWindowTakesTheKeysAndKeepsItsAmount() {
    test::TempStudio s(demo());
    QVERIFY2(s.ok(), qPrintable(s.error()));
    shotOrder(s.main(), kCard);
    // A second order is needed so there is another card to try while the payment window is open.
    shotOrder(s.main(), QStringLiteral("W-02"));
    test::RecordingMessages messages;
    TFormXuanPian selection;
    selection.show();
    // Waits for activation, not just exposure, because the focus checks below need an active
    // application window.
    QVERIFY(QTest::qWaitForWindowActive(&selection));
    enterCard(&selection, selection.cardField(), kCard);
    child(&selection, "selectionPaymentButton")->click();
    PaymentWindow* payment = selection.openPayment();
    QVERIFY(payment);
    // The window activates itself once it is on the screen.
    QTRY_COMPARE(QApplication::focusWidget(), payment->amountBox());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("300"));
    QCOMPARE(child<QLineEdit>(payment, "payment")->text(), QStringLiteral("300"));
    // The typed digits did not reach the card box behind the payment window.
    QCOMPARE(selection.cardField()->text(), kCard);

    // The same refusal is expected for leaving and for entering another card.
    const QString stillOpen = QStringLiteral("收款窗口还没有关闭，请先保存或关闭收款窗口！");
    messages.clear();
    child(&selection, "exitButton")->click();
    QCOMPARE(messages.texts(), QStringList{stillOpen});
    QVERIFY(selection.isVisible());
    // The operator goes back to the selection window for the next card.
    selection.activateWindow();
    QTRY_VERIFY(selection.isActiveWindow());
    messages.clear();
    enterCard(&selection, selection.cardField(), QStringLiteral("W-02"));
    QCOMPARE(messages.texts(), QStringList{stillOpen});
    QVERIFY(payment->isVisible());
    QCOMPARE(child<QLineEdit>(payment, "payment")->text(),
             QStringLiteral("300.00"));  // kept, as an amount

    // Esc in the payment window: "确定" goes back to it, "忽略" lets the amount go.
    const QPointer<PaymentWindow> alive(payment);
    messages.clear();
    messages.answer(true);
    QTest::keyClick(payment->amountBox(), Qt::Key_Escape);
    QCOMPARE(messages.last(), QStringLiteral("收款金额还没有保存，想返回保存吗?"));
    QVERIFY(payment->isVisible());
    messages.answer(false);
    QTest::keyClick(payment->amountBox(), Qt::Key_Escape);
    QVERIFY(!alive || !alive->isVisible());
    // Letting the amount go writes no selection payment.
    QCOMPARE(s.count(QStringLiteral("sk"), QStringLiteral("xiangmu='选片收款'")), 0);
    selection.close();
}

// Before a card is entered the post-production window reads as the other stage
// windows: the card row at the top, a hint where the order will be, nothing of the
// window behind showing through.
void TestStageWindows::postProductionBeforeACard() {
    test::TempStudio s(demo());
    QVERIFY2(s.ok(), qPrintable(s.error()));
    TFormhouqi window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QLineEdit* card = window.cardField();
    // The card row sits in the top 40 pixels of the window.
    QVERIFY(card->mapTo(&window, QPoint(0, 0)).y() < 40);
    auto* hint = window.findChild<QLabel*>(QStringLiteral("startHint"));
    QVERIFY(hint);
    QVERIFY(hint->isVisible());
    // The order is created after the window is shown; the lookup on Return reads the store at that
    // moment.
    shotOrder(s.main(), kCard);
    test::RecordingMessages messages;
    enterCard(&window, card, kCard);
    QVERIFY(window.packageGrid()->isVisible());
    QVERIFY(!hint->isVisible());
}

void TestStageWindows::aReusedSelectionWindowStartsAfresh() {
    test::TempStudio s(demo());
    QVERIFY2(s.ok(), qPrintable(s.error()));
    // Three cards: R-1 and R-2 for the reuse, R-3 for the duplicate case.
    const qint64 first = shotOrder(s.main(), QStringLiteral("R-1"));
    const qint64 second = shotOrder(s.main(), QStringLiteral("R-2"));
    shotOrder(s.main(), QStringLiteral("R-3"));
    // A second open order of one card comes only from data older than the store's rule.
    s.exec(QStringLiteral("DROP INDEX ux_dingdan_open_card"));
    s.exec(QStringLiteral("insert into dingdan (member, name, qjend) values ('R-3', '重复', 0)"));
    test::RecordingMessages messages;
    QWidget caller;
    // Creates the selection window under the caller and loads the card's order.
    TFormXuanPian* window = TFormXuanPian::openForCard(&caller, QStringLiteral("R-1"));
    QCOMPARE(window->kehuid(), first);
    QCOMPARE(window->parentWidget(), &caller);
    // Switches to the flow panel, which loads the same order.
    window->toggleFlow();
    QCOMPARE(window->flowPanel()->kehuid(), first);
    window->goodsEditor()->editLines().addFromCatalogue(
        QStringLiteral("204"), orders::AddTarget::Consumption, dates::today());
    window->goodsEditor()->refresh();

    // Another caller's card: the unsaved goods are asked about, then the window is
    // the same one, with nothing of the first order left.
    messages.answer(false);
    // With answer false the unsaved goods are dropped, and the existing window is returned for
    // R-2.
    QCOMPARE(TFormXuanPian::openForCard(&caller, QStringLiteral("R-2")), window);
    QCOMPARE(messages.last(), QStringLiteral("商品里的数据已经改变,想返回保存吗?"));
    QCOMPARE(window->kehuid(), second);
    QVERIFY(!window->goodsChanged());
    QVERIFY(!child(window, "saveGoodsButton")->isEnabled());
    QCOMPARE(window->goodsEditor()->lines().dataRows(orders::GoodsGrid::Added), 0);
    // The view is back on the goods editor, not the flow panel left from R-1.
    QVERIFY(window->findChild<QStackedWidget*>()->currentWidget() == window->goodsEditor());
    QCOMPARE(window->cardField()->text(), QStringLiteral("R-2"));

    // Two open orders on a card: nothing is loaded.
    messages.clear();
    TFormXuanPian::openForCard(&caller, QStringLiteral("R-3"));
    // With two open orders the window shows an error, clears the card and hides the order area.
    QCOMPARE(messages.shown().last().title, QStringLiteral("错误：记录不唯一"));
    QCOMPARE(window->kehuid(), 0);
    QVERIFY(window->cardField()->text().isEmpty());
    QVERIFY(!child<QWidget>(window, "orderArea")->isVisible());
    window->close();
    // Runs pending deferred deletions so a window that scheduled its own deletion on close is gone
    // before instance() is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!TFormXuanPian::instance());
}

void TestStageWindows::postProductionTicksAndLeaving() {
    test::TempStudio s(demo());
    QVERIFY2(s.ok(), qPrintable(s.error()));
    const qint64 k = shotOrder(s.main(), kCard);
    // Line 1 finished and collected; line 2 finished with a person; line 3 not
    // finished but with a date typed earlier.
    s.exec(
        QStringLiteral("update txzengjia1 set houqi=1, houqidate='2026-01-05', qjf=1 where "
                       "id=(select min(id) from txzengjia1)"));
    s.exec(
        QStringLiteral("update txzengjia1 set houqi=1, houqidate='2026-01-06', houqiren='冯雪' "
                       "where id=(select min(id)+1 from txzengjia1)"));
    s.exec(
        QStringLiteral("update txzengjia1 set houqidate='2026-01-07' where id=(select min(id)+2 "
                       "from txzengjia1)"));
    test::RecordingMessages messages;
    TFormhouqi window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    enterCard(&window, window.cardField(), kCard);
    QCOMPARE(window.kehuid(), k);
    QTableWidget* grid = window.packageGrid();

    // Row 0 is already collected (qjf=1), so unticking is refused, the tick stays and nothing
    // counts as changed.
    clickCell(grid, 0, TFormhouqi::FinishedCol);
    QCOMPARE(messages.last(), QStringLiteral("该商品已经被客户取走，不能取消“已完成”！"));
    QCOMPARE(grid->item(0, TFormhouqi::FinishedCol)->checkState(), Qt::Checked);
    QVERIFY(!window.changed());

    clickCell(grid, 1, TFormhouqi::FinishedCol);  // unticked: date and person go
    QCOMPARE(grid->item(1, TFormhouqi::DateCol)->text(), QString());
    QCOMPARE(grid->item(1, TFormhouqi::PersonCol)->text(), QString());
    // Ticking row 2 keeps the date typed earlier (2026-01-07) rather than replacing it with today.
    clickCell(grid, 2, TFormhouqi::FinishedCol);
    QCOMPARE(grid->item(2, TFormhouqi::DateCol)->text(), QStringLiteral("2026-01-07"));
    // Clicking the date cell of an unfinished row fills in today.
    clickCell(grid, 3, TFormhouqi::DateCol);
    QCOMPARE(grid->item(3, TFormhouqi::DateCol)->text(), dates::todayText());
    QVERIFY(window.changed());

    // Leaving with unsaved ticks asks; 忽略 leaves and nothing is written.
    messages.clear();
    messages.answer(true);
    window.reject();
    QVERIFY(window.isVisible());
    messages.answer(false);
    window.reject();
    QVERIFY(!window.isVisible());
    QCOMPARE(messages.last(), QStringLiteral("后期制作的数据已经改变,想返回保存吗?"));
    QCOMPARE(s.count(QStringLiteral("txzengjia1"), QStringLiteral("houqi=1")), 2);
    QCOMPARE(s.count(QStringLiteral("txzengjia1"), QStringLiteral("houqiren='冯雪'")), 1);

    // A finished order is refused by card.
    s.exec(QStringLiteral("update dingdan set qjend=1"));
    TFormhouqi closed;
    enterCard(&closed, closed.cardField(), kCard);
    QCOMPARE(messages.shown().last().title, QStringLiteral("错误"));
    QCOMPARE(messages.last(), QStringLiteral("没有该卡号的客户或者该卡号的客户已经取件完成了！"));
    QCOMPARE(closed.kehuid(), 0);
}

void TestStageWindows::pickupLeavesWithoutAskingWhenSettled_data() {
    QTest::addColumn<QString>("arrears");
    QTest::addColumn<bool>("asks");
    // Zero in any spelling and a negative balance count as settled; only a positive amount owed
    // makes leaving ask.
    QTest::newRow("settled") << "0.00" << false;
    QTest::newRow("plain zero") << "0" << false;
    QTest::newRow("negative zero") << "-0.00" << false;
    QTest::newRow("overpaid") << "-50.00" << false;
    QTest::newRow("owed") << "120.00" << true;
}

void TestStageWindows::pickupLeavesWithoutAskingWhenSettled() {
    QFETCH(QString, arrears);
    QFETCH(bool, asks);
    test::TempStudio s(demo());
    QVERIFY2(s.ok(), qPrintable(s.error()));
    shotOrder(s.main(), kCard);
    // Bound as a parameter so the exact text, e.g. "-0.00", is stored, and the window shows it
    // unchanged.
    sql::exec(s.main(), QStringLiteral("update dingdan set qiankuan=:q"),
              {{QStringLiteral(":q"), arrears}});
    test::RecordingMessages messages;
    // Any question is answered no, which lets the window close.
    messages.setDefaultAnswer(false);  // asked: not now, the window closes
    TFormqujian2 window;
    window.show();
    enterCard(&window, window.cardField(), kCard);
    QCOMPARE(window.arrearsField()->text(), arrears);
    window.reject();
    QCOMPARE(messages.texts().contains(QStringLiteral("该客户没有结清欠款，是否现在补交？")), asks);
    QVERIFY(!window.isVisible());
}

void TestStageWindows::pickupRefusals() {
    test::TempStudio s(demo());
    QVERIFY2(s.ok(), qPrintable(s.error()));
    const qint64 k = shotOrder(s.main(), kCard);
    // Only the first package line is finished, so it is the only one that can be collected.
    s.exec(
        QStringLiteral("update txzengjia1 set houqi=1 where id=(select min(id) from txzengjia1)"));
    test::RecordingMessages messages;
    TFormqujian2 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    enterCard(&window, window.cardField(), kCard);
    QTableWidget* grid = window.packageGrid();

    // Row 1 is not finished, so collecting it is refused and the tick is cleared.
    clickCell(grid, 1, TFormqujian2::CollectedCol);
    QCOMPARE(messages.last(), QStringLiteral("只有制作完成了的件才能取走！"));
    QCOMPARE(grid->item(1, TFormqujian2::CollectedCol)->checkState(), Qt::Unchecked);
    clickCell(grid, 0, TFormqujian2::CollectedCol);
    QCOMPARE(grid->item(0, TFormqujian2::CollectedCol)->checkState(), Qt::Checked);
    QCOMPARE(grid->item(0, TFormqujian2::DateCol)->text(), dates::todayText());

    // Saving without a clerk is refused and writes nothing.
    child(&window, "saveButton")->click();
    QCOMPARE(messages.last(), QStringLiteral("取件门市不能为空！"));
    QCOMPARE(s.count(QStringLiteral("txzengjia1"), QStringLiteral("qjf=1")), 0);
    choose(window.pickupClerk(), QStringLiteral("李婷"));
    child(&window, "saveButton")->click();
    QCOMPARE(messages.last(), QStringLiteral("保存成功,别忘记做满意度调查！"));
    // After saving, the save button is disabled until something changes again.
    QVERIFY(!child(&window, "saveButton")->isEnabled());
    // One line collected of six: the order stays open and can be found again.
    QCOMPARE(s.count(QStringLiteral("txzengjia1"), QStringLiteral("qjf=1")), 1);
    // One of six lines collected leaves the order open (qjend 0).
    QCOMPARE(s.value(QStringLiteral("select qjend from dingdan")).toInt(), 0);
    QVERIFY(child(&window, "surveyButton")->isEnabled());

    // The remark goes through the status panel; the stage marks show where the order is.
    child(&window, "statusButton")->click();
    QVERIFY(child<QWidget>(&window, "statusPanel")->isVisible());
    QVERIFY(!child<QCheckBox>(&window, "qjend")->isChecked());
    child<QPlainTextEdit>(&window, "liuchengbeizhu")->setPlainText(QStringLiteral("周六来取相框"));
    // Saving the remark closes the panel and writes liuchengbeizhu for this kehuid.
    child(&window, "saveRemark")->click();
    QVERIFY(!child<QWidget>(&window, "statusPanel")->isVisible());
    QCOMPARE(s.value(QStringLiteral("select liuchengbeizhu from dingdan where kehuid=%1").arg(k))
                 .toString(),
             QStringLiteral("周六来取相框"));
}

void TestStageWindows::overdueListAndUnfinishedExport() {
    test::TempStudio s(demo());
    QVERIFY2(s.ok(), qPrintable(s.error()));
    const qint64 due = shotOrder(s.main(), QStringLiteral("D-1"));
    const qint64 later = shotOrder(s.main(), QStringLiteral("D-2"));
    // D-1 gets pickup date 2026-03-01 and xpend 1; D-2 gets 2026-03-02 with xpend unchanged. The
    // two orders differ in both respects, so the test does not isolate which one decides the
    // listing.
    s.exec(QStringLiteral("update dingdan set qujiandate='2026-03-01', xpend=1 where kehuid=%1")
               .arg(due));
    s.exec(QStringLiteral("update dingdan set qujiandate='2026-03-02' where kehuid=%1").arg(later));
    test::RecordingMessages messages;
    // The date argument is the reference day the window lists against; only D-1 is expected.
    TFormYuQiWeiQuJian overdue(nullptr, QDate(2026, 3, 1));
    QCOMPARE(overdue.list()->model()->rowCount(), 1);
    QCOMPARE(test::cell(overdue.list(), 0, 0), QStringLiteral("D-1"));
    QCOMPARE(test::cell(overdue.list(), 0, 3), QStringLiteral("2026-03-01"));

    TFormhouqichaxun query;
    QCOMPARE(query.packageList()->model()->rowCount(), 0);  // empty until 查询
    child(&query, "queryButton")->click();
    // Six package rows, the first belonging to D-1, and no added rows, since neither order has
    // added goods.
    QCOMPARE(query.packageList()->model()->rowCount(), 6);
    QCOMPARE(query.addedList()->model()->rowCount(), 0);
    QCOMPARE(test::cell(query.packageList(), 0, 1), QString::number(due));
    // The temporary directory and the exported file are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("后期.xlsx"));
    QVERIFY(query.exportTo(path));
    QVERIFY(QFileInfo(path).size() > 0);
    // A successful export shows no message.
    QVERIFY(messages.shown().isEmpty());
}

QTEST_MAIN(TestStageWindows)
#include "tst_stages_windows.moc"
