/*
 * Tests the booking customer windows against a seeded temporary studio: the TFormKeHuZiLiao
 * customer detail, the consumption view opened from TFormxiangxi, the three pages of
 * TFormEditKaHao, the right that guards that window, and the TFormmbmoney VIP threshold. The
 * Studio fixture opens a TempStudio, seeds it with seed and sets an operator. RecordingMessages
 * records every message shown and supplies answers to questions. A modal window is handled by a
 * callback registered with whenModalOpens before the click that opens it. CloseAtEnd in that
 * callback closes the window even when a check returns early, so the opening click can return.
 */
#include "core/access/CurrentOperator.h"
#include "core/catalogue/DemoStudio.h"
#include "core/orders/BookingCards.h"
#include "core/store/Connections.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"
#include "support/BookedOrder.h"
#include "support/TempStudio.h"
#include "ui/customers/TFormmbmoney.h"
#include "ui/orders/TFormEditKaHao.h"
#include "ui/orders/TFormKeHuZiLiao.h"
#include "ui/orders/TFormkehuxiaofei.h"
#include "ui/orders/TFormxiangxi.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"
#include "uisupport/ModalDriver.h"
#include "uisupport/RecordingMessages.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace studio;
using namespace studio::ui;

namespace {

// Closes a modal window however the checks on it end, so a failed check cannot
// leave the test waiting on it.
struct CloseAtEnd {
    // Never null: the destructor dereferences it directly.
    QWidget* window;
    ~CloseAtEnd() {
        if (window->isVisible()) window->close();
    }
};

// Looks a widget up by object name and logs the name when none is found, so a renamed widget shows
// in the log before the failure it causes.
template <typename T>
T* child(QWidget* w, const char* name) {
    T* found = w->findChild<T*>(QString::fromLatin1(name));
    if (!found) qWarning("no %s", name);
    return found;
}
QLineEdit* edit(QWidget* w, const char* name) {
    return child<QLineEdit>(w, name);
}
void click(QWidget* w, const char* name) {
    child<QPushButton>(w, name)->click();
}

// Card K1: a finished order with full contact data (1) and a new booking (2);
// card K2: one open order. Payments and added goods of K1 over both orders.
void seed(const test::TempStudio& studio) {
    // Order 1 holds K1's full contact data, while order 2 (K1) and order 3 (K2) leave those fields
    // empty. The detail tests therefore see whether data is carried over from an earlier order.
    studio.exec(QStringLiteral(
        "insert into dingdan (kehuid, member, name, namev, tel, addr, npostb, nwork, vaddr, vwork, "
        "vbir, vtel, "
        "vpostb, jiehundate, keyuandi, qjend, taoxiname) values "
        "(1, 'K1', '王强', '李梅', '0571-1111', '文三路1号', '13800000001', '电信', '文三路1号', "
        "'银行', "
        "'1990-02-03', '0571-2222', '13900000002', '2020-10-01', '西湖区', 1, '浪漫经典'), "
        "(2, 'K1', '王强', '李梅', '', '', '', '', '', '', null, '', '', '2020-10-01', '', 0, "
        "'唯美韩式'), "
        "(3, 'K2', '赵六', '钱七', '', '', '', '', '', '', null, '', '', null, '', 0, "
        "'简约时尚')"));
    studio.exec(QStringLiteral("insert into keyuandi (keyuandi) values ('西湖区'), ('滨江区')"));
    // The K1 payments total 800.50: 500.00 + 300.5, with '1,000' counting nothing. K2's 900.00
    // stays out of K1's total.
    studio.exec(
        QStringLiteral("insert into sk (kehuid, member, xiangmu, bukuan, bukuandate) values "
                       "('1', 'K1', '预约收款', '500.00', '2020-05-01'), ('1', 'K1', '选片收款', "
                       "'1,000', '2020-06-01'), "
                       "('2', 'K1', '预约收款', '300.5', '2024-01-01'), ('3', 'K2', '预约收款', "
                       "'900.00', '2024-01-01')"));
    // The K1 goods total 370.00: 280 × 2 + 60 × 1.5 − 280 × 1 + 0 for 'abc'. K2's 360.00 frame is
    // not counted.
    studio.exec(QStringLiteral(
        "insert into txzengjia3 (kehuid3, zspid3, kehuname, jiage, shuliang, member) values "
        "('1', '201', '24寸放大照', '280.00', '2', 'K1'), ('1', '505', '加选精修照片', '60', "
        "'1.5', 'K1'), "
        "('2', '201', '24寸放大照', '280.00', '-1', 'K1'), ('2', '999', '手写单', 'abc', '3', "
        "'K1'), "
        "('3', '301', '24寸实木相框', '360.00', '1', 'K2')"));
    studio.exec(
        QStringLiteral("insert into txzengjia1 (kehuid1, zspid1, kehuname, shuliang, member) "
                       "values ('2', '101', '韩式水晶相册', '1', 'K1')"));
    // This insert sets no member column, so the card change test expects its single row to stay as
    // it is.
    studio.exec(
        QStringLiteral("insert into txzengjia2 (kehuid2, zspid2, kehuname, shuliang, jiage) values "
                       "('2', '104', '迷你相册', '1', '168')"));
    // Only K1 has a member row, so K2 can become a member only through an upgraded booking.
    studio.exec(QStringLiteral(
        "insert into member (member, name, namev, vpostb) values ('K1', '王强', '李梅', '139')"));
}

struct Studio {
    test::TempStudio studio;
    // The database is seeded only when the temporary studio opened; each test then checks ok()
    // itself.
    Studio() {
        if (studio.ok()) seed(studio);
        CurrentOperator = {QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("管理员")};
    }
    QString value(const QString& statement) const { return studio.value(statement).toString(); }
};

}  // namespace

