/*
 * Tests the TFormCaoZuoRiZhi window against a temporary studio that twoPaidOrders seeds with two
 * booked and paid orders. The first test reaches the window from an order viewer's history button.
 * It checks that an operator without the right is stopped, and that the window then lists only the
 * viewed order's rows. The second test changes one trail row directly in SQLite, then checks that
 * checkChain warns about that row and selects it, and that export writes a file. init and cleanup
 * set and clear the global CurrentOperator around every test.
 */
#include "core/access/CurrentOperator.h"
#include "core/orders/Payments.h"
#include "support/BookedOrder.h"
#include "support/RawSqlite.h"
#include "support/TempStudio.h"
#include "ui/maintenance/TFormCaoZuoRiZhi.h"
#include "ui/orders/TFormChaKan.h"
#include "ui/shell/Guard.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"
#include "ui/widgets/ListView.h"
#include "uisupport/RecordingMessages.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace studio;
using namespace studio::ui;
using studio::test::RecordingMessages;
using studio::test::TempStudio;

namespace {

// Branch passed to every shooting payment below.
const QString kBranch = QStringLiteral("1");

// Two orders, each booked and paid once: four trail rows, two of each order.
QList<qint64> twoPaidOrders(const TempStudio& s) {
    QList<qint64> keys;
    for (const char* card : {"C1", "C2"}) {
        orders::BookingForm f;
        f.member = QLatin1String(card);
        f.jiage = QStringLiteral("2000");
        f.dingjin = QStringLiteral("300");
        // The 300 deposit becomes the order's booking row, and the 500 payment on the next line
        // becomes its second row.
        const qint64 k = test::bookedOrder(s.main(), f);
        orders::takeShootingPayment(
            s.main(), k,
            {QStringLiteral("张丽"), QStringLiteral("2026-12-13"), QStringLiteral("500")}, kBranch);
        keys << k;
    }
    return keys;
}

}  // namespace

class TestAuditWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test starts as an admin operator, and cleanup empties the global again so no operator
    // carries into the next test.
    void init() {
        CurrentOperator = {QStringLiteral("01"), QStringLiteral("0"), QStringLiteral("admin")};
    }
    void cleanup() { CurrentOperator = {}; }
    void orderViewerShowsTheOrderHistoryBehindTheRight();
    void checkPointsAtTheEditedRowAndExportWrites();
};

void TestAuditWindow::orderViewerShowsTheOrderHistoryBehindTheRight() {
    TempStudio s;
    QVERIFY(s.ok());
    const QList<qint64> keys = twoPaidOrders(s);
    Tfmmain main;
    QVERIFY(main.initialise(s.folder(), QSize(1024, 768)));
    RecordingMessages messages;

    TFormChaKan viewer(&main);
    viewer.showOrder(keys.at(1));
    auto* history = viewer.findChild<QPushButton*>(QStringLiteral("orderHistoryButton"));
    QVERIFY(history && history->isEnabled());

    // An operator without the right gets noRightMessage, and no log window is created under main.
    CurrentOperator = {QStringLiteral("02"), QStringLiteral("0"), QStringLiteral("nobody")};
    history->click();
    QCOMPARE(messages.last(), noRightMessage());
    QVERIFY(!main.findChild<TFormCaoZuoRiZhi*>());

    CurrentOperator = {QStringLiteral("01"), QStringLiteral("0"), QStringLiteral("admin")};
    history->click();
    TFormCaoZuoRiZhi* window = main.findChild<TFormCaoZuoRiZhi*>();
    QVERIFY(window);
    QStringList seen;
    for (const audit::Row& r : window->rows())
        seen << QStringLiteral("%1 %2 %3").arg(r.kehuid).arg(r.action, r.amount);
    QCOMPARE(seen, (QStringList{QStringLiteral("%1 预约开单 300.00").arg(keys.at(1)),
                                QStringLiteral("%1 套系补款 500.00").arg(keys.at(1))}));
    QCOMPARE(window->totalList()->model()->rowCount(), 2);
    main.closeWithoutConfirmation();
}

void TestAuditWindow::checkPointsAtTheEditedRowAndExportWrites() {
    TempStudio s;
    QVERIFY(s.ok());
    twoPaidOrders(s);
    {
        test::RawSqlite tool(s.folder().mainDatabase());
        // The amount is changed outside the application, so the row no longer matches what the
        // trail recorded; an empty result from exec counts as success.
        QVERIFY(
            tool.exec(QStringLiteral("update audit_trail set amount='5.00' where id=2")).isEmpty());
    }
    RecordingMessages messages;
    TFormCaoZuoRiZhi window;
    window.query();
    window.checkChain();
    QCOMPARE(messages.shown().last().kind, QStringLiteral("warning"));
    QVERIFY(messages.last().contains(QStringLiteral("第 2 号")));
    // checkChain also moves the current row to the broken one, whose id is 2.
    const int row = window.rowList()->currentRowIndex();
    QVERIFY(row >= 0);
    QCOMPARE(window.rows().at(row).id, 2);

    QTemporaryDir dir;
    // The file is written inside a QTemporaryDir, which is removed when dir goes out of scope.
    const QString path = dir.filePath(QStringLiteral("操作日志.xlsx"));
    QVERIFY(window.exportTo(path));
    QVERIFY(QFileInfo(path).size() > 0);
}

QTEST_MAIN(TestAuditWindow)
#include "tst_audit_window.moc"
