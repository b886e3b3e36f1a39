/*
 * Tests the customer import window TFormDaoRuKeHu in two ways: that the navigator's
 * "importCustomers" key opens it as a modal from the main window, and a full pass over a GB18030
 * file. The second test first books an order for card OLD so that the file's last row is refused
 * as a duplicate. It then loads the file and reads the summary label, the column combo boxes and
 * the preview list. Finally it unmaps the wedding-date column, imports, and checks the rows in
 * dingdan, the backup count and the recomputed summary.
 */
#include "core/access/CurrentOperator.h"
#include "core/maintenance/Backups.h"
#include "core/orders/Booking.h"
#include "core/store/Connections.h"
#include "core/store/Engine.h"
#include "support/BookedOrder.h"
#include "support/TempStudio.h"
#include "ui/maintenance/TFormDaoRuKeHu.h"
#include "ui/models/TableModel.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"
#include "ui/widgets/ListView.h"
#include "uisupport/ModalDriver.h"
#include "uisupport/RecordingMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStringEncoder>
#include <QtTest>

using namespace studio;
using namespace studio::ui;
using studio::test::RecordingMessages;
using studio::test::TempStudio;

namespace {

// A GB18030 file as a Chinese spreadsheet program saves it: a good row, a row with
// a date that does not exist and a card the studio already has.
QString writeCustomers(const QString& folder) {
    const QString path = folder + QStringLiteral("/客户.csv");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    // The encoder gives GB18030 bytes with CRLF line ends, and the summary later asserts that the
    // window read the file in that encoding.
    QStringEncoder gb("GB18030");
    f.write(
        gb.encode(QStringLiteral("卡号,新娘,结婚时间,电话\r\n"
                                 "N1,李娜,2024-05-01,010-1234\r\n"
                                 "N2,赵敏,2024-02-30,\r\n"
                                 "OLD,周芳,,\r\n")));
    return path;
}

// Returns display text for rows 0 to rowCount()-1 only, so when a filter such as refusedOnly hides
// rows, they are missing here too.
QStringList previewColumn(const ListView* view, int column) {
    QStringList cells;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        cells << view->model()->index(r, column).data().toString();
    return cells;
}

}  // namespace

class TestImportWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every test runs with CurrentOperator set to the admin triple, and cleanup empties the global
    // so nothing outlives the test.
    void init() {
        CurrentOperator = {QStringLiteral("01"), QStringLiteral("0"), QStringLiteral("admin")};
    }
    void cleanup() { CurrentOperator = {}; }
    void openedFromTheMenu();
    void previewMappingAndImport();
};

void TestImportWindow::openedFromTheMenu() {
    TempStudio studio;
    QVERIFY(studio.ok());
    Tfmmain main;
    QVERIFY(main.initialise(studio.folder(), QSize(1024, 768)));
    QString opened;
    // The hook records which dialog opened and closes it, so the test carries on past open().
    test::whenModalOpens([&opened](QWidget* dialog) {
        opened = dialog->objectName();
        dialog->close();
    });
    QVERIFY(main.navigator()->open(QStringLiteral("importCustomers"), &main));
    QCOMPARE(opened, QStringLiteral("TFormDaoRuKeHu"));
}

void TestImportWindow::previewMappingAndImport() {
    TempStudio studio;
    QVERIFY(studio.ok());
    // Booking card OLD before loading makes the file's fourth row collide with an existing card,
    // which gives its "卡号已存在" reason.
    orders::BookingForm f;
    f.member = QStringLiteral("OLD");
    QVERIFY(test::bookedOrder(store::mainDb(), f) > 0);
    RecordingMessages messages;
    TFormDaoRuKeHu window;
    window.loadFile(writeCustomers(studio.path()));
    // No message may appear while loading, and on failure the last recorded text is printed.
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.last()));

    auto* summary = window.findChild<QLabel*>(QStringLiteral("summary"));
    auto* preview = window.findChild<ListView*>(QStringLiteral("preview"));
    auto* wedding = window.findChild<QComboBox*>(QStringLiteral("column_jiehundate"));
    auto* import = window.findChild<QPushButton*>(QStringLiteral("import"));
    // Of the 3 data rows, N1 passes, N2 fails on its 2024-02-30 wedding date and OLD fails as an
    // existing card, giving 1 to import and 2 refused.
    QCOMPARE(summary->text(),
             QStringLiteral("共 3 行：可以导入 1 行，拒绝 2 行。（按 GB18030 读取）"));
    // Columns are matched by header text, and each choice reads as the column letter followed by
    // its header, so card is A and wedding date is C.
    QCOMPARE(window.findChild<QComboBox*>(QStringLiteral("column_member"))->currentText(),
             QStringLiteral("A列：卡号"));
    QCOMPARE(wedding->currentText(), QStringLiteral("C列：结婚时间"));
    // "电话" alone could be either landline: left for the operator.
    QCOMPARE(window.findChild<QComboBox*>(QStringLiteral("column_tel"))->currentData().toInt(), -1);
    // Column 1 holds each row's verdict and column 2 its refusal reason, which is empty for a row
    // that imports.
    QCOMPARE(previewColumn(preview, 1), (QStringList{"导入", "拒绝", "拒绝"}));
    QCOMPARE(previewColumn(preview, 2),
             (QStringList{"", "日期不对：结婚日期“2024-02-30”", "卡号已存在"}));

    window.findChild<QCheckBox*>(QStringLiteral("refusedOnly"))->setChecked(true);
    QCOMPARE(previewColumn(preview, 0), (QStringList{"3", "4"}));
    window.findChild<QCheckBox*>(QStringLiteral("refusedOnly"))->setChecked(false);

    // Leaving the dates out takes the second row too.
    wedding->setCurrentIndex(wedding->findData(-1));
    // Changing the combo re-checks the rows without reloading, and without a date column N2
    // passes, so the counts become 2 and 1.
    QCOMPARE(summary->text(),
             QStringLiteral("共 3 行：可以导入 2 行，拒绝 1 行。（按 GB18030 读取）"));
    QVERIFY(import->isEnabled());

    import->click();
    // The first message asks to confirm 2 customers and warns that 1 row will be skipped, while
    // the last one reports the result.
    QCOMPARE(messages.shown().first().text,
             QStringLiteral("确定导入 2 位客户的资料吗？\n另有 1 行有问题，不会导入。"));
    QVERIFY2(messages.last().startsWith(QStringLiteral(
                 "导入完成：导入客户资料 2 条，拒绝 1 条（原因见预览中的“拒绝原因”）。")),
             qPrintable(messages.last()));
    // Both imported cards are stored with jiehundate null, since no column feeds it any more.
    QCOMPARE(studio.count(QStringLiteral("dingdan"),
                          QStringLiteral("member in ('N1','N2') and jiehundate is null")),
             2);
    // Backed up first where the data is in files; a server's data is backed up there.
    QCOMPARE(maintenance::listBackups(studio.folder()).size(),
             store::databaseFilesHere(studio.folder().path()) ? 1 : 0);
    // Checked again against the studio: nothing is left to import.
    QCOMPARE(summary->text(),
             QStringLiteral("共 3 行：可以导入 0 行，拒绝 3 行。（按 GB18030 读取）"));
    // After the import N1 and N2 exist in the studio, so all 3 rows are refused and the import
    // button turns off.
    QVERIFY(!import->isEnabled());
}

QTEST_MAIN(TestImportWindow)
#include "tst_import_window.moc"
