/*
 * Drives the shooting window through work on booked orders. It covers card lookup, adding and
 * returning goods, the shooting payment with its printed receipt, and recording service staff. It
 * also covers changing the package, storing production steps, importing photos and leaving with
 * unsaved goods. Helpers in the unnamed namespace type a card and press Return, find context-menu
 * actions by text and pick a staff member in a goods cell as a user would. Each test books its own
 * orders into a fresh demo studio, then compares the figures shown by the goods editor with the
 * qiankuan and payment rows stored in the database.
 */
#include "core/orders/OrderFigures.h"
#include "shooting_fixture.h"
#include "ui/orders/TFormPaiZhao.h"
#include "ui/orders/TFormPaiZhaoSk.h"
#include "ui/orders/TFormRiLi.h"
#include "ui/orders/TFormpaizhaoAnPai.h"
#include "ui/orders/TFormpaizhaofuwurenyuan.h"
#include "ui/photos/TFormDaoRuMP.h"
#include "ui/widgets/FlowPanel.h"
#include "ui/widgets/GoodsLineEditor.h"
#include "ui/widgets/GoodsLineEditorCatalogue.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/OrderSearchPanel.h"
#include "ui/widgets/ReportPreview.h"
#include "uisupport/ModalDriver.h"
#include "uisupport/RecordingMessages.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace studio;
using namespace studio::ui;
using namespace shooting_test;
using orders::AddedCol;
using orders::GoodsGrid;

namespace {

// Return in the card field is what starts the lookup; the card is typed key by key first.
void findCard(TFormPaiZhao& window, const QString& card) {
    QLineEdit* field = edit(&window, QStringLiteral("cardNumber"));
    type(field, card);
    QTest::keyClick(field, Qt::Key_Return);
}

// Returns the grid's action whose text matches exactly, or null when none does.
QAction* action(QTableWidget* grid, const QString& text) {
    for (QAction* a : grid->actions())
        if (a->text() == text) return a;
    return nullptr;
}

// The staff cell of an added line, chosen through its in-cell list as an operator would.
void chooseStaff(GoodsLineEditor* editor, int row, const QString& name) {
    QTableWidget* added = editor->grid(GoodsGrid::Added);
    added->setCurrentCell(row, AddedCol::Staff);
    // The click opens the cell's editor, which the next lines reach through indexWidget.
    QTest::mouseClick(added->viewport(), Qt::LeftButton, {},
                      added->visualRect(added->model()->index(row, AddedCol::Staff)).center());
    auto* staff =
        qobject_cast<QComboBox*>(added->indexWidget(added->model()->index(row, AddedCol::Staff)));
    QVERIFY(staff);
    staff->setCurrentIndex(staff->findText(name));
    // Return commits the choice; the two event passes let queued work after the commit finish
    // before the caller reads the grid.
    QTest::keyClick(staff, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// orderView is visible only while an order is loaded.
bool orderShown(const TFormPaiZhao& window) {
    return window.findChild<QWidget*>(QStringLiteral("orderView"))->isVisible();
}

}  // namespace

class TestShootingWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { studio_.reset(); }

    void bookedOrderIsShotPaidAndStaffed();
    void cardLookupRefusals_data();
    void cardLookupRefusals();
    void searchesMatchTypedTextLiterally();
    void commandsWaitForSavedGoods_data();
    void commandsWaitForSavedGoods();
    void returnedGoodsLowerTheReceivable();
    void packageChangeWithAndWithoutPayment();
    void packageChangeClosedUnsavedRestoresTheOrder();
    void productionStepIsStoredOnce();
    void photoImportOpensForTheOrder();
    void exitAsksWhileGoodsAreUnsaved();
    void fitsTheSmallestScreen();

private:
    std::unique_ptr<test::TempStudio> studio_;
};

void TestShootingWindow::init() {
    studio_ = std::make_unique<test::TempStudio>(demoStudio());
    QVERIFY2(studio_->ok(), qPrintable(studio_->error()));
    signIn();
}

void TestShootingWindow::bookedOrderIsShotPaidAndStaffed() {
    test::RecordingMessages messages;
    const qint64 k = book(QStringLiteral("A100"));
    TFormPaiZhao window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!orderShown(window));
    findCard(window, QStringLiteral("A100"));
    QCOMPARE(window.kehuid(), k);
    QVERIFY(orderShown(window));
    QCOMPARE(edit(&window, QStringLiteral("namev"))->text(), QStringLiteral("李梅"));
    QCOMPARE(edit(&window, QStringLiteral("taoxiname"))->text(), QStringLiteral("唯美韩式"));
    QCOMPARE(edit(&window, QStringLiteral("bukuanTotal"))->text(), QStringLiteral("0.00"));
    // The package grid has 9 rows, while dataRows reports 8 for the same package later on, so one
    // grid row is not a data line.
    QCOMPARE(window.editor()->grid(GoodsGrid::Package)->rowCount(), 9);