class TestBookingCustomer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void detailOfARepeatCustomerCarriesTheEarlierData();
    void detailNeedsTheBridesMobileAndTheOrigin_data();
    void detailNeedsTheBridesMobileAndTheOrigin();
    void consumptionOfACard();
    void changeOfACardNumber_data();
    void changeOfACardNumber();
    void coupleDataOfACard();
    void stageDatesOfAnOrder();
    void cardWindowNeedsItsRight_data();
    void cardWindowNeedsItsRight();
    void vipConditionsFromTheMenuToTheMemberRow();
    void originBoxOfAStudioWithoutOrigins();
};

void TestBookingCustomer::detailOfARepeatCustomerCarriesTheEarlierData() {
    Studio s;
    QVERIFY(s.studio.ok());
    test::RecordingMessages messages;
    // A no answer declines the question about printing the booking form, so saving prints nothing.
    messages.setDefaultAnswer(false);
    // Order 2 is K1's second order: fromEarlierOrder reports that its empty fields were filled
    // from order 1, hence the values checked below.
    TFormKeHuZiLiao window(2, false);
    window.show();
    QVERIFY(window.fromEarlierOrder());
    QCOMPARE(edit(&window, "vpostb")->text(), QStringLiteral("13900000002"));
    QCOMPARE(edit(&window, "vbir")->text(), QStringLiteral("1990-02-03"));
    QCOMPARE(child<QComboBox>(&window, "keyuandi")->currentText(), QStringLiteral("西湖区"));
    // With origins in the keyuandi table the box only offers the list;
    // originBoxOfAStudioWithoutOrigins covers the editable case.
    QVERIFY(!child<QComboBox>(&window, "keyuandi")->isEditable());
    QVERIFY(child<QPushButton>(&window, "surveyButton")->isEnabled());
    edit(&window, "npostb")->setText(QStringLiteral("13800000009"));
    click(&window, "saveButton");

    // The print question is the only message, so the save passed every check without a warning.
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("   是否打印约单内容？")});
    QCOMPARE(window.result(), int(QDialog::Accepted));
    // addr, vwork, vbir and keyuandi come from order 1, and npostb is the value just typed.
    QCOMPARE(s.value(QStringLiteral(
                 "select addr || '|' || vwork || '|' || vbir || '|' || keyuandi || '|' || "
                 "npostb from dingdan where kehuid=2")),
             QStringLiteral("文三路1号|银行|1990-02-03|西湖区|13800000009"));
    // The card is a member already and the booking did not upgrade: no new member row.
    QCOMPARE(s.studio.count(QStringLiteral("member")), 1);
}

