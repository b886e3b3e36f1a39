/*
 * Exercises the booking window through its widgets, backed by a temporary demo studio, and checks
 * both what it shows and what it writes to the database. Helpers find widgets by object name,
 * press Enter to walk the field order, fill an order directly and add goods lines through the
 * goods editor's line model. A RecordingMessages object captures each prompt and supplies answers,
 * and modal hooks act on dialogs such as customer detail and card setting as they open. init()
 * signs in the same operator before every test, which fixes discount rights. Saved data is checked
 * by counting rows in the order, payment, goods and flow tables.
 */
#include "core/access/CurrentOperator.h"
#include "core/catalogue/DemoStudio.h"
#include "core/catalogue/StudioSettings.h"
#include "core/common/Dates.h"
#include "core/orders/Booking.h"
#include "core/store/Connections.h"
#include "core/store/Sql.h"
#include "support/TempStudio.h"
#include "ui/catalogue/BookingWindowLink.h"
#include "ui/catalogue/TFormAutoid.h"
#include "ui/orders/TFormKeHuZiLiao.h"
#include "ui/orders/TFormYuYue.h"
#include "ui/shell/HelpWindows.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"
#include "ui/widgets/GoodsLineEditor.h"
#include "uisupport/ModalDriver.h"
#include "uisupport/RecordingMessages.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QtTest>

using namespace studio;
using namespace studio::ui;
using orders::AddTarget;
using orders::GoodsGrid;

namespace {

// Closes a modal window however the checks on it end, so a failed check cannot
// leave the test waiting on it.
struct CloseAtEnd {
    QWidget* window;
    ~CloseAtEnd() {
        if (window->isVisible()) window->close();
    }
};

// Seeds each temporary studio with the demo catalogue, which supplies the packages, departments,
// staff and goods the tests select by index or code.
store::SetupOptions demo() {
    store::SetupOptions o;
    o.seed = catalogue::seedDemoStudio;
    return o;
}

// Looks up a child widget by object name and logs the name when nothing matches, so a renamed
// widget is identified by name in the test output.
template <typename T>
T* child(QWidget* w, const char* name) {
    T* found = w->findChild<T*>(QString::fromLatin1(name));
    if (!found) qWarning("no %s", name);
    return found;
}

QLineEdit* edit(QWidget* w, const char* name) {
    return child<QLineEdit>(w, name);
}
QComboBox* combo(QWidget* w, const char* name) {
    return child<QComboBox>(w, name);
}
void click(QWidget* w, const char* name) {
    child<QPushButton>(w, name)->click();
}
// Sends Return to the widget. The booking window moves focus along its field order on Return, as
// the focusName() checks in bookFromCardToSavedOrder follow step by step.
void enter(QWidget* w) {
    QTest::keyClick(w, Qt::Key_Return);
}
QString focusName() {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// The operator at the desk: may sell at 80 % of the catalogue price.
void signIn() {
    CurrentOperator = {QStringLiteral("01"), QStringLiteral("8"), QStringLiteral("管理员")};
}

// An order opened on a card with package 2 (唯美韩式, 2999), 门市部 / 李婷 and 500 paid,
// set straight into the fields.
void fillBooking(TFormYuYue& window, const QString& card = QStringLiteral("A100")) {
    edit(&window, "member")->setText(card);
    // Opens the order for the card just set, without going through the keyboard.
    window.openOrder();
    QComboBox* package = combo(&window, "taoxiname");
    package->setCurrentIndex(1);
    // In Qt, setCurrentIndex does not emit activated, which follows only a user's choice. The
    // signal is raised by hand so the window loads the package's price, photos and goods.
    emit package->activated(1);
    combo(&window, "bumen")->setCurrentIndex(0);
    combo(&window, "fuzeren")->setCurrentIndex(0);
    edit(&window, "dingjin")->setText(QStringLiteral("500"));
}

// One added goods line as the catalogue gives it, with its serving employee.
void addGoods(GoodsLineEditor* editor, const QString& spid, const QString& staff) {
    // The line is added through the editor's line model and the grids are redrawn afterwards. The
    // employee goes on the last row of the Added grid, which is the line just added. An empty
    // staff leaves that line without an employee, which is the case the lineStaff refusal needs.
    orders::GoodsLines& lines = editor->editLines();
    lines.addFromCatalogue(spid, AddTarget::Consumption, dates::today());
    if (!staff.isEmpty()) lines.commitStaff(lines.dataRows(GoodsGrid::Added) - 1, staff);
    editor->refresh();
}

// Sums the rows in the five tables a saved booking writes to. A result of zero after a refused
// save means nothing was left behind, even by a save that failed part way through.
int rowsOfTheOrder(const test::TempStudio& studio) {
    return studio.count(QStringLiteral("dingdan")) + studio.count(QStringLiteral("sk")) +
           studio.count(QStringLiteral("txzengjia1")) + studio.count(QStringLiteral("txzengjia3")) +
           studio.count(QStringLiteral("liucheng"));
}

}  // namespace

class TestBooking : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // init() runs before every test function, so each one starts with this operator and its 80 %
    // discount right.
    void init() { signIn(); }
    void bookFromCardToSavedOrder_data();
    void bookFromCardToSavedOrder();
    void cardNumberRules();
    void generatedCardOpensAtOnce();
    void saveRefusalsStoreNothing_data();
    void saveRefusalsStoreNothing();
    void cardSettingClosesTheBookingWindow();
    void openedFromTheMenuOnceAndFreshEachTime();
    void helpStaysBesideTheWindow();
    void fitsTheSmallestScreen();
    void numberShownIsTheOneGiven();
    void escAsksBeforeThrowingAnOrderAway();
};

