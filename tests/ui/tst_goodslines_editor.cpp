/*
 * Tests GoodsLineEditor, the grid editor for order goods lines with its catalogue panel, mostly
 * inside a host window of booking size. initTestCase creates one TempStudio shared by all the
 * tests. It seeds the studio with two categories, three goods, staff in two branches and clerk 07,
 * whose discount value 8 sets the price floor; init makes that clerk current before each test. The
 * helpers click cells to open in-cell editors, press Enter with enough event-loop turns for the
 * commit and any refusal, and find a grid's context actions by their text. Messages are recorded
 * so that refusals can be compared exactly.
 */
#include "core/access/CurrentOperator.h"
#include "support/TempStudio.h"
#include "ui/widgets/GoodsLineEditor.h"
#include "ui/widgets/GoodsLineEditorCatalogue.h"
#include "uisupport/RecordingMessages.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace studio;
using namespace studio::orders;
using studio::ui::GoodsLineEditor;

namespace {

// A01 appears on the catalogue's first page, and B01 and B02 on its second. Stock of 10, 4 and 9
// against a reminder level of 5 makes only B01 low. Staff 小王 and 小张 belong to branch 1, and 老周 to
// branch 2.
void seed(const test::TempStudio& studio) {
    studio.exec(
        QStringLiteral("insert into shangpinlb (name, fenlei) values ('冲印', 0), ('相册', 1)"));
    studio.exec(
        QStringLiteral("insert into shangpin (spid, spname, splb, spjiage2, sl, mianji, bz) values "
                       "('A01', '放大照', '冲印', '150.00', '10', '0.5', 0),"
                       "('B01', '水晶相册', '相册', '80', '4', '1.2', 1),"
                       "('B02', '相框', '相册', '35.50', '9', '', 1)"));
    studio.exec(QStringLiteral("update kctixing set tixing=5"));
    studio.exec(
        QStringLiteral("insert into renyuan (bm, name, gsid) values ('1', '小王', '1'), "
                       "('2', '老周', '2'), ('3', '小张', '1')"));
    // Clerk 07 is inserted with discount 8 and zengjiasp 1, then made current.
    studio.exec(
        QStringLiteral("insert into czydmb (czybh, czyxm, dazhe, name, zengjiasp) "
                       "values ('07', 'clerk', '8', '小李', 1)"));
    CurrentOperator = {QStringLiteral("07"), QStringLiteral("8"), QStringLiteral("小李")};
}

// Returns the grid's action with exactly this text, or null when there is none.
QAction* action(QTableWidget* grid, const QString& text) {
    for (QAction* a : grid->actions())
        if (a->text() == text) return a;
    return nullptr;
}

// The cell is made current and then clicked at the centre of its rectangle. Tests then look for
// its editor with editorAt.
void click(QTableWidget* grid, int row, int column) {
    grid->setCurrentCell(row, column);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, column)).center());
}

// Enter in a cell editor; the view commits it on the next turn of the event loop and
// a refusal prompt follows one turn later.
void pressEnter(QWidget* editor) {
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The in-cell editor open on a cell, if any.
template <typename Editor>
Editor* editorAt(QTableWidget* grid, int row, int column) {
    return qobject_cast<Editor*>(grid->indexWidget(grid->model()->index(row, column)));
}

void doubleClick(QTableWidget* list, int row) {
    const QPoint at = list->visualRect(list->model()->index(row, 1)).center();
    // A double click follows a first press, as with a real mouse.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// A host window of booking size holding the editor under some order fields.
struct Host {
    QWidget window;
    GoodsLineEditor* editor;
    explicit Host(const GoodsVariant& variant) {
        auto* layout = new QVBoxLayout(&window);
        layout->addSpacing(260);  // the order fields of the host
        editor = new GoodsLineEditor(variant, &window);
        layout->addWidget(editor, 1);
        window.resize(1000, 700);
        window.show();
        window.activateWindow();
    }
    QTableWidget* grid(GoodsGrid g) const { return editor->grid(g); }
};

}  // namespace

class TestGoodsLineEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    // One studio serves every test and is released here after the last one.
    void cleanupTestCase() { studio_.reset(); }

    void addFromTheCatalogueAndRefuseAPriceBelowTheFloor();
    void staffListOffersThisBranchOnly();
    void keysAndDeletionInTheShootingVariant();
    void fitsABookingWindowWithTheCatalogueShown();
    void addGoodsButtonsAndAWindowWidenedWithinTheScreen();

private:
    std::unique_ptr<test::TempStudio> studio_;
};

void TestGoodsLineEditor::initTestCase() {
    studio_ = std::make_unique<test::TempStudio>();
    QVERIFY2(studio_->ok(), qPrintable(studio_->error()));
    seed(*studio_);
}