// Each row leaves out one of the two required fields: an empty mobile with the first origin, or a
// valid mobile with no origin selected (index -1).
void TestBookingCustomer::detailNeedsTheBridesMobileAndTheOrigin_data() {
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<int>("origin");
    QTest::newRow("no mobile") << "" << 0;
    QTest::newRow("no origin") << "13900000003" << -1;
}

void TestBookingCustomer::detailNeedsTheBridesMobileAndTheOrigin() {
    QFETCH(QString, mobile);
    QFETCH(int, origin);
    Studio s;
    QVERIFY(s.studio.ok());
    test::RecordingMessages messages;
    // Order 3 is K2's only order, so nothing is carried over and both fields start empty.
    TFormKeHuZiLiao window(3, true);
    window.show();
    QVERIFY(!window.fromEarlierOrder());
    QCOMPARE(child<QComboBox>(&window, "keyuandi")->count(), 2);
    edit(&window, "vpostb")->setText(mobile);
    child<QComboBox>(&window, "keyuandi")->setCurrentIndex(origin);
    click(&window, "saveButton");
    // A refused save shows exactly one prompt, keeps the window open and writes nothing: K2 has no
    // member row and vpostb keeps its seeded empty value.
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().kind, QStringLiteral("prompt"));
    QCOMPARE(messages.shown().first().title, QStringLiteral("警告"));
    QCOMPARE(messages.last(), QStringLiteral("女宾移动电话和客源地必须填写，为售后服务做准备！"));
    QVERIFY(window.isVisible());
    QCOMPARE(s.studio.count(QStringLiteral("member"), QStringLiteral("member='K2'")), 0);
    QCOMPARE(s.value(QStringLiteral("select vpostb from dingdan where kehuid=3")), QString());

    // Filled in, the upgraded booking makes the card a member.
    edit(&window, "vpostb")->setText(QStringLiteral("13900000003"));
    child<QComboBox>(&window, "keyuandi")->setCurrentIndex(1);
    // This answers the print question that follows a successful save with no.
    messages.answer(false);
    click(&window, "saveButton");
    // Index 1 is '滨江区', the second seeded origin, and the new member row for K2 records it.
    QCOMPARE(s.studio.count(QStringLiteral("member"),
                            QStringLiteral("member='K2' and keyuandi='滨江区'")),
             1);
    QCOMPARE(s.value(QStringLiteral("select vpostb from dingdan where kehuid=3")),
             QStringLiteral("13900000003"));
}