    // Goods: an electronic album (200.00) sold at the shoot.
    GoodsLineEditor* editor = window.editor();
    QPushButton* saveGoods = button(&window, QStringLiteral("saveGoodsButton"));
    // Goods save stays disabled until something changes and is disabled again after a save.
    QVERIFY(!saveGoods->isEnabled());
    emit editor->catalogue()->goodsChosen(QStringLiteral("503"), orders::AddTarget::Consumption);
    chooseStaff(editor, 0, QStringLiteral("王芳"));
    QVERIFY(saveGoods->isEnabled());
    saveGoods->click();
    QCOMPARE(messages.last(), QStringLiteral("保存成功！"));
    QVERIFY(!saveGoods->isEnabled());
    QCOMPARE(
        studio_->count(QStringLiteral("txzengjia3"), QStringLiteral("zspid3='503' and ren='王芳'")),
        1);
    // Arrears 2699.00: the 2999.00 package, less the 500.00 already paid at booking (3999.00 −
    // 3499.00 after a package change shows it), plus the 200.00 album.
    QCOMPARE(editor->arrearsText(), QStringLiteral("2699.00"));
    QCOMPARE(value(*studio_, QStringLiteral("select qiankuan from dingdan")),
             editor->arrearsText());

    // The shooting payment, with its receipt previewed and written as PDF.
    button(&window, QStringLiteral("shootingPaymentButton"))->click();
    auto* payment = window.findChild<TFormPaiZhaoSk*>();
    QVERIFY(payment && payment->isVisible());
    QCOMPARE(list(payment, QStringLiteral("employee"))->currentText(), QStringLiteral("李婷"));
    type(edit(payment, QStringLiteral("payment")), QStringLiteral("1000"));
    // pzsk mirrors the typed amount with two decimals.
    QCOMPARE(edit(payment, QStringLiteral("pzsk"))->text(), QStringLiteral("1000.00"));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("receipt.pdf"));
    QString previewName;
    int pages = 0;
    // The receipt preview opens modally during the save; the callback records its name and page
    // count, writes the PDF and closes it so the save can go on.
    test::whenModalOpens([&](QWidget* modal) {
        auto* preview = qobject_cast<ReportPreview*>(modal);
        previewName = modal->objectName();
        if (preview) {
            pages = preview->pageCount();
            QVERIFY(preview->exportPdf(pdf).ok());
        }
        modal->close();
    });
    // The one-off yes applies only to the print question that follows.
    messages.answer(true);  // print the receipt
    button(payment, QStringLiteral("saveButton"))->click();
    QCOMPARE(messages.last(), QStringLiteral("   是否打印收款凭证？"));
    QCOMPARE(previewName, QStringLiteral("TFormpaizhaoskdayin2"));
    QCOMPARE(pages, 1);
    // More than 1000 bytes is taken as a PDF that was actually written.
    QVERIFY(QFileInfo(pdf).size() > 1000);
    // After events are processed, the payment dialog is gone from the window's children.
    QCoreApplication::processEvents();
    QVERIFY(!window.findChild<TFormPaiZhaoSk*>());
    QCOMPARE(
        value(*studio_, QStringLiteral("select pzsk || '|' || pzend || '|' || pzskr from dingdan")),
        QStringLiteral("1000.00|1|李婷"));
    QCOMPARE(studio_->count(QStringLiteral("sk"),
                            QStringLiteral("xiangmu='套系补款' and bukuan='1000.00' and yeji='1'")),
             1);
    // Back in the shooting window the figures and the stored arrears follow.
    QCOMPARE(edit(&window, QStringLiteral("pzsk"))->text(), QStringLiteral("1000.00"));
    // 2699.00 − 1000.00 = 1699.00, both shown and stored.
    QCOMPARE(editor->arrearsText(), QStringLiteral("1699.00"));
    QCOMPARE(value(*studio_, QStringLiteral("select qiankuan from dingdan")),
             QStringLiteral("1699.00"));

    // The service staff end the shooting stage.
    test::whenModalOpens([&](QWidget* modal) {
        auto* staff = qobject_cast<TFormpaizhaofuwurenyuan*>(modal);
        QVERIFY(staff);
        // Opened from the shooting window, the staff dialog has tab 1, its sales page, disabled.
        QVERIFY(!staff->pages()->isTabEnabled(1));
        type(edit(staff, QStringLiteral("paizhaozhangshu")), QStringLiteral("260"));
        type(edit(staff, QStringLiteral("xunpiandate")), dates::toText(dates::today().addDays(7)));
        staff->roleList(0)->setCurrentIndex(staff->roleList(0)->findText(QStringLiteral("陈建国")));
        staff->roleList(2)->setCurrentIndex(staff->roleList(2)->findText(QStringLiteral("赵敏")));
        button(staff, QStringLiteral("saveStaffButton"))->click();
    });
    button(&window, QStringLiteral("staffButton"))->click();
    QCOMPARE(messages.last(),
             QStringLiteral("保存成功！拍照流程结束，但是请不要忘记录入摄影师卖片数量！"));
    QCOMPARE(value(*studio_,
                   QStringLiteral("select fuwurenyuanend || '|' || paizhaozhangshu from dingdan")),
             QStringLiteral("1|260"));
    // The staff columns hold stored values, not the names picked.
    QCOMPARE(value(*studio_,
                   QStringLiteral("select sheyingshi || '|' || huazhuangshi from fuwurenyuan")),
             QStringLiteral("003|005"));
    // Ending the stage leaves no sk row with yeji '1' and yipai 0.
    QCOMPARE(studio_->count(QStringLiteral("sk"), QStringLiteral("yeji='1' and yipai=0")), 0);
    QCOMPARE(edit(&window, QStringLiteral("paizhaozhangshu"))->text(), QStringLiteral("260"));

    // Shot today: in today's list and in the month's count.
    TFormpaizhaoAnPai day;
    // Offset 0 gives today's shooting list, where A100 is now marked 已拍.
    day.showDay(orders::DueStage::Shooting, 0);
    QCOMPARE(day.title()->text(), QStringLiteral("今天拍照的客户"));
    const int row = rowWith(day.list(), 1, QStringLiteral("A100"));
    QVERIFY(row >= 0);
    QCOMPARE(cell(day.list(), row, day.list()->model()->columnCount() - 1), QStringLiteral("已拍"));
    TFormRiLi calendar;
    calendar.query();
    // book() shoots today by default, so today's calendar row, at day − 1, counts this order.
    QCOMPARE(cell(calendar.table(), dates::today().day() - 1, 1), QStringLiteral("1"));
}

