/*
 * Tests the staff windows: the navigator's keys and rights, the salary sheet with its commission
 * dialog, spreadsheet export and print, the payment data check with its repairs, and counter duty
 * records with their statistics. Each test builds a Studio guard, which creates a demo temporary
 * studio and signs in an admin operator, then clears the operator when the guard goes out of
 * scope. Modal dialogs are driven by callbacks registered with whenModalOpens before the action
 * that opens them. RecordingMessages records each message and supplies the answers queued ahead of
 * each question.
 */
#include "core/access/CurrentOperator.h"
#include "core/catalogue/DemoStudio.h"
#include "core/common/Dates.h"
#include "core/staff/Salary.h"
#include "core/store/Connections.h"
#include "support/TempStudio.h"
#include "support/XlsxRead.h"
#include "ui/shell/Guard.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"
#include "ui/staff/TFormYuanGongYeJiTongJi.h"
#include "ui/staff/TFormZhiGui.h"
#include "ui/staff/TFormZhiGuiTJ.h"
#include "ui/staff/TFormgongzipaicuo.h"
#include "ui/staff/TFormgzjisuan.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/OneWindow.h"
#include "ui/widgets/ReportPreview.h"
#include "uisupport/ListCells.h"
#include "uisupport/ModalDriver.h"
#include "uisupport/RecordingMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace studio;
using namespace studio::ui;
using studio::test::RecordingMessages;
using studio::test::TempStudio;

namespace {

// Setup options that seed the temporary studio with the demo catalogue.
store::SetupOptions demo() {
    store::SetupOptions o;
    o.seed = catalogue::seedDemoStudio;
    return o;
}

// The studio member is built before the constructor body runs, so the database exists before the
// admin operator (01) is set. The destructor empties CurrentOperator, so no later test inherits
// its rights.
struct Studio {
    TempStudio studio{demo()};
    Studio() {
        CurrentOperator = {QStringLiteral("01"), QStringLiteral("0"), QStringLiteral("admin")};
    }
    ~Studio() { CurrentOperator = {}; }
};

// Evaluated once, at static initialisation, so every payment and query in a run uses the same date
// even if the run crosses midnight.
const QString kToday = dates::todayText();

// Two front-desk payments of today and a service row naming no employee.
void writePayments(const TempStudio& s) {
    // The one arg fills %1 in both value rows, giving employees 甲 and 乙 today's payments of 1000
    // and 800.
    s.exec(QStringLiteral("insert into sk (kehuid, bukuan, bukuandate, ren, yeji, yipai, gsid) "
                          "values ('9001', '1000', '%1', '甲', '1', 1, '1'), "
                          "('9002', '800', '%1', '乙', '2', 0, '1')")
               .arg(kToday));
}

// A missing button fails the test through QVERIFY2, which returns only from this helper; the
// calling test function carries on.
void click(QWidget* w, const char* name) {
    auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name));
    QVERIFY2(b, name);
    b->click();
}

}  // namespace

class TestStaffWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keysAreAttachedAndShared();
    void salarySheetRunsAsksAndExports();
    void dataCheckReportsAndMendsWithTheRight();
    void counterDutyRecordsAndCounts();
};

void TestStaffWindows::keysAreAttachedAndShared() {
    Studio s;
    QVERIFY(s.studio.ok());
    Tfmmain main;
    QVERIFY(main.initialise(s.studio.folder(), QSize(1024, 768)));
    Navigator* n = main.navigator();
    // Every key listed must be registered, including the dotted variants that open a window on a
    // given page.
    for (const char* key :
         {"TFormYuanGongYeJiTongJi", "TFormYuanGongYeJiTongJi.salary", "TFormshangpinfuwuyeji",
          "TFormshangpinfuwuyeji.page3", "TFormxiaojie", "TFormTiChengSET", "TFormJIANGFA",
          "TFormgongzipaicuo", "TFormZhiGui", "TFormZhiGuiTJ", "TFormZhiGuiTJ.followUp"})
        QVERIFY2(n->has(QLatin1String(key)), key);

    // The salary callers share one window, shown on the salary tab.
    QVERIFY(n->open(QStringLiteral("TFormYuanGongYeJiTongJi.salary"), &main));
    auto* first = OneWindow::current<TFormYuanGongYeJiTongJi>();
    QVERIFY(first);
    // Moving to another tab lets the second open prove that it switches the shared window back to
    // the salary tab.
    first->tabs()->setCurrentIndex(TFormYuanGongYeJiTongJi::Packages);
    QVERIFY(n->open(QStringLiteral("TFormYuanGongYeJiTongJi.salary"), &main));
    QCOMPARE(OneWindow::current<TFormYuanGongYeJiTongJi>(), first);
    QCOMPARE(first->tabs()->currentIndex(), int(TFormYuanGongYeJiTongJi::Salary));
    first->close();
    // QTRY_VERIFY keeps processing events until the closed window is no longer current.
    QTRY_VERIFY(!OneWindow::current<TFormYuanGongYeJiTongJi>());

    RecordingMessages messages;
    // Operator 02 lacks the rights, so both opens fail; the check below looks at the last refusal
    // message.
    CurrentOperator = {QStringLiteral("02"), QStringLiteral("0"), QStringLiteral("nobody")};
    QVERIFY(!n->open(QStringLiteral("TFormYuanGongYeJiTongJi.salary"), &main));
    QVERIFY(!n->open(QStringLiteral("TFormgongzipaicuo"), &main));
    QCOMPARE(messages.last(), noRightMessage());
    main.closeWithoutConfirmation();
}