void TestBookingCustomer::consumptionOfACard() {
    Studio s;
    QVERIFY(s.studio.ok());
    // "1,000" is no amount and counts nothing; 280 × 2 + 60 × 1.5 − 280 + "abc" × 3.
    QCOMPARE(orders::cardPaymentsTotal(s.studio.main(), QStringLiteral("K1")).toString(),
             QStringLiteral("800.50"));
    QCOMPARE(orders::cardGoodsTotal(s.studio.main(), QStringLiteral("K1")).toString(),
             QStringLiteral("370.00"));
    // An unknown card gives a zero total, not an error.
    QCOMPARE(orders::cardPaymentsTotal(s.studio.main(), QStringLiteral("NONE")).toString(),
             QStringLiteral("0.00"));

    TFormxiangxi window(2);
    window.show();
    QCOMPARE(edit(&window, "member")->text(), QStringLiteral("K1"));
    QCOMPARE(edit(&window, "name")->text(), QStringLiteral("王强"));
    bool shown = false;
    // The callback runs while the consumption window is modal; clicking its closeButton ends the
    // modal so that the click on consumptionButton returns.
    test::whenModalOpens([&](QWidget* w) {
        const CloseAtEnd closer{w};
        auto* details = qobject_cast<TFormkehuxiaofei*>(w);
        QVERIFY(details);
        shown = true;
        // Three payments and four goods match K1's rows in sk and txzengjia3, '1,000' and 'abc'
        // included. The two orders are K1's, and column 6 of the second one shows order 2's
        // package name.
        QCOMPARE(details->payments()->model()->rowCount(), 3);
        QCOMPARE(details->goods()->model()->rowCount(), 4);
        QCOMPARE(details->orders()->model()->rowCount(), 2);
        QCOMPARE(details->orders()->model()->index(1, 6).data().toString(),
                 QStringLiteral("唯美韩式"));
        QCOMPARE(child<QLabel>(w, "paymentsTotal")->text(), QStringLiteral("交款合计：800.50"));
        QCOMPARE(child<QLabel>(w, "goodsTotal")->text(), QStringLiteral("商品消费合计：370.00"));
        QCOMPARE(child<QLabel>(w, "card")->text(), QStringLiteral("会员卡号：K1"));
        click(w, "closeButton");
    });
    click(&window, "consumptionButton");
    QVERIFY(shown);
}

// Only "new card in use" empties the new card field; in the other rows the typed number stays.
void TestBookingCustomer::changeOfACardNumber_data() {
    QTest::addColumn<QString>("oldCard");
    QTest::addColumn<QString>("newCard");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("newFieldAfter");
    QTest::newRow("done") << "K1"
                          << "K9"
                          << "提示"
                          << "更换卡号成功！"
                          << "K9";
    QTest::newRow("old card empty") << ""
                                    << "K9"
                                    << "提示"
                                    << "会员卡号不能为空！"
                                    << "K9";
    QTest::newRow("no such card") << "X1"
                                  << "K9"
                                  << "没有该卡号的客户"
                                  << "请检查输入的原会员卡号！"
                                  << "K9";
    QTest::newRow("new card in use") << "K1"
                                     << "K2"
                                     << "提示"
                                     << "输入的“新会员卡号”已经存在，请输入没有人用过的新号码！"
                                     << "";
}

void TestBookingCustomer::changeOfACardNumber() {
    QFETCH(QString, oldCard);
    QFETCH(QString, newCard);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, newFieldAfter);
    Studio s;
    QVERIFY(s.studio.ok());
    test::RecordingMessages messages;
    TFormEditKaHao window;
    window.show();
    QCOMPARE(window.pages()->count(), 2);
    edit(&window, "oldCard")->setText(oldCard);
    edit(&window, "newCard")->setText(newCard);
    click(&window, "changeButton");
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().title, title);
    QCOMPARE(messages.last(), message);
    QCOMPARE(edit(&window, "newCard")->text(), newFieldAfter);
    // The success row is recognised by its message.
    const bool done = message == u"更换卡号成功！";
    // Counts K1's rows over five tables: 2 orders + 1 member + 3 payments + 1 txzengjia1 row + 4
    // txzengjia3 rows = 11. A successful change leaves 0, and both orders then carry K9.
    const QString k1Rows = QStringLiteral(
        "(select count(*) from dingdan where member='K1') + (select count(*) from member "
        "where member='K1') + (select count(*) from sk where member='K1') + (select "
        "count(*) from txzengjia1 where member='K1') + (select count(*) from txzengjia3 "
        "where member='K1')");
    QCOMPARE(s.studio.value(QStringLiteral("select ") + k1Rows).toInt(), done ? 0 : 11);
    QCOMPARE(s.studio.count(QStringLiteral("dingdan"), QStringLiteral("member='K9'")),
             done ? 2 : 0);
    QCOMPARE(s.studio.count(QStringLiteral("txzengjia2")), 1);
}