void TestShootingWindow::cardLookupRefusals_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("unknown card") << ""
                                  << "提示"
                                  << "没有该卡号的客户或者该卡号的客户已经完成了整个流程！";
    // Setting qjend=1 on every order marks B200 finished.
    QTest::newRow("picked up") << "update dingdan set qjend=1"
                               << "提示"
                               << "没有该卡号的客户或者该卡号的客户已经完成了整个流程！";
    // A second open order for B200, which only the dropped unique index allows.
    QTest::newRow("two open orders")
        << "insert into dingdan (member, name, qjend) values ('B200', '重复', 0)"
        << "错误：记录不唯一"
        << "该卡号的客户上次没有做取件结束的标志";
}

void TestShootingWindow::cardLookupRefusals() {
    QFETCH(QString, setup);
    QFETCH(QString, title);
    QFETCH(QString, text);
    test::RecordingMessages messages;
    book(QStringLiteral("B200"));
    // Two open orders of one card come only from data older than the store's rule.
    studio_->exec(QStringLiteral("DROP INDEX IF EXISTS ux_dingdan_open_card"));
    if (!setup.isEmpty()) studio_->exec(setup);
    TFormPaiZhao window;
    window.show();
    findCard(window,
             QStringLiteral("A100"));  // an order first, so the refusal has something to hide
    // An empty setup searches a card that was never booked; the other rows search B200.
    findCard(window, setup.isEmpty() ? QStringLiteral("NOPE") : QStringLiteral("B200"));
    QCOMPARE(messages.shown().last().title, title);
    QCOMPARE(messages.last(), text);
    // Any refusal leaves the window without an order: kehuid 0, order view hidden and the card
    // field cleared.
    QVERIFY(!orderShown(window));
    QCOMPARE(window.kehuid(), 0);
    QVERIFY(edit(&window, QStringLiteral("cardNumber"))->text().isEmpty());
}