void TestBooking::bookFromCardToSavedOrder_data() {
    QTest::addColumn<QString>("threshold");
    QTest::addColumn<bool>("vip");
    // The test reaches a receivable of 3180.00. A threshold equal to it upgrades the customer to
    // VIP, one a cent higher does not, and an empty threshold upgrades no one.
    QTest::newRow("no threshold set") << "" << false;
    QTest::newRow("receivable equals the threshold") << "3180.00" << true;
    QTest::newRow("one cent short") << "3180.01" << false;
}

void TestBooking::bookFromCardToSavedOrder() {
    QFETCH(QString, threshold);
    QFETCH(bool, vip);
    test::TempStudio studio(demo());
    QVERIFY2(studio.ok(), qPrintable(studio.error()));
    sql::exec(studio.main(), QStringLiteral("update mbmoney set mbmoney=:t"),
              {{QStringLiteral(":t"), threshold.isEmpty() ? QVariant() : QVariant(threshold)}});
    test::RecordingMessages messages;
    // Every question is answered no unless a test says otherwise, so the final print question
    // prints nothing here.
    messages.setDefaultAnswer(false);
    const QString today = dates::todayText();

    TFormYuYue window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Before a card is opened only the card field is active: focus is in it, and both the order
    // fields and the goods editor are hidden.
    QCOMPARE(focusName(), QStringLiteral("member"));
    QVERIFY(!child<QWidget>(&window, "orderFields")->isVisible());
    QVERIFY(!window.goodsEditor()->isVisible());

    // Card number typed, Enter opens the order.
    QTest::keyClicks(edit(&window, "member"), QStringLiteral("A100"));
    enter(edit(&window, "member"));
    QVERIFY(window.orderOpen());
    QVERIFY(window.goodsEditor()->isVisible());
    // kehuid shows the number the order is expected to get, which is 1 in a fresh studio. The
    // booking date starts as today.
    QCOMPARE(child<QLabel>(&window, "kehuid")->text(), QStringLiteral("1"));
    QCOMPARE(edit(&window, "yuyuedate")->text(), today);
    QCOMPARE(focusName(), QStringLiteral("sgid"));

    enter(edit(&window, "sgid"));
    QCOMPARE(focusName(), QStringLiteral("namev"));
    edit(&window, "namev")->insert(QStringLiteral("刘丽"));
    enter(edit(&window, "namev"));
    edit(&window, "name")->insert(QStringLiteral("张伟"));
    enter(edit(&window, "name"));

    // The package list opens; choosing 唯美韩式 fills price, photos and its goods.
    QComboBox* package = combo(&window, "taoxiname");
    // Enter on name pops the package list open, and Enter in that list picks the highlighted row,
    // as a user's keys would.
    QVERIFY(package->view()->isVisible());
    package->view()->setCurrentIndex(package->model()->index(1, 0));
    enter(package->view());
    QCOMPARE(package->currentText(), QStringLiteral("唯美韩式"));
    // Choosing row 1 fills in the price as 2999.00 and the photo count as 30, lists nine package
    // goods, and moves focus on to the booking date.
    QCOMPARE(edit(&window, "jiage")->text(), QStringLiteral("2999.00"));
    QCOMPARE(edit(&window, "zengsongzhangshu")->text(), QStringLiteral("30"));
    QTableWidget* packageGoods = window.goodsEditor()->grid(GoodsGrid::Package);
    QCOMPARE(packageGoods->rowCount(), 9);
    QCOMPARE(packageGoods->item(0, 1)->text(), QStringLiteral("韩式水晶相册"));
    QCOMPARE(focusName(), QStringLiteral("yuyuedate"));

    // Dates: today when arriving empty; a text that is no date is undone.
    enter(edit(&window, "yuyuedate"));
    QLineEdit* shooting = edit(&window, "paizhaodate");
    QCOMPARE(shooting->text(), today);
    shooting->selectAll();
    // A text that is not a valid date, here month 13 day 45, is put back to today when Enter
    // leaves the field.
    QTest::keyClicks(shooting, QStringLiteral("2026-13-45"));
    enter(shooting);
    QCOMPARE(shooting->text(), today);
    QLineEdit* wedding = edit(&window, "jiehundate");
    QCOMPARE(focusName(), QStringLiteral("jiehundate"));
    wedding->selectAll();
    // Characters that cannot belong to a date are refused as they are typed, so the trailing
    // letters never reach the text.
    QTest::keyClicks(wedding, QStringLiteral("2027-01-18abc"));
    QCOMPARE(wedding->text(), QStringLiteral("2027-01-18"));
    enter(wedding);

    // Department, then its staff.
    QCOMPARE(focusName(), QStringLiteral("bumen"));
    // Down on the department selects 门市部 and fills the staff list with two entries for it; Down
    // there then selects 李婷.
    QTest::keyClick(combo(&window, "bumen"), Qt::Key_Down);
    QCOMPARE(combo(&window, "bumen")->currentText(), QStringLiteral("门市部"));
    QCOMPARE(combo(&window, "fuzeren")->count(), 2);
    enter(combo(&window, "bumen"));
    QTest::keyClick(combo(&window, "fuzeren"), Qt::Key_Down);
    QCOMPARE(combo(&window, "fuzeren")->currentText(), QStringLiteral("李婷"));
    enter(combo(&window, "fuzeren"));

    // Amounts: letters dropped, "0.00" form on leaving.
    QCOMPARE(focusName(), QStringLiteral("dzjine"));
    // "9x9" loses its letter as it is typed, and the remaining 99 is shown as 99.00 once Enter
    // leaves the field.
    QTest::keyClicks(edit(&window, "dzjine"), QStringLiteral("9x9"));
    enter(edit(&window, "dzjine"));
    QCOMPARE(edit(&window, "dzjine")->text(), QStringLiteral("99.00"));
    QTest::keyClicks(edit(&window, "dingjin"), QStringLiteral("500"));
    enter(edit(&window, "dingjin"));
    QCOMPARE(edit(&window, "dingjin")->text(), QStringLiteral("500.00"));
    QCOMPARE(focusName(), QStringLiteral("tuijianren"));
    enter(edit(&window, "tuijianren"));
    QCOMPARE(focusName(), QStringLiteral("liuchengbeizhu"));

    GoodsLineEditor* goods = window.goodsEditor();
    // 2900.00 equals the 2999.00 package price less the 99.00 entered in dzjine. Adding goods 201
    // raises the receivable by 280.00 to 3180.00, and with 500.00 received the arrears are 3180.00
    // − 500.00 = 2680.00.
    QCOMPARE(goods->figures().receivableText(), QStringLiteral("2900.00"));
    addGoods(goods, QStringLiteral("201"), QStringLiteral("王芳"));
    QCOMPARE(goods->figures().receivableText(), QStringLiteral("3180.00"));
    QCOMPARE(goods->figures().receivedText(), QStringLiteral("500.00"));
    QCOMPARE(goods->arrearsText(), QStringLiteral("2680.00"));

    bool detailShown = false;
    // Saving opens the customer detail dialog as a modal window. Its hook checks that the woman's
    // name and the wedding date were carried over, picks an origin from the demo list, adds a
    // phone number and saves the dialog.
    test::whenModalOpens([&](QWidget* w) {
        const CloseAtEnd closer{w};
        auto* detail = qobject_cast<TFormKeHuZiLiao*>(w);
        QVERIFY(detail);
        detailShown = true;
        QCOMPARE(edit(w, "namev")->text(), QStringLiteral("刘丽"));
        QCOMPARE(edit(w, "jiehundate")->text(), QStringLiteral("2027-01-18"));
        // The demo studio lists its origins: one is chosen.
        QComboBox* origin = combo(w, "keyuandi");
        QVERIFY(!origin->isEditable());
        origin->setCurrentIndex(origin->findText(QStringLiteral("滨江区")));
        edit(w, "vpostb")->setText(QStringLiteral("13900001111"));
        click(w, "saveButton");
    });
    click(&window, "saveButton");
    QVERIFY(detailShown);

    // Two prompts follow in order: the save confirmation, worded differently when the customer
    // became a VIP, and then the print question, which the default answer declines.
    const QString saved =
        vip ? QStringLiteral("保存成功，该客户已升级为贵宾！") : QStringLiteral("保存成功！");
    QCOMPARE(messages.texts(), (QStringList{saved, QStringLiteral("   是否打印约单内容？")}));
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(!window.isVisible());
    QCOMPARE(window.vipUpgrade(), vip);

    // Exactly one order row is written. Its columns hold what was typed, today's dates, the chosen
    // staff member, the arrears and the fields entered in the detail dialog.
    QCOMPARE(studio.count(QStringLiteral("dingdan")), 1);
    const qint64 kehuid = window.savedKehuid();
    QSqlQuery order =
        sql::exec(studio.main(), QStringLiteral("select * from dingdan where kehuid=:k"),
                  {{QStringLiteral(":k"), kehuid}});
    QVERIFY(order.next());
    auto column = [&order](const char* name) {
        return order.value(QString::fromLatin1(name)).toString();
    };
    QCOMPARE(column("member"), QStringLiteral("A100"));
    QCOMPARE(column("name"), QStringLiteral("张伟"));
    QCOMPARE(column("namev"), QStringLiteral("刘丽"));
    QCOMPARE(column("taoxiname"), QStringLiteral("唯美韩式"));
    QCOMPARE(column("dzjine"), QStringLiteral("99.00"));
    QCOMPARE(column("dingjin"), QStringLiteral("500.00"));
    QCOMPARE(column("yyskdate"), today);
    QCOMPARE(column("qiankuan"), QStringLiteral("2680.00"));
    QCOMPARE(column("paizhaodate"), today);
    QCOMPARE(column("jiehundate"), QStringLiteral("2027-01-18"));
    QCOMPARE(column("fuzeren"), QStringLiteral("李婷"));
    QCOMPARE(column("yyend"), QStringLiteral("1"));
    QCOMPARE(column("vpostb"), QStringLiteral("13900001111"));
    QCOMPARE(column("keyuandi"), QStringLiteral("滨江区"));
    // The deposit becomes a single payment row credited to the order's staff member.
    QCOMPARE(
        studio.count(
            QStringLiteral("sk"),
            QStringLiteral("xiangmu='预约收款' and bukuan='500.00' and ren='李婷' and yeji='1'")),
        1);
    // The goods rows in txzengjia1 and txzengjia3, and the single liucheng row, all carry kehuid
    // 1. The one txzengjia3 row holds 王芳 as employee of the added line.
    QCOMPARE(
        studio.count(QStringLiteral("txzengjia1"), QStringLiteral("kehuid1='1' and member='A100'")),
        8);
    QCOMPARE(
        studio.count(QStringLiteral("txzengjia3"), QStringLiteral("kehuid3='1' and ren='王芳'")),
        1);
    QCOMPARE(studio.count(QStringLiteral("liucheng"), QStringLiteral("kehuid='1'")), 1);
    // A member row with this card and phone number exists only when the receivable reached the VIP
    // threshold.
    QCOMPARE(studio.count(QStringLiteral("member"),
                          QStringLiteral("member='A100' and vpostb='13900001111'")),
             vip ? 1 : 0);
}