void TestBookingCustomer::coupleDataOfACard() {
    Studio s;
    QVERIFY(s.studio.ok());
    test::RecordingMessages messages;
    TFormEditKaHao window;
    window.show();
    // Page 1 holds the couple data of a card.
    window.pages()->setCurrentIndex(1);
    QLineEdit* card = edit(&window, "card");

    // Saving before any card is loaded is refused.
    click(&window, "saveCoupleButton");
    QCOMPARE(messages.shown().last().title, QStringLiteral("错误提示"));
    QCOMPARE(messages.last(), QStringLiteral("请检查卡号然后回车"));

    // Return on an unknown card reports that no customer has it. A save after that gets a
    // different message than before, asking for a card to be entered and then Return.
    card->setText(QStringLiteral("X1"));
    QTest::keyClick(card, Qt::Key_Return);
    QCOMPARE(messages.shown().last().title, QStringLiteral("没有该卡号的客户"));
    QCOMPARE(messages.last(), QStringLiteral("请检查输入的卡号"));
    click(&window, "saveCoupleButton");
    QCOMPARE(messages.last(), QStringLiteral("请输入卡号然后回车"));

    card->setText(QStringLiteral("K1"));
    // Return on K1 loads its data, vtel and origin from order 1.
    QTest::keyClick(card, Qt::Key_Return);
    QCOMPARE(edit(&window, "vtel")->text(), QStringLiteral("0571-2222"));
    QCOMPARE(child<QComboBox>(&window, "keyuandi")->currentText(), QStringLiteral("西湖区"));
    edit(&window, "vpostb")->setText(QStringLiteral("13700000007"));
    edit(&window, "vbir")->setText(QStringLiteral("1991-12-31"));

    // The data shown is K1's: it is not written to a card typed since.
    card->setText(QStringLiteral("K2"));
    click(&window, "saveCoupleButton");
    QCOMPARE(messages.last(), QStringLiteral("请检查卡号然后回车"));
    QCOMPARE(s.studio.count(QStringLiteral("dingdan"), QStringLiteral("vpostb='13700000007'")), 0);

    // Another window's open transaction is not taken over.
    card->setText(QStringLiteral("K1"));
    {
        // While another Transaction is open on the main connection, the save is refused with the
        // session message and writes nothing. Once busy leaves scope, the same save goes through.
        Transaction busy(s.studio.main());
        click(&window, "saveCoupleButton");
        QCOMPARE(messages.shown().last().title, QStringLiteral("系统提示"));
        QCOMPARE(messages.last(),
                 QStringLiteral("系统会话终止，请退出预约，然后再重新进入[预约]！"));
    }
    QCOMPARE(s.studio.count(QStringLiteral("dingdan"), QStringLiteral("vpostb='13700000007'")), 0);

    click(&window, "saveCoupleButton");
    QCOMPARE(messages.last(), QStringLiteral("保存成功！"));
    // Both K1 orders receive the typed mobile and birthday together with the loaded vtel and
    // origin, and K1's member row gets the mobile. K2's order keeps its empty vpostb.
    QCOMPARE(s.studio.count(
                 QStringLiteral("dingdan"),
                 QStringLiteral("member='K1' and vpostb='13700000007' and vbir='1991-12-31' and "
                                "vtel='0571-2222' and keyuandi='西湖区'")),
             2);
    QCOMPARE(s.studio.count(QStringLiteral("member"), QStringLiteral("vpostb='13700000007'")), 1);
    QCOMPARE(s.studio.count(QStringLiteral("dingdan"), QStringLiteral("member='K2' and vpostb=''")),
             1);
}