// The brides' names hold a quote, a percent sign and a shared prefix, and the panel must treat
// typed text as plain characters.
void TestShootingWindow::searchesMatchTypedTextLiterally() {
    test::RecordingMessages messages;
    Booked b;
    b.card = QStringLiteral("S1");
    b.bride = QStringLiteral("O'Brien");
    book(b);
    b.card = QStringLiteral("S2");
    b.bride = QStringLiteral("百分百%");
    book(b);
    b.card = QStringLiteral("S3");
    b.bride = QStringLiteral("百分百好");
    const qint64 third = book(b);
    TFormPaiZhao window;
    window.show();
    button(&window, QStringLiteral("searchButton"))->click();
    OrderSearchPanel* panel = window.searchPanel();
    QVERIFY(panel->isVisible());
    QAbstractItemModel* results = panel->results()->model();
    const int cardColumn = 0;
    auto search = [&](const QString& text) {
        type(edit(panel, QStringLiteral("brideName")), text);
        button(panel, QStringLiteral("brideNameSearch"))->click();
        QStringList cards;
        for (int r = 0; r < results->rowCount(); ++r)
            cards << cell(panel->results(), r, cardColumn);
        cards.sort();
        return cards;
    };
    // '%' matching only S2 and '_' matching nothing show the text is not used as a LIKE pattern,
    // where both would match every name.
    QCOMPARE(search(QStringLiteral("'")), QStringList{QStringLiteral("S1")});
    QCOMPARE(search(QStringLiteral("%")), QStringList{QStringLiteral("S2")});
    QCOMPARE(search(QStringLiteral("百分百")),
             (QStringList{QStringLiteral("S2"), QStringLiteral("S3")}));
    QCOMPARE(search(QStringLiteral("_")), QStringList{});

    // The groom mobile search with an empty field only asks for a number.
    button(panel, QStringLiteral("groomMobileSearch"))->click();
    QCOMPARE(messages.last(), QStringLiteral("请输入男宾手机号，然后在点查询！"));
    button(panel, QStringLiteral("listButton"))->click();
    QCOMPARE(results->rowCount(), 3);  // all shot today and open

    // A double click takes the order into the window.
    search(QStringLiteral("百分百好"));
    QCOMPARE(results->rowCount(), 1);
    // A double click loads the third order and hides the panel.
    emit panel->results()->doubleClicked(results->index(0, 1));
    QCOMPARE(window.kehuid(), third);
    QVERIFY(!panel->isVisible());
}