void TestStaffWindows::salarySheetRunsAsksAndExports() {
    Studio s;
    QVERIFY(s.studio.ok());
    writePayments(s.studio);
    RecordingMessages messages;
    TFormYuanGongYeJiTongJi w;
    click(&w, "countSalary");
    ListView* sheet = w.salaryList();
    // One row per employee with today's payments.
    QCOMPARE(sheet->model()->rowCount(), 2);
    const int row = test::rowWith(sheet, 0, QStringLiteral("甲"));
    QVERIFY(row >= 0);

    // A double click opens the commission dialog on that employee.
    bool saved = false;
    // Registered before the signal at the emit below, which opens the dialog; the checks inside
    // run while the dialog is modal, and saved reports the result back to the test.
    test::whenModalOpens([&](QWidget* modal) {
        auto* d = qobject_cast<TFormgzjisuan*>(modal);
        QVERIFY(d);
        QCOMPARE(d->findChild<QLabel*>(QStringLiteral("nameLabel"))->text(), QStringLiteral("甲"));
        d->scheme1()->setCurrentIndex(d->scheme1()->count() - 1);  // 自定义提成方案
        // setCurrentIndex never emits activated, which only fires on user interaction, so the
        // signal is emitted by hand to unlock the rate fields.
        emit d->scheme1()->activated(d->scheme1()->currentIndex());
        QVERIFY(!d->rate1()->isReadOnly());
        d->rate1()->setText(QStringLiteral("0.05"));
        QVERIFY(!d->save());  // the second rate is missing
        d->rate2()->setText(QStringLiteral("0"));
        saved = d->save();
        d->reject();
    });
    emit sheet->rowActivated(row);
    QVERIFY(saved);
    // The first recorded message comes from the save refused for the missing second rate.
    QCOMPARE(messages.texts().first(),
             QStringLiteral("提成方案、加班费、考勤不能为空！如果没有可以输入0"));
    // A rate of 0.05 on 甲's payment of 1000 gives 50.00.
    QCOMPARE(w.salaryRows().at(row).t1.toString(), QStringLiteral("50.00"));

    // Counting the same period again asks first; "no" keeps the commission.
    messages.answer(false);
    click(&w, "countSalary");
    // Recounting asks a question first; because the queued answer is no, 甲's commission stays at
    // 50.00.
    QCOMPARE(messages.shown().last().kind, QStringLiteral("question"));
    QCOMPARE(w.salaryRows().at(row).t1.toString(), QStringLiteral("50.00"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("工资.xlsx"));
    QVERIFY(w.exportSalary(path));
    const test::XlsxSheet x = test::readXlsx(path);
    QVERIFY(x.ok());
    QCOMPARE(x.cell(QStringLiteral("A1")).value, QStringLiteral("员 工 工 资 表"));
    QCOMPARE(x.cell(QStringLiteral("O2")).value, QStringLiteral("应发工资"));
    // Data rows start on sheet row 3, below the title in row 1 and the headers in row 2, so list
    // row 0 maps to row 3; column 3 holds the commission.
    QCOMPARE(x.cell(test::cellRef(3 + row, 3)).value.toDouble(), 50.0);

    // The print fills the sheet's template, landscape, and exports it.
    const QString pdf = dir.filePath(QStringLiteral("工资.pdf"));
    bool printed = false;
    // The preview opens modally from printSalary; exporting inside the callback proves the report
    // was filled and is laid out in landscape.
    test::whenModalOpens([&](QWidget* modal) {
        auto* preview = qobject_cast<ReportPreview*>(modal);
        QVERIFY(preview);
        QVERIFY(preview->report().check.ok());
        QCOMPARE(preview->pageLayout().orientation(), QPageLayout::Landscape);
        printed = preview->exportPdf(pdf).ok();
        modal->close();
    });
    click(&w, "printSalary");
    QVERIFY(printed);
    QVERIFY(QFileInfo(pdf).size() > 0);

    messages.answer(true);
    // With the queued answer yes, the recount replaces the custom commission, which drops back to
    // 0.00.
    click(&w, "countSalary");
    QCOMPARE(w.salaryRows().at(row).t1.toString(), QStringLiteral("0.00"));
}

void TestStaffWindows::dataCheckReportsAndMendsWithTheRight() {
    Studio s;
    QVERIFY(s.studio.ok());
    // One order carries two faults: an amount that is not a number ('12o') and an empty ren.
    s.studio.exec(QStringLiteral("insert into sk (kehuid, bukuan, bukuandate, ren, yeji, gsid) "
                                 "values ('9003', '12o', '%1', '', '2', '1')")
                      .arg(kToday));
    RecordingMessages messages;
    TFormgongzipaicuo w;
    click(&w, "checkButton");
    const QString report = w.report()->toPlainText();
    QVERIFY(report.contains(
        QStringLiteral("出错的客户编号是: 9003   出错原因收款的录入的值不合法： 12o")));
    QVERIFY(report.contains(QStringLiteral("出错原因--业绩人没有填写： ")));
    QVERIFY(report.endsWith(QStringLiteral("数据检索完毕！")));
    // Both faults belong to the same order, so only one order is listed for mending.
    QCOMPARE(w.faultyOrders()->count(), 1);
    // Every fault is in the report: one message at the end, not one per fault.
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("数据检索完毕！")});

    CurrentOperator = {QStringLiteral("02"), QStringLiteral("0"), QStringLiteral("nobody")};
    // Without the right, the mend command leaves the order box disabled.
    click(&w, "mendButton");
    QVERIFY(!w.orderBox()->isEnabled());
    CurrentOperator = {QStringLiteral("01"), QStringLiteral("0"), QStringLiteral("admin")};
    click(&w, "mendButton");
    w.orderBox()->setCurrentIndex(0);
    // Emitted by hand because setCurrentIndex does not emit activated; this loads the order's
    // payment into the grid.
    emit w.orderBox()->activated(0);
    QCOMPARE(w.grid()->rowCount(), 1);
    // Column 0 holds the order key and cannot be edited.
    QVERIFY(!(w.grid()->item(0, 0)->flags() & Qt::ItemIsEditable));
    w.grid()->item(0, 4)->setText(QStringLiteral("120"));
    // Blanks alone count as an empty name, so the save is refused.
    w.grid()->item(0, 7)->setText(QStringLiteral("   "));
    QVERIFY(!w.saveMends());
    QCOMPARE(messages.last(), QStringLiteral("业绩人不能为空！"));
    w.grid()->item(0, 7)->setText(QStringLiteral("王芳"));
    QVERIFY(w.saveMends());
    // The amount is stored formatted as 120.00, with the name appended by the query.
    QCOMPARE(s.studio.value(QStringLiteral("select bukuan || ren from sk where kehuid = '9003'"))
                 .toString(),
             QStringLiteral("120.00王芳"));
}