void TestBooking::cardNumberRules() {
    test::TempStudio studio(demo());
    QVERIFY(studio.ok());
    // B1 has an order that is not yet collected (qjend 0), C1 has a finished one (qjend 1), and M1
    // is a member with no order.
    studio.exec(
        QStringLiteral("insert into dingdan (member, name, namev, qjend) values "
                       "('B1', '赵一', '钱一', 0), ('C1', '孙二', '周二', 1)"));
    studio.exec(QStringLiteral(
        "insert into member (member, name, namev) values ('M1', '吴会员', '郑会员')"));
    test::RecordingMessages messages;
    TFormYuYue window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QLineEdit* member = edit(&window, "member");

    // An empty card is refused both by Enter and by the open button, each with its own wording,
    // and no order opens.
    enter(member);
    QCOMPARE(messages.shown().last().kind, QStringLiteral("prompt"));
    QCOMPARE(messages.shown().last().title, QStringLiteral("错误"));
    QCOMPARE(messages.last(), QStringLiteral("会员卡号不能为空！"));
    click(&window, "openButton");
    QCOMPARE(messages.last(), QStringLiteral("错误，会员卡号不能为空！"));
    QVERIFY(!window.orderOpen());

    QTest::keyClicks(member, QStringLiteral("B1"));
    enter(member);
    // A card whose order has not been collected is refused, and the order fields stay hidden.
    QVERIFY(messages.last().startsWith(
        QStringLiteral("该卡号的客户没有完成取件操作，不能在进行预约！")));
    QVERIFY(!window.orderOpen());
    QVERIFY(!child<QWidget>(&window, "orderFields")->isVisible());

    // A finished card books again under its first order's names, which stay as they are.
    member->setText(QStringLiteral("C1"));
    enter(member);
    QVERIFY(window.orderOpen());
    // The names come from C1's order and namev is read-only. C1 is not in the member table, so no
    // member mark is shown.
    QCOMPARE(edit(&window, "name")->text(), QStringLiteral("孙二"));
    QVERIFY(edit(&window, "namev")->isReadOnly());
    QVERIFY(!child<QLabel>(&window, "memberMark")->isVisible());

    // Opening another card starts afresh: a member's names, the member mark.
    edit(&window, "sgid")->setText(QStringLiteral("S-9"));
    member->setText(QStringLiteral("M1"));
    click(&window, "openButton");
    QCOMPARE(edit(&window, "name")->text(), QStringLiteral("吴会员"));
    QCOMPARE(edit(&window, "namev")->text(), QStringLiteral("郑会员"));
    QVERIFY(child<QLabel>(&window, "memberMark")->isVisible());
    // The sgid typed earlier is cleared, showing that nothing from the previous order carries over
    // to the new card.
    QCOMPARE(edit(&window, "sgid")->text(), QString());

    // An unknown card opens with empty, editable names and no member mark.
    member->setText(QStringLiteral("N1"));
    enter(member);
    QVERIFY(!edit(&window, "namev")->isReadOnly());
    QCOMPARE(edit(&window, "namev")->text(), QString());
    QVERIFY(!child<QLabel>(&window, "memberMark")->isVisible());

    // Without a card there is nothing to choose a package for.
    member->clear();
    QComboBox* package = combo(&window, "taoxiname");
    package->setCurrentIndex(2);
    // activated is emitted by hand for the same reason as in fillBooking.
    emit package->activated(2);
    QCOMPARE(messages.shown().last().title, QStringLiteral(" "));
    QCOMPARE(messages.last(), QStringLiteral("您应该从会员卡号开始，请刷卡！"));
    // The refused choice is undone: no package is selected and no price is filled in.
    QCOMPARE(package->currentIndex(), -1);
    QCOMPARE(edit(&window, "jiage")->text(), QString());
}