void TestShootingWindow::commandsWaitForSavedGoods_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString saveFirst = QStringLiteral("商品已经改变，请在操作前保存商品！");
    const QString saveThen = QStringLiteral("商品已经改变，请先保存商品，然后在操作该项目！");
    // The 套系补款 row splits its message differently, with part of it as the title.
    QTest::newRow("商品补款") << "goodsPaymentButton"
                              << "提示" << saveFirst;
    QTest::newRow("退款") << "refundButton"
                          << "提示" << saveFirst;
    QTest::newRow("套系补款") << "shootingPaymentButton"
                              << "商品已经改变"
                              << "请在操作前保存商品！";
    QTest::newRow("消费累积") << "consumptionButton"
                              << "提示" << saveThen;
    QTest::newRow("服务人员") << "staffButton"
                              << "提示" << saveThen;
    QTest::newRow("更换套系") << "changePackageButton"
                              << "提示" << saveFirst;
}

void TestShootingWindow::commandsWaitForSavedGoods() {
    QFETCH(QString, command);
    QFETCH(QString, title);
    QFETCH(QString, text);
    test::RecordingMessages messages;
    book(QStringLiteral("A100"));
    TFormPaiZhao window;
    window.show();
    findCard(window, QStringLiteral("A100"));
    // A package line taken out with Delete: the goods are changed.
    QTableWidget* package = window.editor()->grid(GoodsGrid::Package);
    package->setFocus();
    package->setCurrentCell(0, 1);
    // Delete on a package line marks the goods changed without saving them.
    QTest::keyClick(package, Qt::Key_Delete);
    QVERIFY(window.editor()->goodsChanged());
    // A refused command opens no window, so the count of top-level widgets must not grow, and the
    // package panel stays hidden.
    const int windowsBefore = int(QApplication::topLevelWidgets().size());
    button(&window, command)->click();
    QCOMPARE(messages.shown().last().title, title);
    QCOMPARE(messages.last(), text);
    QCOMPARE(int(QApplication::topLevelWidgets().size()), windowsBefore);
    QVERIFY(!window.findChild<QWidget*>(QStringLiteral("packagePanel"))->isVisible());
}

void TestShootingWindow::returnedGoodsLowerTheReceivable() {
    test::RecordingMessages messages;
    Booked b;
    b.card = QStringLiteral("R1");
    b.added = QStringList{QStringLiteral("201:2:280.00")};
    book(b);
    TFormPaiZhao window;
    window.show();
    findCard(window, QStringLiteral("R1"));
    GoodsLineEditor* editor = window.editor();
    // 3559.00 is the 2999.00 package plus the booked added line of 2 × 280.00.
    QCOMPARE(editor->figures().receivableText(), QStringLiteral("3559.00"));
    QTableWidget* added = editor->grid(GoodsGrid::Added);
    added->setCurrentCell(0, 1);
    // 退货 appends a line with the negated quantity, −2, lowering the receivable by 560.00 to
    // 2999.00.
    action(added, QStringLiteral("退货"))->trigger();
    QVERIFY(
        messages.last().startsWith(QStringLiteral("点\"退货\"后会自动增加一行数量为负数的商品")));
    QCOMPARE(added->item(1, AddedCol::Quantity)->text(), QStringLiteral("-2"));
    QCOMPARE(editor->figures().receivableText(), QStringLiteral("2999.00"));
    // Neither the return itself nor the sold line (all of it returned) goes back again.
    added->setCurrentCell(1, 1);
    action(added, QStringLiteral("退货"))->trigger();
    QCOMPARE(messages.last(), QStringLiteral("只有数量大于零的商品才能退货！"));
    added->setCurrentCell(0, 1);
    action(added, QStringLiteral("退货"))->trigger();
    QCOMPARE(messages.last(), QStringLiteral("该商品已经全部退货了，不能再退！"));
    // Neither refused return adds a line, so the grid still has 3 rows.
    QCOMPARE(added->rowCount(), 3);

    button(&window, QStringLiteral("saveGoodsButton"))->click();
    QCOMPARE(messages.last(), QStringLiteral("保存成功！"));
    QCOMPARE(studio_->count(QStringLiteral("txzengjia3"),
                            QStringLiteral("shuliang='-2' and jiage='280.00'")),
             1);
    // Stored arrears after the save: 2999.00 − 500.00 paid = 2499.00.
    QCOMPARE(value(*studio_, QStringLiteral("select qiankuan from dingdan")),
             QStringLiteral("2499.00"));
}