void TestStaffWindows::counterDutyRecordsAndCounts() {
    Studio s;
    QVERIFY(s.studio.ok());
    RecordingMessages messages;
    {
        TFormZhiGui w;
        // A fresh window shows a count of 0 before anyone arrives.
        QCOMPARE(w.visitors(), 0);
        click(&w, "startButton");
        QCOMPARE(w.visitors(), 1);
        // Start stays disabled until the current visit is saved.
        QVERIFY(!w.startButton()->isEnabled());
        QCOMPARE(w.estimate()->currentText(), QStringLiteral("高"));
        QVERIFY(!w.save());
        QCOMPARE(messages.last(), QStringLiteral("客人电话必须填写！"));
        w.box("tel")->setText(QStringLiteral("13900000000"));
        w.followUp()->setChecked(true);
        QVERIFY(w.save());
        QVERIFY(w.startButton()->isEnabled());
        // A couple counted on screen and gone without a record.
        click(&w, "startButton");
        // The second visitor is counted on screen but never saved.
        QCOMPARE(w.visitors(), 2);
    }
    TFormZhiGui again;
    // A new window counts only saved visits, so the unsaved second visitor is gone.
    QCOMPARE(again.visitors(), 1);

    TFormZhiGuiTJ stats;
    click(&stats, "countRate");
    // With one saved visit and no conversion, the rate shows 0.00%.
    QCOMPARE(stats.figure("rate")->text(), QStringLiteral("0.00%"));
    QCOMPARE(stats.figure("visitors")->text(), QStringLiteral("1"));
    stats.showFollowUp();
    QCOMPARE(stats.visits().size(), 1);
    // Column 8 shows 是 because follow-up was ticked before saving.
    QCOMPARE(test::cell(stats.visitList(), 0, 8), QStringLiteral("是"));
}

QTEST_MAIN(TestStaffWindows)
#include "tst_staff_windows.moc"