void TestBooking::generatedCardOpensAtOnce() {
    test::TempStudio studio(demo());
    QVERIFY(studio.ok());
    // Cards are generated from today's date plus a sequence. With day+"007" already taken the next
    // is day+"008", while the "VIP"-prefixed card does not affect it. The two existing orders make
    // the next kehuid 3.
    catalogue::setCardMode(studio.main(), catalogue::CardMode::Generated);
    const QString day = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // A typed card holding today's date takes no part in the sequence.
    sql::exec(studio.main(),
              QStringLiteral("insert into dingdan (member, qjend) values (:a, 1), (:b, 1)"),
              {{QStringLiteral(":a"), day + QStringLiteral("007")},
               {QStringLiteral(":b"), QStringLiteral("VIP") + day}});
    test::RecordingMessages messages;
    {
        TFormYuYue window;
        // openBookingWindow() returns the window while it exists, and nullptr once the block has
        // destroyed it.
        QCOMPARE(openBookingWindow(), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(edit(&window, "member")->text(), day + QStringLiteral("008"));
        // A generated card opens its order at once, with no prompt, and puts focus on namev.
        QVERIFY(window.orderOpen());
        QCOMPARE(focusName(), QStringLiteral("namev"));
        QCOMPARE(child<QLabel>(&window, "kehuid")->text(), QStringLiteral("3"));
    }
    QCOMPARE(openBookingWindow(), nullptr);
    QVERIFY(messages.shown().isEmpty());
}

void TestBooking::saveRefusalsStoreNothing_data() {
    // Each row injects one fault before saving and gives the expected title, the exact message and
    // the field that must get focus. An empty focus means focus is not checked.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const QString required =
        QStringLiteral("提示：套系名称、套系价格、套系张数、定单部门、定单人员不能为空！");
    QTest::newRow("no staff") << "staff"
                              << "提示" << required << "taoxiname";
    QTest::newRow("no package price") << "price"
                                      << "提示" << required << "taoxiname";
    QTest::newRow("added line without its employee") << "lineStaff"
                                                     << "增加商品录入不完整"
                                                     << "数量,价格,服务人员不能为空！"
                                                     << "StringGrid3";
    // The added line raised the receivable by 280.00, and 80 % of 280.00 is 224.00, so a price of
    // 223.99 is one cent under what this operator may give.
    QTest::newRow("price below the discount right") << "floor"
                                                    << "提示"
                                                    << "超出了打折权限，系统不接受！"
                                                    << "StringGrid3";
    QTest::newRow("deposit that is no amount") << "deposit"
                                               << "提示"
                                               << "预约收款必须是数字！"
                                               << "";
    // The card is changed from A100 to B2 after the order was opened on A100.
    QTest::newRow("card changed after opening") << "card"
                                                << "错误"
                                                << "会员卡号已经改变，请按“开 单”重新开单！"
                                                << "member";
    // The trigger makes the liucheng insert abort, so the zero row count afterwards shows that the
    // rows written earlier were not kept.
    QTest::newRow("the store fails half-way") << "store"
                                              << "交易错误"
                                              << "出现异常，没有保存，请关闭该窗口，重新进入！"
                                              << "";
}

void TestBooking::saveRefusalsStoreNothing() {
    QFETCH(QString, fault);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    test::TempStudio studio(demo());
    QVERIFY(studio.ok());
    test::RecordingMessages messages;
    TFormYuYue window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    fillBooking(window);
    GoodsLineEditor* goods = window.goodsEditor();
    addGoods(goods, QStringLiteral("201"),
             fault == u"lineStaff" ? QString() : QStringLiteral("王芳"));
    if (fault == u"staff") combo(&window, "fuzeren")->setCurrentIndex(-1);
    if (fault == u"price") edit(&window, "jiage")->clear();
    if (fault == u"floor")
        goods->editLines().setCell(GoodsGrid::Added, 0, orders::AddedCol::Price,
                                   QStringLiteral("223.99"));
    if (fault == u"deposit") edit(&window, "dingjin")->setText(QStringLiteral("1.2.3"));
    if (fault == u"card") edit(&window, "member")->setText(QStringLiteral("B2"));
    // Fails after the order, payment and goods rows are written.
    if (fault == u"store")
        studio.exec(
            QStringLiteral("create trigger no_flow before insert on liucheng "
                           "begin select raise(abort, 'disk full'); end"));
    // Prompts raised while filling the form are dropped, so the count below sees only the save's
    // own message.
    messages.clear();

    click(&window, "saveButton");
    // In every case there is exactly one message, no rows in any of the five tables, no kehuid
    // given, and the window stays open for the order to be corrected.
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().title, title);
    QCOMPARE(messages.last(), message);
    if (!focus.isEmpty()) QCOMPARE(focusName(), focus);
    QCOMPARE(rowsOfTheOrder(studio), 0);
    QCOMPARE(window.savedKehuid(), 0);
    QVERIFY(window.isVisible());
}