void TestShootingWindow::packageChangeWithAndWithoutPayment() {
    test::RecordingMessages messages;
    messages.setDefaultAnswer(false);  // no receipt
    const qint64 k = book(QStringLiteral("P1"));
    TFormPaiZhao window;
    window.show();
    findCard(window, QStringLiteral("P1"));
    QWidget* panel = window.findChild<QWidget*>(QStringLiteral("packagePanel"));
    button(&window, QStringLiteral("changePackageButton"))->click();
    QVERIFY(panel->isVisible());
    QComboBox* packages = list(panel, QStringLiteral("packageList"));
    const int palace = packages->findText(QStringLiteral("欧式宫廷"));
    packages->setCurrentIndex(palace);
    // activated is emitted by hand because setCurrentIndex alone does not emit it; the new 3999.00
    // price becomes the receivable.
    emit packages->activated(palace);
    QCOMPARE(edit(&window, QStringLiteral("jiage"))->text(), QStringLiteral("3999.00"));
    QCOMPARE(window.editor()->figures().receivableText(), QStringLiteral("3999.00"));
    button(panel, QStringLiteral("savePackage"))->click();
    QVERIFY(!panel->isVisible());
    // 3999.00 − 500.00 paid = 3499.00; the package lines become the new package's 8, and without
    // payNow sk keeps only the deposit and bukuan stays empty.
    QCOMPARE(
        value(*studio_, QStringLiteral("select taoxiid || '|' || taoxiname || '|' || jiage || '|' "
                                       "|| zengsongzhangshu || '|' || qiankuan from dingdan")),
        QStringLiteral("3|欧式宫廷|3999.00|40|3499.00"));
    QCOMPARE(studio_->count(QStringLiteral("txzengjia1")), 8);
    QCOMPARE(studio_->count(QStringLiteral("txzengjia1"), QStringLiteral("zspid1='302'")), 1);
    QCOMPARE(studio_->count(QStringLiteral("sk")), 1);  // the deposit only
    QCOMPARE(studio_->count(QStringLiteral("bukuan")), 0);

    // Now back to the first package, paid at once.
    button(&window, QStringLiteral("changePackageButton"))->click();
    const int korean = packages->findText(QStringLiteral("唯美韩式"));
    packages->setCurrentIndex(korean);
    emit packages->activated(korean);
    child<QCheckBox>(panel, QStringLiteral("payNow"))->setChecked(true);
    button(panel, QStringLiteral("savePackage"))->click();
    // payNow with no amount is refused, the panel stays open and the order keeps package 3.
    QCOMPARE(messages.last(), QStringLiteral("补款金额不能为空!"));
    QVERIFY(panel->isVisible());
    QCOMPARE(value(*studio_, QStringLiteral("select taoxiid from dingdan")), QStringLiteral("3"));
    type(edit(panel, QStringLiteral("changeAmount")), QStringLiteral("300"));
    list(panel, QStringLiteral("referrer"))
        ->setCurrentIndex(
            list(panel, QStringLiteral("referrer"))->findText(QStringLiteral("王芳")));
    button(panel, QStringLiteral("savePackage"))->click();
    QCOMPARE(messages.last(), QStringLiteral("   是否打印收款凭证？"));
    QVERIFY(!panel->isVisible());
    // Paid at once, the order returns to package 2 at 2999.00, and the 300.00 is written both to
    // bukuan and to sk under the chosen referrer.
    QCOMPARE(value(*studio_, QStringLiteral("select taoxiid || '|' || jiage from dingdan")),
             QStringLiteral("2|2999.00"));
    QCOMPARE(studio_->count(QStringLiteral("bukuan"),
                            QStringLiteral("xiangmu='更换套系补款' and bukuan=300")),
             1);
    QCOMPARE(studio_->count(
                 QStringLiteral("sk"),
                 QStringLiteral(
                     "xiangmu='更换套系补款' and bukuan='300.00' and ren='王芳' and yeji='2'")),
             1);
    QCOMPARE(edit(&window, QStringLiteral("bukuanTotal"))->text(), QStringLiteral("300.00"));
    // The stored arrears equal storedFigures read back from the database, and the editor shows
    // 2999.00 − 500.00 − 300.00 = 2199.00.
    QCOMPARE(value(*studio_, QStringLiteral("select qiankuan from dingdan")),
             orders::storedFigures(store::mainDb(), k).arrears().toString());
    QCOMPARE(window.editor()->arrearsText(), QStringLiteral("2199.00"));
}

