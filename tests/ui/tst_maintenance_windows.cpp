/*
 * Tests the maintenance windows TFormSystemdel and TFormpaicuo against a temporary studio seeded
 * with the demo catalogue. Studio sets CurrentOperator to admin for as long as it lives. bookTwo
 * adds two booked orders, each with a deposit and a txzengjia1 line. RecordingMessages records
 * what is shown, and its answer() queues replies that the following questions take in order. The
 * cases check menu actions and the rights guard through the navigator, the clearing buttons with
 * their confirmations, and the goods and line checks with their reports and repairs.
 */
#include "core/access/CurrentOperator.h"
#include "core/catalogue/DemoStudio.h"
#include "core/orders/Booking.h"
#include "core/store/Connections.h"
#include "support/BookedOrder.h"
#include "support/TempStudio.h"
#include "ui/maintenance/TFormSystemdel.h"
#include "ui/maintenance/TFormpaicuo.h"
#include "ui/shell/Guard.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"
#include "ui/widgets/OneWindow.h"
#include "uisupport/RecordingMessages.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace studio;
using namespace studio::ui;
using studio::test::RecordingMessages;
using studio::test::TempStudio;

namespace {

store::SetupOptions demo() {
    store::SetupOptions o;
    // The demo seed fills shangpin, which lets the order clearing test show that goods survive.
    o.seed = catalogue::seedDemoStudio;
    return o;
}

struct Studio {
    // Members are built before the constructor body and destroyed after the destructor body, so
    // the operator is set only while the studio exists.
    TempStudio studio{demo()};
    Studio() {
        CurrentOperator = {QStringLiteral("01"), QStringLiteral("0"), QStringLiteral("admin")};
    }
    ~Studio() { CurrentOperator = {}; }
};

void bookTwo(const TempStudio& s) {
    for (const char* card : {"C1", "C2"}) {
        orders::BookingForm f;
        f.member = QLatin1String(card);
        // With a deposit, each booking gives one sk row, which is why the clearing tests expect 2
        // sk rows.
        f.dingjin = QStringLiteral("300");
        const qint64 k = test::bookedOrder(s.main(), f);
        // k is the new order's key, and kehuid1 ties the added line to that order.
        s.exec(QStringLiteral("insert into txzengjia1 (kehuid1, shuliang, member) values ('%1', "
                              "'1', 'x')")
                   .arg(k));
    }
}

void click(QWidget* w, const QString& name) {
    auto* b = w->findChild<QPushButton*>(name);
    // A failed QVERIFY2 returns only from this helper, so the calling test goes on and fails on
    // its next check.
    QVERIFY2(b, qPrintable(name));
    b->click();
}

}  // namespace

class TestMaintenanceWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowsAreAttachedAndGuarded();
    void clearingOrdersAsksForTheirDependants();
    void clearAllRunsAndReports();
    void goodsCheckReportsEveryFaultAndSavesTheRepair();
    void lineCheckListsFaultyQuantities();
};

void TestMaintenanceWindows::windowsAreAttachedAndGuarded() {
    Studio s;
    QVERIFY(s.studio.ok());
    Tfmmain main;
    QVERIFY(main.initialise(s.studio.folder(), QSize(1024, 768)));
    for (const char* key : {"TFormSystemdel", "TFormpaicuo"}) {
        // Each window's menu action is found as "menu_" followed by its key.
        QAction* action = main.findChild<QAction*>(QStringLiteral("menu_") + QLatin1String(key));
        QVERIFY2(action && action->isEnabled(), key);
    }
    RecordingMessages messages;
    // This operator lacks the right, so open() refuses and shows noRightMessage().
    CurrentOperator = {QStringLiteral("02"), QStringLiteral("0"), QStringLiteral("nobody")};
    QVERIFY(!main.navigator()->open(QStringLiteral("TFormpaicuo"), &main));
    QCOMPARE(messages.last(), noRightMessage());
    CurrentOperator = {QStringLiteral("01"), QStringLiteral("0"), QStringLiteral("admin")};
    QVERIFY(main.navigator()->open(QStringLiteral("TFormpaicuo"), &main));
    QVERIFY(OneWindow::current<TFormpaicuo>());
    // A second open reuses the existing window, so only one TFormpaicuo child remains.
    main.navigator()->open(QStringLiteral("TFormpaicuo"), &main);
    QCOMPARE(main.findChildren<TFormpaicuo*>().size(), 1);
    // Closing without confirmation keeps the test from waiting on a question.
    main.closeWithoutConfirmation();
}

void TestMaintenanceWindows::clearingOrdersAsksForTheirDependants() {
    Studio s;
    QVERIFY(s.studio.ok());
    bookTwo(s.studio);
    RecordingMessages messages;
    TFormSystemdel window;
    // Yes to the clear, No to taking the payments and lines along: nothing goes.
    messages.answer(true);
    messages.answer(false);
    click(&window, QStringLiteral("clear_dingdan"));
    QCOMPARE(messages.shown().size(), 2);
    // The second question names the payment table that would go along with the orders.
    QVERIFY(messages.shown().at(1).text.contains(QStringLiteral("总款数据库")));
    QCOMPARE(s.studio.count(QStringLiteral("dingdan")), 2);
    QCOMPARE(s.studio.count(QStringLiteral("sk")), 2);

    messages.clear();
    // With no answers queued, this second run clears dingdan and its dependants.
    click(&window, QStringLiteral("clear_dingdan"));
    QCOMPARE(messages.last(), QStringLiteral("数据清除成功!"));
    for (const char* t : {"dingdan", "sk", "txzengjia1", "liucheng"})
        QCOMPARE(s.studio.count(QLatin1String(t)), 0);
    // Clearing orders keeps the goods catalogue.
    QVERIFY(s.studio.count(QStringLiteral("shangpin")) > 0);
}