void TestBooking::cardSettingClosesTheBookingWindow() {
    test::TempStudio studio(demo());
    QVERIFY(studio.ok());
    test::RecordingMessages messages;
    TFormYuYue window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The setting button opens the card setting dialog modally. Switching it to generated cards
    // and saving closes the booking window with a single notice, and no booking window is
    // registered afterwards.
    test::whenModalOpens([](QWidget* w) {
        const CloseAtEnd closer{w};
        QVERIFY(qobject_cast<TFormAutoid*>(w));
        child<QRadioButton>(w, "generatedOption")->setChecked(true);
        click(w, "saveButton");
    });
    click(&window, "settingButton");
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("会员卡设置已经更改，请重新点击预约进入。")});
    QVERIFY(!window.isVisible());
    QCOMPARE(openBookingWindow(), nullptr);
    QCOMPARE(catalogue::cardMode(studio.main()), catalogue::CardMode::Generated);
}

void TestBooking::openedFromTheMenuOnceAndFreshEachTime() {
    test::TempStudio studio(demo());
    QVERIFY(studio.ok());
    Tfmmain main;
    // The main window is set up on the temporary studio at 1024×768 and its hubs are prepared
    // before the booking menu action is looked up.
    QVERIFY(main.initialise(studio.folder(), QSize(1024, 768)).ok());
    main.show();
    main.prepareHubs();
    test::RecordingMessages messages;
    auto* menu = main.findChild<QAction*>(QStringLiteral("menu_TFormYuYue"));
    QVERIFY(menu && menu->isEnabled());

    // QPointer becomes null when the window is deleted, which shows that leaving by the exit
    // button destroys the booking window instead of hiding it.
    QPointer<QWidget> first;
    test::whenModalOpens([&](QWidget* w) {
        const CloseAtEnd closer{w};
        first = w;
        QVERIFY(qobject_cast<TFormYuYue*>(w));
        QCOMPARE(openBookingWindow(), w);
        // A second opening while it is there brings the same window back.
        QVERIFY(main.navigator()->open(QStringLiteral("TFormYuYue"), &main));
        QCOMPARE(QApplication::activeModalWidget(), w);
        edit(w, "member")->setText(QStringLiteral("A1"));
        click(w, "openButton");
        QVERIFY(child<QWidget>(w, "orderFields")->isVisible());
        click(w, "exitButton");
    });
    menu->trigger();
    QVERIFY(first.isNull());
    QCOMPARE(openBookingWindow(), nullptr);

    // The second opening must be a new window, with no card and no order fields, and closing it
    // stores no order.
    test::whenModalOpens([&](QWidget* w) {
        const CloseAtEnd closer{w};
        QCOMPARE(edit(w, "member")->text(), QString());
        QVERIFY(!child<QWidget>(w, "orderFields")->isVisible());
        click(w, "closeButton");
    });
    menu->trigger();
    QCOMPARE(studio.count(QStringLiteral("dingdan")), 0);
    // Closes the main window without its closing question, so the test does not wait on it.
    main.closeWithoutConfirmation();
}