// Each test starts as clerk 07 again, the operator whose discount sets the price floor.
void TestGoodsLineEditor::init() {
    CurrentOperator = {QStringLiteral("07"), QStringLiteral("8"), QStringLiteral("小李")};
}

void TestGoodsLineEditor::addFromTheCatalogueAndRefuseAPriceBelowTheFloor() {
    test::RecordingMessages messages;
    Host host(GoodsVariant::booking());
    GoodsLineEditor* editor = host.editor;
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    auto* jiage = new QLineEdit(&host.window);
    // The watched price field of 1000 is part of the receivable, so after A01 is added at 150.00
    // the receivable reads 1150.00.
    editor->watchAmount(OrderAmount::Jiage, jiage);
    jiage->setText(QStringLiteral("1000"));

    QTableWidget* added = host.grid(GoodsGrid::Added);
    // An empty grid still has its entry row.
    QCOMPARE(added->rowCount(), 1);
    action(added, QStringLiteral("添加商品"))->trigger();
    QVERIFY(editor->catalogueShown());
    ui::GoodsCataloguePanel* catalogue = editor->catalogue();
    QCOMPARE(catalogue->currentIndex(), 0);
    QCOMPARE(catalogue->target(0), AddTarget::Consumption);
    QTableWidget* service = catalogue->goodsList(0);
    // The service page lists only A01 and shows its stock of 10.
    QCOMPARE(service->rowCount(), 1);
    QCOMPARE(service->item(0, 3)->text(), QStringLiteral("10"));
    doubleClick(service, 0);

    QCOMPARE(added->rowCount(), 2);
    QCOMPARE(added->item(0, AddedCol::Spid)->text(), QStringLiteral("A01"));
    QCOMPARE(added->item(0, AddedCol::Name)->text(), QStringLiteral("放大照"));
    QCOMPARE(added->item(0, AddedCol::Price)->text(), QStringLiteral("150.00"));
    QCOMPARE(editor->findChild<QLineEdit*>(QStringLiteral("yingshoukuan"))->text(),
             QStringLiteral("1150.00"));

    // 8 tenths of 150.00 is 120.00: 119.99 is refused and the old price comes back.
    click(added, 0, AddedCol::Price);
    auto* price = editorAt<QLineEdit>(added, 0, AddedCol::Price);
    QVERIFY(price);
    price->setText(QStringLiteral("119.99"));
    pressEnter(price);
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().last().title, QStringLiteral("提示"));
    QCOMPARE(messages.last(), QStringLiteral("超出了打折权限，系统不接受！"));
    QCOMPARE(added->item(0, AddedCol::Price)->text(), QStringLiteral("150.00"));

    click(added, 0, AddedCol::Price);
    price = editorAt<QLineEdit>(added, 0, AddedCol::Price);
    QVERIFY(price);
    QTest::keyClicks(price, QStringLiteral("12a0"));  // the letter never arrives
    QCOMPARE(price->text(), QStringLiteral("120"));
    pressEnter(price);
    // Only one prompt is still recorded, so 120 met the floor. The receivable drops to 1000 + 120
    // = 1120.00.
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(added->item(0, AddedCol::Price)->text(), QStringLiteral("120.00"));
    QCOMPARE(editor->figures().receivableText(), QStringLiteral("1120.00"));

    // At booking the price may also be typed straight into the cell, under the same floor.
    added->setFocus();
    added->setCurrentCell(0, AddedCol::Price);
    // A digit typed on the price cell opens its editor holding that digit. 9 falls below the
    // 120.00 floor and is refused.
    QTest::keyClick(added, '9');
    price = editorAt<QLineEdit>(added, 0, AddedCol::Price);
    QVERIFY(price);
    pressEnter(price);
    QCOMPARE(messages.last(), QStringLiteral("超出了打折权限，系统不接受！"));
    QCOMPARE(added->item(0, AddedCol::Price)->text(), QStringLiteral("120.00"));

    // The physical page: a gift lands in the package list; low stock is red.
    catalogue->setCurrentIndex(1);
    QTableWidget* physical = catalogue->goodsList(1);
    QCOMPARE(physical->rowCount(), 2);
    QCOMPARE(physical->item(0, 0)->foreground().color(), QColor(Qt::red));   // 4 < 5
    QVERIFY(physical->item(1, 0)->foreground().color() != QColor(Qt::red));  // 9
    // Ticking the gift choice sends the double-clicked B02 to the package list instead of the
    // added list. The added list keeps its one line and its entry row.
    catalogue->findChild<QWidget*>(QStringLiteral("physicalGift"))->setProperty("checked", true);
    doubleClick(physical, 1);
    QTableWidget* package = host.grid(GoodsGrid::Package);
    QCOMPARE(package->rowCount(), 2);
    QCOMPARE(package->item(0, PackageCol::Name)->text(), QStringLiteral("相框"));
    QCOMPARE(added->rowCount(), 2);

    // Triggering 添加商品 a second time closes the catalogue.
    action(added, QStringLiteral("添加商品"))->trigger();
    QVERIFY(!editor->catalogueShown());
}