void TestBookingCustomer::stageDatesOfAnOrder() {
    Studio s;
    QVERIFY(s.studio.ok());
    s.studio.exec(QStringLiteral(
        "update dingdan set yuyuedate='2024-01-01', paizhaodate='2024-02-02' where kehuid=2"));
    test::RecordingMessages messages;
    // Opened for order 2, the window adds a third page and starts on it. The card field and the
    // load button are hidden because the order fixes the card.
    TFormEditKaHao window(2, nullptr);
    window.show();
    // Waiting for the window to become active lets the key clicks below reach the focused field.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.pages()->count(), 3);
    QCOMPARE(window.pages()->currentIndex(), 2);
    QVERIFY(!edit(&window, "card")->isVisible());
    QVERIFY(!child<QPushButton>(&window, "loadButton")->isVisible());
    // The order's card is loaded at once.
    QCOMPARE(edit(&window, "namev")->text(), QStringLiteral("李梅"));
    QCOMPARE(edit(&window, "paizhaodate")->text(), QStringLiteral("2024-02-02"));
    QLineEdit* selection = edit(&window, "xunpiandate");
    selection->setFocus();
    // 2024-02-30 is not a date, since February 2024 has 29 days; Return rejects it and empties the
    // field.
    QTest::keyClicks(selection, QStringLiteral("2024-02-30"));
    QTest::keyClick(selection, Qt::Key_Return);
    QCOMPARE(selection->text(), QString());
    selection->setText(QStringLiteral("2024-03-05"));
    // A cleared stage date is stored as null, which coalesce shows as '-'; yuyuedate keeps its
    // value and the save shows no message.
    edit(&window, "paizhaodate")->clear();
    click(&window, "saveDatesButton");
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(s.value(QStringLiteral(
                 "select yuyuedate || '|' || coalesce(paizhaodate, '-') || '|' || xunpiandate "
                 "from dingdan where kehuid=2")),
             QStringLiteral("2024-01-01|-|2024-03-05"));
}

void TestBookingCustomer::cardWindowNeedsItsRight_data() {
    QTest::addColumn<bool>("granted");
    QTest::newRow("granted") << true;
    QTest::newRow("refused") << false;
}

void TestBookingCustomer::cardWindowNeedsItsRight() {
    QFETCH(bool, granted);
    Studio s;
    QVERIFY(s.studio.ok());
    Tfmmain main;
    QVERIFY(main.initialise(s.studio.folder(), QSize(1024, 768)).ok());
    main.show();
    main.prepareHubs();
    // The right tested is the editkahao value of operator 07's row, bound as 1 or 0.
    sql::exec(s.studio.main(),
              QStringLiteral("insert into czydmb (czybh, czyxm, dazhe, name, editkahao) values "
                             "('07', 'clerk', '10', "
                             "'小李', :r)"),
              {{QStringLiteral(":r"), granted ? 1 : 0}});
    CurrentOperator = {QStringLiteral("07"), QStringLiteral("10"), QStringLiteral("小李")};
    test::RecordingMessages messages;
    bool opened = false;
    // Only a granted right opens the window, so the callback is registered only then.
    if (granted) {
        test::whenModalOpens([&](QWidget* w) {
            const CloseAtEnd closer{w};
            opened = qobject_cast<TFormEditKaHao*>(w) != nullptr;
            w->close();
        });
    }
    // open reports whether the window opened; a refusal shows only the no-right message.
    QCOMPARE(main.navigator()->open(QStringLiteral("TFormEditKaHao"), &main), granted);
    QCOMPARE(opened, granted);
    QCOMPARE(messages.texts(),
             granted ? QStringList()
                     : QStringList{QStringLiteral("您没有操作该项目的权限，谢谢合作！")});
    main.closeWithoutConfirmation();
}