void TestBooking::helpStaysBesideTheWindow() {
    test::TempStudio studio(demo());
    QVERIFY(studio.ok());
    TFormYuYue window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    click(&window, "helpButton");
    // Help opens as a non-modal child of the booking window, with its own title and text.
    auto* help = window.findChild<TFormhelp1*>();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QVERIFY(!help->isModal());
    QCOMPARE(help->windowTitle(), QStringLiteral("预约帮助"));
    QVERIFY(
        help->text()->toPlainText().contains(QStringLiteral("同一张卡只能有一张没有取件的定单")));
    help->close();
    // Closing help deletes it through a deferred delete. Processing those events here lets
    // findChild confirm it is gone, while the booking window stays open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window.findChild<TFormhelp1*>());
    QVERIFY(window.isVisible());
}

// Another seat books between opening and saving: the window predicted the number the
// other order took, and shows the one its own order was given.
void TestBooking::numberShownIsTheOneGiven() {
    test::TempStudio studio(demo());
    QVERIFY(studio.ok());
    test::RecordingMessages messages;
    messages.setDefaultAnswer(false);
    TFormYuYue window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    fillBooking(window);
    // Neither window has saved, so both predict kehuid 1.
    QCOMPARE(child<QLabel>(&window, "kehuid")->text(), QStringLiteral("1"));

    TFormYuYue other;
    fillBooking(other, QStringLiteral("B200"));
    // Whatever modal window the save opens is closed at once. The other window saves first and
    // gets 1.
    test::whenModalOpens([](QWidget* w) { w->close(); });
    click(&other, "saveButton");
    QCOMPARE(other.savedKehuid(), 1);

    test::whenModalOpens([](QWidget* w) { w->close(); });
    click(&window, "saveButton");
    // The first window's save is given 2, and its label changes from the predicted 1 to the number
    // actually given.
    QCOMPARE(window.savedKehuid(), 2);
    QCOMPARE(child<QLabel>(&window, "kehuid")->text(), QStringLiteral("2"));
}