void TestGoodsLineEditor::staffListOffersThisBranchOnly() {
    Host host(GoodsVariant::booking());
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    host.editor->showCatalogue(AddTarget::Consumption);
    doubleClick(host.editor->catalogue()->goodsList(0), 0);
    QTableWidget* added = host.grid(GoodsGrid::Added);

    // Clicking the entry row's staff cell opens no editor there.
    click(added, 1, AddedCol::Staff);  // the entry row has no staff list
    QVERIFY(!editorAt<QComboBox>(added, 1, AddedCol::Staff));
    click(added, 0, AddedCol::Staff);
    auto* staff = editorAt<QComboBox>(added, 0, AddedCol::Staff);
    QVERIFY(staff);
    QStringList names;
    for (int i = 0; i < staff->count(); ++i) names << staff->itemText(i);
    // Only branch 1 staff are offered; 老周 of branch 2 is not.
    QCOMPARE(names, (QStringList{"小王", "小张"}));
    staff->setCurrentIndex(1);
    pressEnter(staff);
    // The choice is written both to the grid and to the editor's lines.
    QCOMPARE(added->item(0, AddedCol::Staff)->text(), QStringLiteral("小张"));
    QCOMPARE(host.editor->lines().cell(GoodsGrid::Added, 0, AddedCol::Staff),
             QStringLiteral("小张"));
}

void TestGoodsLineEditor::keysAndDeletionInTheShootingVariant() {
    test::RecordingMessages messages;
    Host host(GoodsVariant::shooting());
    GoodsLineEditor* editor = host.editor;
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    // The spy records each change of the changed flag. The two additions emit true only once, and
    // markSaved emits false.
    QSignalSpy flag(editor, &GoodsLineEditor::goodsChangedChanged);
    editor->showCatalogue(AddTarget::Consumption);
    doubleClick(editor->catalogue()->goodsList(0), 0);
    editor->catalogue()->setCurrentIndex(1);
    editor->catalogue()->preset(AddTarget::Gift);
    doubleClick(editor->catalogue()->goodsList(1), 0);  // the album as a gift
    QCOMPARE(flag.count(), 1);
    QCOMPARE(flag.last().first().toBool(), true);
    editor->markSaved();
    QCOMPARE(flag.last().first().toBool(), false);

    QTableWidget* added = host.grid(GoodsGrid::Added);
    QCOMPARE(added->columnCount(), 12);
    // The shooting variant has 12 columns, and every column from Date on is hidden.
    for (int c = AddedCol::Date; c < 12; ++c) QVERIFY(added->isColumnHidden(c));
    QCOMPARE(added->horizontalHeaderItem(AddedCol::Date)->text(), QStringLiteral("日期"));

    // The price is not typed here; the quantity takes digits only; any key marks a change.
    added->setFocus();
    added->setCurrentCell(0, AddedCol::Price);
    QTest::keyClick(added, '9');
    QVERIFY(!editorAt<QLineEdit>(added, 0, AddedCol::Price));
    QCOMPARE(flag.last().first().toBool(), true);
    added->setCurrentCell(0, AddedCol::Quantity);
    QTest::keyClick(added, 'x');
    QVERIFY(!editorAt<QLineEdit>(added, 0, AddedCol::Quantity));
    QTest::keyClick(added, '3');
    auto* cell = editorAt<QLineEdit>(added, 0, AddedCol::Quantity);
    QVERIFY(cell);
    pressEnter(cell);
    QCOMPARE(added->item(0, AddedCol::Quantity)->text(), QStringLiteral("3"));

    // Once pickup is finished the Delete key removes nothing.
    editor->setPickupFinished(true);
    added->setCurrentCell(0, 0);
    QTest::keyClick(added, Qt::Key_Delete);
    // The Delete key and the menu action refuse with different messages. Both leave the line and
    // the entry row in place.
    QCOMPARE(messages.last(), QStringLiteral("选片流程结束后就不能删除商品了！"));
    action(added, QStringLiteral("删除商品"))->trigger();
    QCOMPARE(messages.last(), QStringLiteral("取件流程结束后就不能删除商品了！"));
    QCOMPARE(added->rowCount(), 2);

    // 退货 explains itself and adds the negative line.
    action(added, QStringLiteral("退货"))->trigger();
    QVERIFY(
        messages.last().startsWith(QStringLiteral("点\"退货\"后会自动增加一行数量为负数的商品")));
    // The return adds a new row 1 that carries the quantity 3 as -3.
    QCOMPARE(added->rowCount(), 3);
    QCOMPARE(added->item(1, AddedCol::Quantity)->text(), QStringLiteral("-3"));

    // With pickup open, Delete on a package line moves it to the replaced list.
    editor->setPickupFinished(false);
    QTableWidget* package = host.grid(GoodsGrid::Package);
    package->setFocus();
    package->setCurrentCell(0, 1);
    QTest::keyClick(package, Qt::Key_Delete);
    // The package list keeps only its entry row. The moved line joins the replaced list, which
    // then has 2 rows with its entry row.
    QCOMPARE(package->rowCount(), 1);
    QTableWidget* replaced = host.grid(GoodsGrid::Replaced);
    QCOMPARE(replaced->rowCount(), 2);
    // The catalogue's "80" comes over as the amount it is.
    QCOMPARE(replaced->item(0, 2)->text(), QStringLiteral("80.00"));
}