void TestShootingWindow::packageChangeClosedUnsavedRestoresTheOrder() {
    test::RecordingMessages messages;
    book(QStringLiteral("P2"));
    TFormPaiZhao window;
    window.show();
    findCard(window, QStringLiteral("P2"));
    QWidget* panel = window.findChild<QWidget*>(QStringLiteral("packagePanel"));
    button(&window, QStringLiteral("changePackageButton"))->click();
    QComboBox* packages = list(panel, QStringLiteral("packageList"));
    const int simple = packages->findText(QStringLiteral("简约时尚"));
    packages->setCurrentIndex(simple);
    emit packages->activated(simple);
    // The trial package replaces the 8 lines with its 4.
    QCOMPARE(window.editor()->lines().dataRows(GoodsGrid::Package), 4);
    // Closing unsaved puts back the 8 lines, the price and the name, clears the changed flag and
    // writes nothing.
    button(panel, QStringLiteral("closePackage"))->click();
    QCOMPARE(window.editor()->lines().dataRows(GoodsGrid::Package), 8);
    QCOMPARE(edit(&window, QStringLiteral("jiage"))->text(), QStringLiteral("2999.00"));
    QCOMPARE(edit(&window, QStringLiteral("taoxiname"))->text(), QStringLiteral("唯美韩式"));
    QVERIFY(!window.editor()->goodsChanged());
    QCOMPARE(value(*studio_, QStringLiteral("select taoxiid from dingdan")), QStringLiteral("2"));
}

void TestShootingWindow::productionStepIsStoredOnce() {
    test::RecordingMessages messages;
    book(QStringLiteral("F1"));
    TFormPaiZhao window;
    window.show();
    findCard(window, QStringLiteral("F1"));
    button(&window, QStringLiteral("remarkButton"))->click();
    FlowPanel* flow = window.flowPanel();
    QVERIFY(flow->isVisible());
    // A freshly booked order has stage 0 marked and stage 1 not.
    QVERIFY(flow->stageMark(0)->isChecked());
    QVERIFY(!flow->stageMark(1)->isChecked());

    // Step 2 with no person or date is refused.
    flow->stepSave(2)->click();
    QCOMPARE(messages.last(), QStringLiteral("不能有空的！"));
    flow->stepPerson(2)->setCurrentIndex(flow->stepPerson(2)->findText(QStringLiteral("周杰")));
    QTest::mouseClick(flow->stepDate(2), Qt::LeftButton);  // an empty date takes today
    QCOMPARE(flow->stepDate(2)->text(), dates::todayText());
    messages.answer(false);  // "忽略": not yet
    flow->stepSave(2)->click();
    QCOMPARE(messages.last(), QStringLiteral("提交后不能修改，您检查过了吗？"));
    // coalesce makes a missing ren2 read as an empty string, showing nothing was stored after the
    // no.
    QCOMPARE(value(*studio_, QStringLiteral("select coalesce(ren2, '') from liucheng")), QString());
    // The one-off no is used up, so this click gets the default answer and stores the step, after
    // which its save button is disabled.
    flow->stepSave(2)->click();
    QVERIFY(!flow->stepSave(2)->isEnabled());
    QCOMPARE(value(*studio_, QStringLiteral("select ren2 || '|' || date2 from liucheng")),
             QStringLiteral("周杰|") + dates::todayText());

    flow->remark()->setPlainText(QStringLiteral("客户喜欢外景"));
    // Saving the remark hides the flow panel.
    button(flow, QStringLiteral("saveRemark"))->click();
    QVERIFY(!flow->isVisible());
    QCOMPARE(value(*studio_, QStringLiteral("select liuchengbeizhu from dingdan")),
             QStringLiteral("客户喜欢外景"));

    // Shown again, the stored step stays closed.
    findCard(window, QStringLiteral("F1"));
    button(&window, QStringLiteral("remarkButton"))->click();
    QVERIFY(!flow->stepSave(2)->isEnabled());
    QVERIFY(flow->stepSave(3)->isEnabled());
    QCOMPARE(flow->stepPerson(2)->currentText(), QStringLiteral("周杰"));
}