void TestBooking::fitsTheSmallestScreen() {
    test::TempStudio studio(demo());
    QVERIFY(studio.ok());
    test::RecordingMessages messages;
    TFormYuYue window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    fillBooking(window);
    // The catalogue is shown, and events are processed so the layouts settle, before the size is
    // measured, so the measurement includes it.
    window.goodsEditor()->showCatalogue(AddTarget::Consumption);
    QCoreApplication::processEvents();
    const QSize needed = window.minimumSizeHint();
    // The window must fit 1024×740. On failure the message prints the size the window needs.
    QVERIFY2(needed.width() <= 1024 && needed.height() <= 740,
             qPrintable(QStringLiteral("%1x%2").arg(needed.width()).arg(needed.height())));
    QVERIFY(window.width() <= 1024 && window.height() <= 740);
    // Every caption and field of the order shows whole.
    for (QWidget* field : child<QWidget>(&window, "orderFields")->findChildren<QWidget*>()) {
        // Hidden fields are skipped, since their size hints do not affect what shows.
        if (!field->isVisible()) continue;
        QVERIFY2(field->width() >= field->minimumSizeHint().width(),
                 qPrintable(field->objectName()));
    }
}

// Esc in any field (or the close box) throws a half-entered order away only when the
// operator says so; an order opened and left untouched closes without a word.
void TestBooking::escAsksBeforeThrowingAnOrderAway() {
    test::TempStudio studio(demo());
    QVERIFY(studio.ok());
    test::RecordingMessages messages;
    {
        TFormYuYue untouched;
        untouched.show();
        QVERIFY(QTest::qWaitForWindowActive(&untouched));
        edit(&untouched, "member")->setText(QStringLiteral("A100"));
        untouched.openOrder();
        // Esc on an order nobody has typed into closes the window at once, with no question.
        QTest::keyClick(edit(&untouched, "sgid"), Qt::Key_Escape);
        QVERIFY(!untouched.isVisible());
        QVERIFY(messages.shown().isEmpty());
    }
    TFormYuYue window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit(&window, "member")->setText(QStringLiteral("A100"));
    window.openOrder();
    edit(&window, "namev")->setFocus();
    edit(&window, "namev")->insert(QStringLiteral("刘丽"));
    // Yes means going back to save: the window stays open and keeps the typed name.
    messages.answer(true);
    QTest::keyClick(edit(&window, "namev"), Qt::Key_Escape);
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().title, QStringLiteral("退出提示"));
    QCOMPARE(messages.last(), QStringLiteral("预约的内容还没有保存，想返回保存吗?"));
    QVERIFY(window.isVisible());
    QCOMPARE(edit(&window, "namev")->text(), QStringLiteral("刘丽"));
    // No lets the close box throw the order away, and nothing reaches dingdan.
    messages.answer(false);
    window.close();
    QVERIFY(!window.isVisible());
    QCOMPARE(studio.count(QStringLiteral("dingdan")), 0);
}

// QTEST_MAIN creates the application object and runs every test slot, with init() before each one.
QTEST_MAIN(TestBooking)
#include "tst_booking_window.moc"