// The VIP condition set in its window makes the next booking that reaches it a VIP,
// and the customer detail after it stores the member: the demo studio has the
// customer origins the detail asks for.
void TestBookingCustomer::vipConditionsFromTheMenuToTheMemberRow() {
    store::SetupOptions demo;
    demo.seed = catalogue::seedDemoStudio;
    test::TempStudio studio(demo);
    QVERIFY2(studio.ok(), qPrintable(studio.error()));
    CurrentOperator = {QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("管理员")};
    Tfmmain main;
    QVERIFY(main.initialise(studio.folder(), QSize(1024, 768)).ok());
    main.show();
    test::RecordingMessages messages;
    QAction* menu = main.findChild<QAction*>(QStringLiteral("menu_TFormmbmoney"));
    QVERIFY(menu && menu->isEnabled());
    bool shown = false;
    test::whenModalOpens([&](QWidget* w) {
        const CloseAtEnd closer{w};
        auto* window = qobject_cast<TFormmbmoney*>(w);
        QVERIFY(window);
        shown = true;
        QCOMPARE(window->windowTitle(), QStringLiteral("升级为贵宾所消费的金额"));
        // The box drops the 'x' from "3x000", so the threshold is stored as 3000.00 and the points
        // as 20.00.
        QTest::keyClicks(window->thresholdBox(), QStringLiteral("3x000"));
        QTest::keyClicks(window->pointsBox(), QStringLiteral("20"));
        click(window, "saveButton");
        // Saving closes the threshold window.
        QVERIFY(!window->isVisible());
    });
    menu->trigger();
    QVERIFY(shown);
    QCOMPARE(messages.last(), QStringLiteral("保存成功！"));
    QCOMPARE(studio.value(QStringLiteral("select mbmoney || '|' || jifen from mbmoney")).toString(),
             QStringLiteral("3000.00|20.00"));

    orders::BookingForm f;
    f.member = QStringLiteral("V1");
    f.taoxiname = QStringLiteral("浪漫经典");
    // A price of 3000 equals the 3000.00 threshold just saved, so the booking comes back with
    // vipUpgrade set.
    f.jiage = QStringLiteral("3000");
    const orders::BookingResult booked = test::bookOrder(studio.main(), f);
    QVERIFY(booked.ok());
    QVERIFY(booked.vipUpgrade);

    messages.setDefaultAnswer(false);  // no booking form printed
    // The upgraded detail offers the demo studio's origins as a fixed list with a placeholder;
    // choosing the first stores it on V1's new member row.
    TFormKeHuZiLiao detail(booked.kehuid, booked.vipUpgrade);
    auto* origin = child<QComboBox>(&detail, "keyuandi");
    QVERIFY(!origin->isEditable());
    QVERIFY(origin->count() >= 5);
    QCOMPARE(origin->placeholderText(), QStringLiteral("请选择客源地"));
    origin->setCurrentIndex(0);
    child<QLineEdit>(&detail, "vpostb")->setText(QStringLiteral("13900000009"));
    click(&detail, "saveButton");
    QCOMPARE(detail.result(), int(QDialog::Accepted));
    QCOMPARE(studio.count(QStringLiteral("member"),
                          QStringLiteral("member='V1' and keyuandi='%1'").arg(origin->itemText(0))),
             1);
    main.closeWithoutConfirmation();
}

// Without a list of origins the box takes a typed one, and says so.
void TestBookingCustomer::originBoxOfAStudioWithoutOrigins() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    orders::BookingForm f;
    f.member = QStringLiteral("O1");
    // The booking gives only a card, and the studio has no keyuandi rows, so the detail's origin
    // box is editable.
    const qint64 k = test::bookedOrder(studio.main(), f);
    test::RecordingMessages messages;
    messages.setDefaultAnswer(false);
    TFormKeHuZiLiao detail(k, false);
    auto* origin = child<QComboBox>(&detail, "keyuandi");
    QVERIFY(origin->isEditable());
    QCOMPARE(origin->lineEdit()->placeholderText(), QStringLiteral("请直接输入客源地"));
    origin->lineEdit()->setText(QStringLiteral("西湖区"));
    child<QLineEdit>(&detail, "vpostb")->setText(QStringLiteral("13900000009"));
    click(&detail, "saveButton");
    // The studio holds just this one order, so the unfiltered select reads the origin typed into
    // it.
    QCOMPARE(studio.value(QStringLiteral("select keyuandi from dingdan")).toString(),
             QStringLiteral("西湖区"));
}

QTEST_MAIN(TestBookingCustomer)
#include "tst_booking_customer.moc"
