/*
 * Drives database backup, compaction and restore through the main window's navigator against a
 * temporary studio. Each step is checked by the message it leaves and by the count of rows in
 * dingdan. One order (R1) is booked before the backup and a second (R2) after it. A restore that
 * brings the count back from 2 to 1 therefore shows that the backup's contents came back. The
 * modal handler must be set before restoreFromBackup opens the restore dialog. The store is
 * reopened with openShared before the rows are counted again.
 */
#include "core/access/CurrentOperator.h"
#include "core/maintenance/Backups.h"
#include "core/orders/Booking.h"
#include "core/store/Connections.h"
#include "core/store/Sql.h"
#include "support/BookedOrder.h"
#include "support/TempStudio.h"
#include "ui/maintenance/DatabaseTools.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"
#include "uisupport/ModalDriver.h"
#include "uisupport/RecordingMessages.h"

#include <QPushButton>
#include <QtTest>

using namespace studio;
using namespace studio::ui;
using studio::test::RecordingMessages;
using studio::test::TempStudio;

namespace {

void book(const QString& card) {
    orders::BookingForm f;
    f.member = card;
    test::bookedOrder(store::mainDb(), f);
}

int orderCount() {
    return sql::scalar(store::mainDb(), QStringLiteral("select count(*) from dingdan")).toInt();
}

}  // namespace

class TestDatabaseTools : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test runs as operator 01 under the admin name. cleanup empties CurrentOperator so that
    // no later test inherits it.
    void init() {
        CurrentOperator = {QStringLiteral("01"), QStringLiteral("0"), QStringLiteral("admin")};
    }
    void cleanup() { CurrentOperator = {}; }
    void backupRestoreAndCompactThroughTheMenu();
};

void TestDatabaseTools::backupRestoreAndCompactThroughTheMenu() {
    TempStudio studio;
    QVERIFY(studio.ok());
    Tfmmain main;
    QVERIFY(main.initialise(studio.folder(), QSize(1024, 768)));
    RecordingMessages messages;
    book(QStringLiteral("R1"));
    QVERIFY(main.navigator()->open(QStringLiteral("dbBackup"), &main));
    QVERIFY2(messages.last().startsWith(QStringLiteral("数据库已经备份到")),
             qPrintable(messages.last()));
    book(QStringLiteral("R2"));
    QCOMPARE(orderCount(), 2);

    QVERIFY(main.navigator()->open(QStringLiteral("dbCompact"), &main));
    QCOMPARE(messages.last().count(QStringLiteral("完好，已压缩")), 3);

    bool restarted = false;
    test::whenModalOpens([](QWidget* dialog) {
        QVERIFY(dialog->objectName() == u"TFormdbRestore");
        dialog->findChild<QPushButton*>(QStringLiteral("restore"))->click();
    });
    // The callback only records that a restart was asked for, so the test process keeps running
    // and can check the result.
    restoreFromBackup(main, [&] { restarted = true; });
    QVERIFY(restarted);
    QCOMPARE(messages.last(), QStringLiteral("数据库已经恢复，程序将重新启动，请重新登录。"));
    QVERIFY(store::openShared(studio.folder()).ok());
    QCOMPARE(orderCount(), 1);
    // The backup made before the restore, beside the one restored.
    QCOMPARE(maintenance::listBackups(studio.folder()).size(), 2);
}

QTEST_MAIN(TestDatabaseTools)
#include "tst_database_tools.moc"