void TestGoodsLineEditor::fitsABookingWindowWithTheCatalogueShown() {
    QWidget window;
    window.resize(1024, 768);
    auto* layout = new QVBoxLayout(&window);
    layout->addSpacing(300);  // the booking's customer and order fields
    auto* editor = new GoodsLineEditor(GoodsVariant::booking(), &window);
    layout->addWidget(editor, 1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    editor->showCatalogue(AddTarget::Consumption);
    QCoreApplication::processEvents();
    // With 300 of order fields above, the editor and the open catalogue still fit in 1024 by 768,
    // and every grid lies left of the catalogue.
    QVERIFY2(window.minimumSizeHint().width() <= 1024,
             qPrintable(QString::number(window.minimumSizeHint().width())));
    QVERIFY(window.minimumSizeHint().height() <= 768);
    for (GoodsGrid g : {GoodsGrid::Package, GoodsGrid::Replaced, GoodsGrid::Added})
        QVERIFY(editor->grid(g)->geometry().right() < editor->catalogue()->geometry().left());
}

// "添加商品" beside the package and added lists opens the catalogue as their menu
// items do; the window grows by the panel as far as the screen allows, moving left
// for it, and gets its place and size back when the panel closes.
void TestGoodsLineEditor::addGoodsButtonsAndAWindowWidenedWithinTheScreen() {
    test::RecordingMessages messages;
    Host host(GoodsVariant::booking());
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    GoodsLineEditor* editor = host.editor;
    // Buttons 1 and 3 belong to the package and added lists; no button numbered 2 exists.
    auto* addToPackage = editor->findChild<QToolButton*>(QStringLiteral("addGoodsButton1"));
    auto* addToAdded = editor->findChild<QToolButton*>(QStringLiteral("addGoodsButton3"));
    QVERIFY(addToPackage && addToAdded);
    QCOMPARE(addToAdded->text(), QStringLiteral("添加商品"));
    QVERIFY(!editor->findChild<QToolButton*>(QStringLiteral("addGoodsButton2")));

    const QRect room = host.window.screen()->availableGeometry();
    if (room.width() < 1024) QSKIP("needs a screen of at least 1024x768 (ctest gives it one)");
    // The window is 100 narrower than the screen and sits 60 in from its left edge. Widening it to
    // the full width therefore needs a move to the left.
    host.window.resize(room.width() - 100, 500);
    host.window.move(room.left() + 60, room.top());
    QCoreApplication::processEvents();
    const QRect before = host.window.frameGeometry();

    addToAdded->click();
    QVERIFY(editor->catalogueShown());
    QCOMPARE(editor->catalogue()->target(0), AddTarget::Consumption);
    QCoreApplication::processEvents();
    const QRect widened = host.window.frameGeometry();
    QCOMPARE(widened.width(), room.width());
    QVERIFY(room.contains(widened));
    // The other list's button changes the choice and leaves the panel open.
    addToPackage->click();
    QVERIFY(editor->catalogueShown());
    QCOMPARE(editor->catalogue()->target(0), AddTarget::Gift);
    // A second click of the same button closes the panel, and the window returns to the frame it
    // had before.
    addToPackage->click();
    QVERIFY(!editor->catalogueShown());
    QCoreApplication::processEvents();
    QCOMPARE(host.window.frameGeometry(), before);
}

QTEST_MAIN(TestGoodsLineEditor)
#include "tst_goodslines_editor.moc"