void TestMaintenanceWindows::clearAllRunsAndReports() {
    Studio s;
    QVERIFY(s.studio.ok());
    bookTwo(s.studio);
    RecordingMessages messages;
    TFormSystemdel window;
    window.show();
    // The first answer declines the full clear, so both orders stay.
    messages.answer(false);
    click(&window, QStringLiteral("clearAll"));
    QCOMPARE(messages.shown().at(0).text,
             QStringLiteral("该操作将删除数据库中除基础设置外所有数据，真的要删除吗？"));
    QCOMPARE(s.studio.count(QStringLiteral("dingdan")), 2);
    click(&window, QStringLiteral("clearAll"));
    QCOMPARE(messages.last(), QStringLiteral("数据清除成功!"));
    QCOMPARE(s.studio.count(QStringLiteral("dingdan")), 0);
    QCOMPARE(s.studio.count(QStringLiteral("sk")), 0);
}

void TestMaintenanceWindows::goodsCheckReportsEveryFaultAndSavesTheRepair() {
    Studio s;
    QVERIFY(s.studio.ok());
    // This record has an invalid price, while the next one has an empty spid, giving two faults
    // plus the closing line in the report.
    s.studio.exec(
        QStringLiteral("insert into shangpin (spid, spname, splb, spjiage2, sl, mianji) "
                       "values ('7001', '坏价', '相册', '1x', '1', '0')"));
    s.studio.exec(
        QStringLiteral("insert into shangpin (spid, spname, splb, spjiage2, sl, mianji) "
                       "values ('', '无号', '相框', '5', '1', '0')"));
    RecordingMessages messages;
    TFormpaicuo window;
    window.show();
    click(&window, QStringLiteral("checkGoods"));
    auto* report = window.findChild<QListWidget*>(QStringLiteral("goodsReport"));
    QCOMPARE(report->count(), 3);
    QCOMPARE(report->item(0)->text(),
             QStringLiteral("商品编号为:7001出错原因是：商品销售价格录入的值不合法，请修改！"));
    QCOMPARE(report->item(2)->text(), QStringLiteral("数据检索完毕！"));
    // The last message repeats the reason of the first fault.
    QCOMPARE(messages.last(), QStringLiteral("出错原因是：商品销售价格录入的值不合法，请修改！"));
    auto* price = window.findChild<QLineEdit*>(QStringLiteral("spjiage2"));
    // The first faulty record is loaded into the edit boxes with its bad price as stored.
    QCOMPARE(price->text(), QStringLiteral("1x"));
    price->setText(QStringLiteral("15"));
    click(&window, QStringLiteral("saveGoods"));
    QCOMPARE(s.studio.count(QStringLiteral("shangpin"),
                            QStringLiteral("spid = '7001' and spjiage2 = '15'")),
             1);

    // The record without a number: its box opens for typing.
    report->setCurrentRow(1);
    auto* spid = window.findChild<QLineEdit*>(QStringLiteral("spid"));
    // For the record without a number, the spid box becomes editable so that one can be typed.
    QVERIFY(!spid->isReadOnly());
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("spname"))->text(),
             QStringLiteral("无号"));
    spid->setText(QStringLiteral("7002"));
    click(&window, QStringLiteral("saveGoods"));
    messages.clear();
    click(&window, QStringLiteral("checkGoods"));
    // Once both records are repaired, a new check shows only the closing line.
    QCOMPARE(report->count(), 1);
    QCOMPARE(messages.last(), QStringLiteral("数据检索完毕！"));
}

void TestMaintenanceWindows::lineCheckListsFaultyQuantities() {
    Studio s;
    QVERIFY(s.studio.ok());
    // The quantity 1.5 makes the line check report a conversion error before its completion
    // message.
    s.studio.exec(
        QStringLiteral("insert into txzengjia3 (kehuid3, member, shuliang) values ('1', "
                       "'K8', '1.5')"));
    RecordingMessages messages;
    TFormpaicuo window;
    click(&window, QStringLiteral("checkAddedLines"));
    QCOMPARE(messages.texts(),
             (QStringList{QStringLiteral("数据转换出错！"), QStringLiteral("检查完成.")}));
    QVERIFY(window.findChild<QPlainTextEdit*>(QStringLiteral("linesReport"))
                ->toPlainText()
                .startsWith(QStringLiteral("会员卡:K8    1")));
    messages.clear();
    click(&window, QStringLiteral("checkPackageLines"));
    // The package lines hold no such fault, so only the completion message appears.
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("检查完成.")});
}

QTEST_MAIN(TestMaintenanceWindows)
#include "tst_maintenance_windows.moc"