void TestShootingWindow::photoImportOpensForTheOrder() {
    test::RecordingMessages messages;
    const qint64 k = book(QStringLiteral("I1"));
    TFormPaiZhao window;
    window.show();
    findCard(window, QStringLiteral("I1"));
    QVERIFY(button(&window, QStringLiteral("surveyButton"))->isEnabled());
    button(&window, QStringLiteral("importPhotosButton"))->click();
    // The import window opens as a non-modal child of the shooting window, tied to the same order
    // id.
    auto* import = window.findChild<TFormDaoRuMP*>();
    QVERIFY(import && import->isVisible());
    QVERIFY(!import->isModal());
    QCOMPARE(import->kehuid(), k);
    import->close();
}

void TestShootingWindow::exitAsksWhileGoodsAreUnsaved() {
    test::RecordingMessages messages;
    book(QStringLiteral("X1"));
    TFormPaiZhao window;
    window.show();
    findCard(window, QStringLiteral("X1"));
    QTableWidget* package = window.editor()->grid(GoodsGrid::Package);
    package->setFocus();
    package->setCurrentCell(0, 1);
    // Delete on a package line leaves unsaved goods behind.
    QTest::keyClick(package, Qt::Key_Delete);
    messages.answer(true);  // "确定": back to save
    button(&window, QStringLiteral("exitButton"))->click();
    QCOMPARE(messages.shown().last().title, QStringLiteral("退出提示"));
    QCOMPARE(messages.last(), QStringLiteral("商品里的数据已经改变,想返回保存吗?"));
    QVERIFY(window.isVisible());
    messages.answer(false);  // "忽略"
    button(&window, QStringLiteral("exitButton"))->click();
    QVERIFY(!window.isVisible());
    // Leaving without saving writes no txzengjia2 rows.
    QCOMPARE(studio_->count(QStringLiteral("txzengjia2")), 0);
}

void TestShootingWindow::fitsTheSmallestScreen() {
    book(QStringLiteral("W1"));
    TFormPaiZhao window;
    // 1024 × 740 is the size the window must fit, checked with the goods catalogue open.
    window.resize(1024, 740);
    window.show();
    findCard(window, QStringLiteral("W1"));
    window.editor()->showCatalogue(orders::AddTarget::Consumption);
    QCoreApplication::processEvents();
    QVERIFY2(window.minimumSizeHint().width() <= 1024,
             qPrintable(QString::number(window.minimumSizeHint().width())));
    QVERIFY(window.minimumSizeHint().height() <= 740);
    // Every visible button must be at least as wide as its text in its own font, so no label is
    // cut.
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->isVisible())
            QVERIFY2(b->width() >= b->fontMetrics().horizontalAdvance(b->text()),
                     qPrintable(b->text()));
}

QTEST_MAIN(TestShootingWindow)
#include "tst_shooting_window.moc"
