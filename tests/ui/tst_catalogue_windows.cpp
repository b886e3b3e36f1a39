/*
 * Drives the studio's catalogue windows and dialogs through their widgets against a throwaway
 * studio database, then checks both what the operator sees and what the tables hold. Each test
 * builds a Studio first, so the database exists and the operator is logged in before any window
 * reads from it. RecordingMessages captures every message box, and its answer() sets how the next
 * question is answered. test::whenModalOpens scripts a dialog that a window opens modally. The
 * small helpers reach widgets by object name, so a renamed widget in a window breaks these tests.
 */
#include "core/access/CurrentOperator.h"
#include "core/common/CalendarFlags.h"
#include "core/common/Dates.h"
#include "core/store/Connections.h"
#include "core/store/Sql.h"
#include "support/TempStudio.h"
#include "ui/catalogue/BookingWindowLink.h"
#include "ui/catalogue/CatalogueGrid.h"
#include "ui/catalogue/PictureBox.h"
#include "ui/catalogue/TFormAutoid.h"
#include "ui/catalogue/TFormRenYuanshezhi.h"
#include "ui/catalogue/TFormShangpinleibieappend.h"
#include "ui/catalogue/TFormTaoXiMingChengSheZhi.h"
#include "ui/catalogue/TFormTaoXiSheZhi.h"
#include "ui/catalogue/TFormZengJiaTaoxi.h"
#include "ui/catalogue/TFormbumenshezhi.h"
#include "ui/catalogue/TFormgongsishezhi.h"
#include "ui/catalogue/TFormnongliset.h"
#include "ui/catalogue/TFormshangpinshezhi.h"
#include "ui/catalogue/TFormshangpinxinzeng.h"
#include "ui/catalogue/Tformshangpinleibieshezhi.h"
#include "ui/shell/Tfmmain.h"
#include "uisupport/ModalDriver.h"
#include "uisupport/RecordingMessages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

using namespace studio;
using namespace studio::ui;
using studio::test::RecordingMessages;
using studio::test::TempStudio;

namespace {

// Looks a widget up by object name anywhere below w. A missing name is reported with a warning
// that names it, and null is returned to the caller.
template <typename T>
T* child(QWidget* w, const QString& name) {
    T* found = w->findChild<T*>(name);
    if (!found) qWarning("no child %s", qPrintable(name));
    return found;
}

// Clicks the named push button as an operator would, so its clicked handlers run at once.
void click(QWidget* w, const char* button) {
    child<QPushButton>(w, QString::fromLatin1(button))->click();
}

// setText alone does not emit textEdited, so the signal is sent by hand. Windows that react only
// to typing then behave as if the operator had typed the text.
void put(QWidget* w, const char* box, const QString& text) {
    QLineEdit* edit = child<QLineEdit>(w, QString::fromLatin1(box));
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
}

// Collects the text of one grid column, top row first, through the grid's textAt numbering.
QStringList column(const CatalogueGrid* grid, int column) {
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r) texts << grid->textAt(r, column);
    return texts;
}

// A fresh studio with the super user logged in.
struct Studio {
    // Built before the constructor body runs, so the temporary database already exists when the
    // operator is set.
    TempStudio studio;
    Studio() {
        // Logs in operator "01". Rights checks look up this number, as the export test does when
        // it updates czydmb for czybh '01'.
        CurrentOperator = {QStringLiteral("01"), QStringLiteral("0"), QStringLiteral("admin")};
    }
    // Clears the global login, so a later test or a plain TempStudio does not inherit it.
    ~Studio() { CurrentOperator = {}; }
    // The main database connection, which the calendar test passes to loadCalendarFlags.
    QSqlDatabase db() const { return studio.main(); }
};

}  // namespace

// QtTest runs each private slot as a test, in the order declared. A slot ending in _data supplies
// the rows for the slot of the same name without the suffix.
class TestCatalogueWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyCatalogueCommandIsAttached();
    void categoryDialogAddsOneAfterAnotherAndRefusesADuplicate();
    void categoryWindowRenamesAndDeletes();
    void goodsWindowShowsStockAndLowStockInRed();
    void goodsDialogAddsRefusesDuplicateAndCopies();
    void goodsDialogModifiesWithoutTouchingTheNumber();
    void exportNeedsTheRightAndWritesBothFiles();
    void exportAsksBeforeReplacingEitherFile_data();
    void exportAsksBeforeReplacingEitherFile();
    void packageCheckKeepsTheChoiceAndDoesNotRepeatItself();
    void packageDialogAndDeletion();
    void rightClickChoosesTheRowItActsOn();
    void packageGoodsWindowEditsAndSavesTheList();
    void departmentWindowStoresTypedNamesAndDeletesWithStaff();
    void staffWindowAddsChangesAndDeletes();
    void refusedStoreKeepsTheOperatorOnTheEditedRow();
    void companySettingsStoreTheLogoAsBitmap();
    void cardModeClosesAnOpenBookingWindow_data();
    void cardModeClosesAnOpenBookingWindow();
    void calendarSettingAppliesAtOnce();
};

// Uses a bare TempStudio without a login. It only checks that the main window attaches a command
// to each catalogue form.
void TestCatalogueWindows::everyCatalogueCommandIsAttached() {
    TempStudio studio;
    QVERIFY(studio.ok());
    Tfmmain main;
    QVERIFY(main.initialise(studio.folder(), QSize(1024, 768)));
    for (const char* key : {"TFormbumenshezhi", "TFormRenYuanshezhi", "Tformshangpinleibieshezhi",
                            "TFormshangpinshezhi", "TFormTaoXiMingChengSheZhi", "TFormTaoXiSheZhi",
                            "TFormgongsishezhi", "TFormnongliset", "TFormAutoid"}) {
        // Each command is found through its object name, built as "menu_" followed by the form's
        // name.
        QAction* action = main.findChild<QAction*>(QStringLiteral("menu_") + QLatin1String(key));
        QVERIFY2(action && action->isEnabled(), key);
    }
    // Closes the main window without asking for confirmation, so no question box is left open at
    // destruction.
    main.closeWithoutConfirmation();
}

void TestCatalogueWindows::categoryDialogAddsOneAfterAnotherAndRefusesADuplicate() {
    Studio s;
    QVERIFY(s.studio.ok());
    RecordingMessages messages;
    // The add dialog empties its name box after each save, so the operator can type one category
    // after another without reopening it.
    TFormShangpinleibieappend dialog(0);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("新增商品类别"));
    put(&dialog, "name", QStringLiteral("相册"));
    child<QCheckBox>(&dialog, QStringLiteral("fenlei"))->setChecked(true);
    click(&dialog, "saveButton");
    QCOMPARE(child<QLineEdit>(&dialog, QStringLiteral("name"))->text(), QString());
    put(&dialog, "name", QStringLiteral("相册"));
    click(&dialog, "saveButton");
    // The second save uses the same name and is refused. The table keeps one row, and the checked
    // box stored fenlei as 1.
    QVERIFY(messages.last().contains(QStringLiteral("已经存在")));
    QCOMPARE(s.studio.count(QStringLiteral("shangpinlb")), 1);
    QCOMPARE(s.studio.count(QStringLiteral("shangpinlb"), QStringLiteral("fenlei = 1")), 1);
}

void TestCatalogueWindows::categoryWindowRenamesAndDeletes() {
    Studio s;
    QVERIFY(s.studio.ok());
    RecordingMessages messages;
    // Two categories with fenlei 0 and 1, each with one goods item, so both the shown type text
    // and the delete cascade can be checked.
    s.studio.exec(
        QStringLiteral("insert into shangpinlb (name, fenlei) values ('相册', 0), ('相框', 1)"));
    s.studio.exec(
        QStringLiteral("insert into shangpin (spid, splb) values ('1', '相册'), ('2', '相框')"));
    Tformshangpinleibieshezhi window;
    // Column 0 of the model holds a running serial number, so row 1 shows "2". textAt(r, 0), used
    // next, starts after that column.
    QCOMPARE(window.grid()->model()->index(1, 0).data().toString(), QStringLiteral("2"));  // 序号
    QCOMPARE(column(window.grid(), 0), QStringList({"相册", "相框"}));
    // fenlei 0 and fenlei 1 are shown as two different type texts.
    QCOMPARE(column(window.grid(), 1), QStringList({"虚拟商品", "实物商品"}));
    window.grid()->selectRowIndex(0);
    // Registered before the click, because the modify dialog runs modally inside the click and the
    // script must already be waiting.
    test::whenModalOpens([](QWidget* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("修改商品类别"));
        put(w, "name", QStringLiteral("精品相册"));
        child<QCheckBox>(w, QStringLiteral("fenlei"))->setChecked(true);
        click(w, "saveButton");
    });
    click(&window, "modifyButton");
    // Renaming the category also renames it in its goods, and the checked box sets bz to 1 on
    // them.
    QCOMPARE(
        s.studio.count(QStringLiteral("shangpin"), QStringLiteral("splb = '精品相册' and bz = 1")),
        1);
    QCOMPARE(window.grid()->textAt(0, 0), QStringLiteral("精品相册"));

    window.grid()->selectRowIndex(1);
    // Declines the next question only: this delete asks and stores nothing. The second click is
    // accepted and deletes.
    messages.answer(false);
    click(&window, "deleteButton");
    QCOMPARE(
        messages.last(),
        QStringLiteral("删除该商品类别后，同时也会把该商品类别下的商品一起删除，真的要删除吗？"));
    QCOMPARE(s.studio.count(QStringLiteral("shangpinlb")), 2);
    click(&window, "deleteButton");
    QCOMPARE(s.studio.count(QStringLiteral("shangpinlb")), 1);
    // The category's goods go with it: shangpin drops from 2 rows to 1, and the grid drops to one
    // row.
    QCOMPARE(s.studio.count(QStringLiteral("shangpin")), 1);
    QCOMPARE(window.grid()->rowCount(), 1);
}

void TestCatalogueWindows::goodsWindowShowsStockAndLowStockInRed() {
    Studio s;
    QVERIFY(s.studio.ok());
    RecordingMessages messages;
    s.studio.exec(QStringLiteral("insert into shangpinlb (name, fenlei) values ('相框', 1)"));
    // B is inserted before A with stock 20 and 3, so the grid's ordering and stock columns can
    // both be checked.
    s.studio.exec(
        QStringLiteral("insert into shangpin (spid, spname, splb, sl, bz) values ('B', '大相框', "
                       "'相框', '20', 1), ('A', '小相框', '相框', '3', 1)"));
    // Two of B are taken by txzengjia1, so B's remaining stock is 20 − 2 = 18.
    s.studio.exec(
        QStringLiteral("insert into txzengjia1 (zspid1, shuliang, houqi) values ('B', '2', 1)"));
    TFormshangpinshezhi window;
    // Nothing can be added until a category is chosen. The click only shows a hint.
    click(&window, "addButton");
    QCOMPARE(messages.last(), QStringLiteral("请先选择商品类别，在点“添加商品”！."));
    window.categoryBox()->setCurrentIndex(0);
    // Rows are sorted by number, so A comes before B even though B was inserted first.
    QCOMPARE(column(window.grid(), 0), QStringList({"A", "B"}));
    // Column 8 shows the remaining stock: 3 for A, and 20 − 2 = 18 for B.
    QCOMPARE(column(window.grid(), 8), QStringList({"3", "18"}));
    auto foreground = [&](int row) {
        return window.grid()->model()->index(row, 2).data(Qt::ForegroundRole).value<QColor>();
    };
    // Only A's low stock of 3 is painted red in column 2. B at 18 keeps its normal colour.
    QCOMPARE(foreground(0), QColor(Qt::red));
    QVERIFY(foreground(1) != QColor(Qt::red));
    // One notch of the wheel moves one row.
    window.grid()->selectRowIndex(0);
    // An angle delta of −120 is one standard wheel notch toward the operator, so the current row
    // moves down one, from A to B.
    QWheelEvent down(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window.grid()->viewport(), &down);
    QCOMPARE(window.grid()->currentKey(), QStringLiteral("B"));
    // The consistency check is not built yet: its command waits, disabled.
    QVERIFY(!child<QAction>(&window, QStringLiteral("checkAction"))->isEnabled());
    // The button does not delete. It only points the operator to the right-click menu, whose
    // action deletes the row chosen in the grid.
    click(&window, "deleteButton");
    QCOMPARE(messages.last(), QStringLiteral("请在上边表格里按鼠标右键"));
    window.grid()->selectRowIndex(1);
    // Acts on row 1, B. The confirmation is accepted, so only A is left.
    child<QAction>(&window, QStringLiteral("deleteOneAction"))->trigger();
    QCOMPARE(messages.last(), QStringLiteral("真的想删除该商品吗？"));
    QCOMPARE(column(window.grid(), 0), QStringList({"A"}));
}

void TestCatalogueWindows::goodsDialogAddsRefusesDuplicateAndCopies() {
    Studio s;
    QVERIFY(s.studio.ok());
    RecordingMessages messages;
    s.studio.exec(QStringLiteral(
        "insert into shangpin (spid, spname, splb) values ('X1', '别类商品', '别类')"));
    // Opened to add goods under category 相册. The category box is filled and locked, so every item
    // saved here lands in that category.
    TFormshangpinxinzeng dialog(QStringLiteral("相册"), true);
    dialog.show();
    QCOMPARE(dialog.box(QStringLiteral("splb"))->text(), QStringLiteral("相册"));
    QVERIFY(dialog.box(QStringLiteral("splb"))->isReadOnly());
    // Copying needs a saved item to copy from, so it is refused before the first save.
    click(&dialog, "copyButton");
    QCOMPARE(messages.last(), QStringLiteral("请先录入一个商品，在点复制。"));
    // Keys other than digits and "." are dropped from a price.
    dialog.box(QStringLiteral("spjiage2"))->clear();
    QTest::keyClicks(dialog.box(QStringLiteral("spjiage2")), QStringLiteral("6a8-0.5"));
    QCOMPARE(dialog.box(QStringLiteral("spjiage2"))->text(), QStringLiteral("680.5"));
    // X1 exists only under another category. The refusal shows that item numbers must be unique
    // across all categories.
    put(&dialog, "spid", QStringLiteral("X1"));
    put(&dialog, "spname", QStringLiteral("水晶相册"));
    click(&dialog, "saveButton");
    QCOMPARE(
        messages.last(),
        QStringLiteral("输入的“商品编号”和已经录入的商品编号重复，请重新输入不同的商品编号。"));
    // After the refusal, focus goes back to the number box so the operator can correct it.
    QCOMPARE(dialog.focusWidget(), dialog.box(QStringLiteral("spid")));
    put(&dialog, "spid", QStringLiteral("101"));
    click(&dialog, "saveButton");
    // The price typed as 680.5 is stored with two decimals as 680.50, in the dialog's category and
    // with bz set to 1.
    QCOMPARE(
        s.studio.count(
            QStringLiteral("shangpin"),
            QStringLiteral("spid = '101' and bz = 1 and spjiage2 = '680.50' and splb = '相册'")),
        1);
    // The dialog stays for the next goods item.
    QCOMPARE(dialog.box(QStringLiteral("spid"))->text(), QString());
    // After a save the number is cleared and the unit box gets its default again, ready for the
    // next item.
    QCOMPARE(dialog.box(QStringLiteral("spdanwei"))->text(), QStringLiteral("个"));
    // Copy refills the fields from the last saved item, including the price in its stored
    // two-decimal form. The dialog stays open.
    click(&dialog, "copyButton");
    QCOMPARE(dialog.box(QStringLiteral("spname"))->text(), QStringLiteral("水晶相册"));
    QCOMPARE(dialog.box(QStringLiteral("spjiage2"))->text(), QStringLiteral("680.50"));
    QVERIFY(dialog.isVisible());
}

void TestCatalogueWindows::goodsDialogModifiesWithoutTouchingTheNumber() {
    Studio s;
    QVERIFY(s.studio.ok());
    RecordingMessages messages;
    s.studio.exec(QStringLiteral(
        "insert into shangpin (spid, spname, splb, bz) values ('101', '相册', '相册', 1)"));
    // Passing an existing number opens the dialog on that item for modification instead of for
    // adding.
    TFormshangpinxinzeng dialog(QStringLiteral("101"), nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("修改商品"));
    // While modifying, the number cannot change and copying is disabled.
    QVERIFY(dialog.box(QStringLiteral("spid"))->isReadOnly());
    QVERIFY(!child<QPushButton>(&dialog, QStringLiteral("copyButton"))->isEnabled());
    // An emptied name is refused before anything is stored.
    put(&dialog, "spname", QString());
    click(&dialog, "saveButton");
    QCOMPARE(messages.last(), QStringLiteral("商品名称不能为空！"));
    put(&dialog, "spname", QStringLiteral("水晶相册"));
    click(&dialog, "saveButton");
    // A successful modify accepts and closes the dialog, unlike the add mode, which stays open.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(s.studio.count(QStringLiteral("shangpin"),
                            QStringLiteral("spid = '101' and spname = '水晶相册' and bz = 1")),
             1);
}

void TestCatalogueWindows::exportNeedsTheRightAndWritesBothFiles() {
    Studio s;
    QVERIFY(s.studio.ok());
    RecordingMessages messages;
    s.studio.exec(
        QStringLiteral("insert into shangpin (spid, spname, splb) values ('1', '相册', '相册')"));
    // Removes the export right (e6) from the logged-in operator "01".
    s.studio.exec(QStringLiteral("update czydmb set e6 = 0 where czybh = '01'"));
    TFormshangpinshezhi window;
    click(&window, "exportButton");
    // The refusal is the only message, so no file dialog or export ran.
    QCOMPARE(messages.texts(), QStringList({"您没有\"倒出数据到EXCEL\"的权限，请与管理员联系！"}));

    QTemporaryDir dir;
    // exportTo writes directly to the given base name, with no rights check on this path. The
    // sheet and the page are two files beside each other.
    window.exportTo(dir.filePath(QStringLiteral("商品")));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("商品.xlsx"))));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("商品.html"))));
    QVERIFY(messages.last().startsWith(QStringLiteral("商品已经倒出到：")));
    // A folder that does not exist yields the write-failure message, and no third file appears in
    // dir.
    window.exportTo(dir.filePath(QStringLiteral("no/such/folder/商品")));
    QVERIFY(messages.last().startsWith(QStringLiteral("无法写入文件")));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

void TestCatalogueWindows::exportAsksBeforeReplacingEitherFile_data() {
    // chosen is the path the operator picks; the written files are always the .xlsx and .html of
    // its base name.
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("existing");  // files there before, holding "old"
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("asked");  // the files the question names
    QTest::newRow("nothing there") << "商品" << QStringList() << true << QStringList();
    // Picking 商品.xlsx writes 商品.xlsx and 商品.html. Only the existing page is named in the question,
    // and declining leaves both files as they were.
    QTest::newRow("the page beside the sheet, kept")
        << "商品.xlsx" << QStringList{"商品.html"} << false << QStringList{"商品.html"};
    QTest::newRow("the sheet, kept")
        << "商品.html" << QStringList{"商品.xlsx"} << false << QStringList{"商品.xlsx"};
    QTest::newRow("both, replaced") << "商品" << QStringList{"商品.xlsx", "商品.html"} << true
                                    << QStringList{"商品.xlsx", "商品.html"};
    // The .xls extension is replaced too, so 商品.xlsx and 商品.html are written without asking, and
    // the old 商品.xls is left holding "old".
    QTest::newRow("an old .xls of the chosen name is not written")
        << "商品.xls" << QStringList{"商品.xls"} << true << QStringList();
}

void TestCatalogueWindows::exportAsksBeforeReplacingEitherFile() {
    QFETCH(QString, chosen);
    QFETCH(QStringList, existing);
    QFETCH(bool, answer);
    QFETCH(QStringList, asked);
    Studio s;
    QVERIFY(s.studio.ok());
    s.studio.exec(
        QStringLiteral("insert into shangpin (spid, spname, splb) values ('1', '相册', '相册')"));
    QTemporaryDir dir;
    // Each pre-existing file holds "old", so a rewrite can be told apart from a file left alone.
    for (const QString& name : existing) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    RecordingMessages messages;
    // Set before the window exists, so it answers the overwrite question asked inside exportTo.
    messages.answer(answer);
    TFormshangpinshezhi window;
    window.exportTo(dir.filePath(chosen));

    QStringList expected;
    if (!asked.isEmpty()) {
        QStringList paths;
        // The overwrite question lists native-separator paths, one per line. The success message
        // below uses dir.filePath paths as they are.
        for (const QString& name : asked) paths << QDir::toNativeSeparators(dir.filePath(name));
        expected << QStringLiteral("下列文件已经存在，是否覆盖？\n") + paths.join(u'\n');
    }
    // Success is reported whenever the answer is yes, including the row where nothing existed and
    // no question was asked.
    if (answer)
        expected << QStringLiteral("商品已经倒出到：\n") +
                        dir.filePath(QStringLiteral("商品.xlsx")) + u'\n' +
                        dir.filePath(QStringLiteral("商品.html"));
    QCOMPARE(messages.texts(), expected);
    for (const QString& name : {QStringLiteral("商品.xlsx"), QStringLiteral("商品.html")}) {
        QFile file(dir.filePath(name));
        if (!answer) {
            // Declined: nothing is written, neither the file asked about nor its partner.
            QCOMPARE(file.exists(), existing.contains(name));
            if (file.exists()) QVERIFY(file.open(QIODevice::ReadOnly) && file.readAll() == "old");
            continue;
        }
        // Accepted: both files are rewritten, including one that did not exist before.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(file.readAll() != "old", qPrintable(name));
    }
    // An .xls of the chosen name is never written, so its contents stay "old".
    if (existing.contains(QStringLiteral("商品.xls"))) {
        QFile old(dir.filePath(QStringLiteral("商品.xls")));
        QVERIFY(old.open(QIODevice::ReadOnly) && old.readAll() == "old");
    }
}

void TestCatalogueWindows::packageCheckKeepsTheChoiceAndDoesNotRepeatItself() {
    Studio s;
    QVERIFY(s.studio.ok());
    RecordingMessages messages;
    // '2b' is not an integer, so the numeric sort of package numbers is refused.
    s.studio.exec(
        QStringLiteral("insert into taoxi (taoxiid, taoxiname) values ('10', '十'), ('9', '九'), "
                       "('2b', '旧'), ('3', '三')"));
    const QString refusal = QStringLiteral(
        "套系编号:2b不是合法的整数，请修改成整数在排序。排序是按照整数的大小进行比较的。");
    TFormTaoXiMingChengSheZhi window;
    // The constructor runs the check once, and the refusal names the bad number.
    QCOMPARE(messages.texts(), QStringList({refusal}));
    // The check repeats every 6000 ms while the window is open.
    QCOMPARE(window.checkTimer()->interval(), 6000);
    QVERIFY(window.checkTimer()->isActive());
    QVERIFY(window.grid()->selectKey(QStringLiteral("9")));
    // Two further timed checks add no message, so an unchanged problem is reported only once, and
    // the chosen row stays on 9.
    window.periodicCheck();
    window.periodicCheck();
    QCOMPARE(messages.texts().size(), 1);
    QCOMPARE(window.grid()->currentKey(), QStringLiteral("9"));
    // "排序" asked for by the operator always answers.
    child<QAction>(&window, QStringLiteral("sortAction"))->trigger();
    QCOMPARE(messages.texts().size(), 2);

    // Fixes the bad number. The next timed check can now sort.
    s.studio.exec(QStringLiteral("update taoxi set taoxiid = '20' where taoxiid = '2b'"));
    window.periodicCheck();
    // Sorted as integers, 3, 9, 10, 20, not as text, which would give 10, 20, 3, 9. The chosen row
    // follows key 9 and no message is shown.
    QCOMPARE(column(window.grid(), 0), QStringList({"3", "9", "10", "20"}));
    QCOMPARE(window.grid()->currentKey(), QStringLiteral("9"));
    QCOMPARE(messages.texts().size(), 2);
}

void TestCatalogueWindows::packageDialogAndDeletion() {
    Studio s;
    QVERIFY(s.studio.ok());
    RecordingMessages messages;
    s.studio.exec(
        QStringLiteral("insert into taoxi (taoxiid, taoxiname, taoxijiage, zs) values ('1', '一', "
                       "'100.00', '5'), ('2', '二', '200.00', '6')"));
    s.studio.exec(
        QStringLiteral("insert into taoxishangpin1 (taoxiid, spid1, shuliang) values ('1', 'a', "
                       "'1'), ('2', 'b', '1')"));
    s.studio.exec(QStringLiteral(
        "insert into taoxishangpin2 (taoxiid, spid2, shuliang) values ('2', 'c', '1')"));
    {
        TFormZengJiaTaoxi dialog;
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("增加套系名称"));
        // The save is refused as a duplicate of the stored package '1', so the box must have kept
        // only the digit from "1x".
        QTest::keyClicks(child<QLineEdit>(&dialog, QStringLiteral("taoxiid")),
                         QStringLiteral("1x"));
        put(&dialog, "taoxiname", QStringLiteral("三"));
        QTest::keyClicks(child<QLineEdit>(&dialog, QStringLiteral("taoxijiage")),
                         QStringLiteral("1999"));
        put(&dialog, "zs", QStringLiteral("30"));
        click(&dialog, "saveButton");
        QCOMPARE(messages.last(), QStringLiteral("套系编号已经存在，请修改套系编号。"));
        QCOMPARE(dialog.focusWidget(), child<QLineEdit>(&dialog, QStringLiteral("taoxiid")));
        put(&dialog, "taoxiid", QStringLiteral("3"));
        click(&dialog, "saveButton");
        // The price typed as 1999 is stored with two decimals.
        QCOMPARE(s.studio.value(QStringLiteral("select taoxijiage from taoxi where taoxiid = '3'"))
                     .toString(),
                 QStringLiteral("1999.00"));
        // The id box is cleared after a save, ready for the next package.
        QCOMPARE(child<QLineEdit>(&dialog, QStringLiteral("taoxiid"))->text(), QString());
    }
    // Opened after the dialog's scope has ended, so it loads the package just added.
    TFormTaoXiMingChengSheZhi window;
    QVERIFY(window.grid()->selectKey(QStringLiteral("2")));
    // Deleting package 2 also removes its rows from both goods lists: taoxishangpin1 drops from 2
    // to 1, and taoxishangpin2 from 1 to 0.
    click(&window, "deleteButton");
    QCOMPARE(messages.last(), QStringLiteral("真的要删除吗？"));
    QCOMPARE(column(window.grid(), 0), QStringList({"1", "3"}));
    QCOMPARE(s.studio.count(QStringLiteral("taoxishangpin1")), 1);
    QCOMPARE(s.studio.count(QStringLiteral("taoxishangpin2")), 0);
}

// The menu acts on the row the operator sees chosen: a right-click chooses the row
// under the mouse first.
void TestCatalogueWindows::rightClickChoosesTheRowItActsOn() {
    Studio s;
    QVERIFY(s.studio.ok());
    RecordingMessages messages;
    s.studio.exec(
        QStringLiteral("insert into taoxi (taoxiid, taoxiname, taoxijiage, zs) values ('1', '一', "
                       "'100.00', '5'), ('2', '二', '200.00', '6'), ('3', '三', '300.00', '7')"));
    TFormTaoXiMingChengSheZhi window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Starts with 1 chosen, so a right-click that left the choice alone would delete 1 instead of
    // 3.
    QVERIFY(window.grid()->selectKey(QStringLiteral("1")));
    // Finds the row through the model, because shown order need not match insertion order.
    const int row = window.grid()->listModel()->rowOfKey(QStringLiteral("3"));
    const QRect cell = window.grid()->visualRect(window.grid()->model()->index(row, 1));
    QTest::mousePress(window.grid()->viewport(), Qt::RightButton, {}, cell.center());
    QTest::mouseRelease(window.grid()->viewport(), Qt::RightButton, {}, cell.center());
    QCOMPARE(window.grid()->currentKey(), QStringLiteral("3"));
    // Exactly one row is selected, so the delete cannot act on two rows.
    QCOMPARE(window.grid()->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(window.grid()->selectionModel()->selectedRows().first().row(), row);
    click(&window, "deleteButton");
    // The delete removed the right-clicked package 3, not the previously chosen 1.
    QCOMPARE(column(window.grid(), 0), QStringList({"1", "2"}));
}

void TestCatalogueWindows::packageGoodsWindowEditsAndSavesTheList() {
    Studio s;
    QVERIFY(s.studio.ok());
    RecordingMessages messages;
    s.studio.exec(QStringLiteral("insert into shangpinlb (name) values ('相册')"));
    s.studio.exec(
        QStringLiteral("insert into shangpin (spid, spname, splb, spjiaga1) values ('101', "
                       "'水晶相册', '相册', '100'), ('102', '杂志册', '相册', '20.5')"));
    s.studio.exec(QStringLiteral("insert into taoxi (taoxiid, taoxiname) values ('1', '经典')"));
    s.studio.exec(QStringLiteral(
        "insert into taoxishangpin1 (taoxiid, spid1, shuliang) values ('1', '101', '2')"));
    // Package 1 already holds two of item 101 at 100 each, so its cost starts at 200.00.
    TFormTaoXiSheZhi window;
    window.show();
    // Saving is refused until a package is chosen.
    click(&window, "saveButton");
    QCOMPARE(messages.last(), QStringLiteral("请先选择套系名称！"));
    window.packageBox()->setCurrentIndex(0);
    QTableWidget* grid = window.goodsGrid();
    // The last row is an empty entry row kept below the goods lines.
    QCOMPARE(grid->rowCount(), 2);  // one line and the entry row
    QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("水晶相册"));
    QCOMPARE(window.costText(), QStringLiteral("200.00"));
    // The entry row takes no typing; quantities of lines do.
    QVERIFY(!(grid->item(1, 2)->flags() & Qt::ItemIsEditable));
    QVERIFY(grid->item(0, 2)->flags() & Qt::ItemIsEditable);
    QVERIFY(!(grid->item(0, 0)->flags() & Qt::ItemIsEditable));

    // Choosing a category fills the catalogue list with its two goods.
    window.categoryBox()->setCurrentIndex(0);
    QCOMPARE(window.catalogueList()->rowCount(), 2);
    // Adds catalogue row 1, item 102, as a new line above the entry row with quantity 1. The cost
    // becomes 200 + 20.5 = 220.50.
    window.addFromCatalogue(1);
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("102"));
    QCOMPARE(grid->item(1, 2)->text(), QStringLiteral("1"));
    QCOMPARE(window.costText(), QStringLiteral("220.50"));
    // Editing a quantity recalculates the cost at once: 2 × 100 + 3 × 20.5 = 261.50.
    grid->item(1, 2)->setText(QStringLiteral("3"));
    QCOMPARE(window.costText(), QStringLiteral("261.50"));

    // A line without quantity stops the save before anything changes.
    grid->item(0, 2)->setText(QString());
    click(&window, "saveButton");
    // The stored line of 101 × 2 is unchanged after the refused save.
    QCOMPARE(messages.last(), QStringLiteral("套系赠送商品：商品编号、商品数量不能为空！请检查。"));
    QCOMPARE(s.studio.count(QStringLiteral("taoxishangpin1"),
                            QStringLiteral("spid1 = '101' and shuliang = '2'")),
             1);

    // Delete removes the chosen line, never the entry row.
    grid->setCurrentCell(0, 0);
    // Removes 101. Item 102 moves up to row 0 and the entry row to row 1.
    QTest::keyClick(grid, Qt::Key_Delete);
    grid->setCurrentCell(1, 0);
    // Delete on the entry row does nothing, so two rows remain.
    QTest::keyClick(grid, Qt::Key_Delete);
    QCOMPARE(grid->rowCount(), 2);
    click(&window, "saveButton");
    // The save replaces the package's whole list: only 102 × 3 remains.
    QCOMPARE(messages.last(), QStringLiteral("保存成功！"));
    QCOMPARE(s.studio.count(QStringLiteral("taoxishangpin1")), 1);
    QCOMPARE(s.studio.count(QStringLiteral("taoxishangpin1"),
                            QStringLiteral("spid1 = '102' and shuliang = '3'")),
             1);
}

void TestCatalogueWindows::departmentWindowStoresTypedNamesAndDeletesWithStaff() {
    Studio s;
    QVERIFY(s.studio.ok());
    RecordingMessages messages;
    s.studio.exec(QStringLiteral("insert into bumen (name) values ('门市部'), ('摄影部')"));
    s.studio.exec(
        QStringLiteral("insert into renyuan (bm, name, bm1) values ('1', '甲', '1'), ('2', '乙', "
                       "'1'), ('3', '丙', '2')"));
    TFormbumenshezhi window;
    window.show();
    // The first department is chosen when the window opens, and its name is shown.
    QCOMPARE(window.nameBox()->text(), QStringLiteral("门市部"));
    // Add empties the name box. The typed name is stored when the operator moves away.
    click(&window, "addButton");
    QCOMPARE(window.nameBox()->text(), QString());
    window.nameBox()->setText(QStringLiteral("化妆部"));
    // Choosing another department stores the new one first.
    window.grid()->selectRowIndex(1);
    // Lets any queued handling of the selection change run before the store and the new row's name
    // are checked.
    QCoreApplication::processEvents();
    QCOMPARE(s.studio.count(QStringLiteral("bumen"), QStringLiteral("name = '化妆部'")), 1);
    QCOMPARE(window.nameBox()->text(), QStringLiteral("摄影部"));
    window.nameBox()->setText(QStringLiteral("摄影一部"));
    // Modify renames the chosen department in place, so the grid still has three rows.
    click(&window, "modifyButton");
    QCOMPARE(s.studio.count(QStringLiteral("bumen"), QStringLiteral("name = '摄影一部'")), 1);
    QCOMPARE(window.grid()->rowCount(), 3);

    window.grid()->selectRowIndex(0);
    QCOMPARE(window.nameBox()->text(), QStringLiteral("门市部"));
    // Deleting 门市部 also deletes the two staff whose bm1 is '1', leaving one staff row.
    click(&window, "deleteButton");
    QCOMPARE(messages.last(), QStringLiteral("删除部门操作,会删除部门及该部门下的员工！"));
    QCOMPARE(s.studio.count(QStringLiteral("bumen")), 2);
    QCOMPARE(s.studio.count(QStringLiteral("renyuan")), 1);
}

void TestCatalogueWindows::staffWindowAddsChangesAndDeletes() {
    Studio s;
    QVERIFY(s.studio.ok());
    RecordingMessages messages;
    s.studio.exec(QStringLiteral("insert into bumen (name) values ('门市部'), ('摄影部')"));
    QTemporaryDir dir;
    const QString photoFile = dir.filePath(QStringLiteral("me.jpg"));
    // A 300×400 JPG photograph to attach to the new employee.
    QImage picture(300, 400, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(photoFile, "JPG"));

    TFormRenYuanshezhi window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Zero means no stored employee is chosen, so Add inserts a new one.
    QCOMPARE(window.currentEmployee(), qint64(0));
    // Enter walks 编号 → 姓名 → 出生日期, which gets today because it was empty.
    QLineEdit* bm = window.box(QStringLiteral("bm"));
    bm->setFocus();
    QTest::keyClicks(bm, QStringLiteral("001"));
    QTest::keyClick(bm, Qt::Key_Return);
    window.box(QStringLiteral("name"))->insert(QStringLiteral("李婷"));
    QTest::keyClick(window.box(QStringLiteral("name")), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), window.box(QStringLiteral("shengri")));
    QCOMPARE(window.box(QStringLiteral("shengri"))->text(), dates::todayText());
    put(&window, "shengri", QStringLiteral("1990-05-06"));
    // The lowercase x is shown as typed, but it is stored as uppercase X.
    QTest::keyClicks(window.box(QStringLiteral("shenfenzheng")),
                     QStringLiteral("33010619920708004x"));
    QCOMPARE(window.box(QStringLiteral("shenfenzheng"))->text(),
             QStringLiteral("33010619920708004x"));
    // The branch is always 1.
    QLineEdit* branch = window.box(QStringLiteral("gsid"));
    branch->setFocus();
    QTest::keyClicks(branch, QStringLiteral("2"));
    // keyClicks do not finish editing, so editingFinished is sent by hand to run the handler that
    // forces the branch back to 1.
    Q_EMIT branch->editingFinished();
    QCOMPARE(branch->text(), QStringLiteral("1"));
    // Index 1 is the second department, 摄影部, which is stored as bm1 '2'.
    window.departmentBox()->setCurrentIndex(1);
    QVERIFY(window.loadPhotoFile(photoFile));

    // The telephone is still empty, so the store is refused. The attempt still fills yanglao with
    // 0.00.
    click(&window, "addButton");
    QCOMPARE(messages.last(), QStringLiteral("编号、姓名、电话、部门、基本工资不允许空！"));
    QCOMPARE(window.box(QStringLiteral("yanglao"))->text(), QStringLiteral("0.00"));
    put(&window, "tel", QStringLiteral("13800000000"));
    click(&window, "addButton");
    QCOMPARE(
        s.studio.count(QStringLiteral("renyuan"),
                       QStringLiteral("bm = '001' and shengri = '1990-05-06' and bm1 = '2' and "
                                      "gsid = '1' and shenfenzheng = '33010619920708004X'")),
        1);
    QCOMPARE(window.grid()->rowCount(), 1);
    QCOMPARE(window.grid()->textAt(0, 4), QStringLiteral("摄影部"));
    QCOMPARE(window.box(QStringLiteral("bm"))->text(), QString());
    // Opens the separate picture database for the checks below, and closes it when the test ends.
    store::ScopedConnection pictures(s.studio.folder().pictureDatabase(),
                                     schema::DatabaseFile::Picture);
    // The stored photograph begins with "BM", the BMP file signature, so the JPG is stored
    // converted to a bitmap.
    QCOMPARE(sql::scalar(pictures.db(),
                         QStringLiteral(
                             "select substr(pic, 1, 2) from yuangongpic where renyuanid = '001'"))
                 .toByteArray(),
             QByteArray("BM"));

    // Choosing an employee shows the stored photograph; a birthday there is kept.
    window.grid()->selectRowIndex(0);
    QVERIFY(window.photoBox()->hasPicture());
    // Focusing the birthday box fills in today's date only when the box is empty, so the stored
    // date stays.
    window.box(QStringLiteral("shengri"))->setFocus();
    QCOMPARE(window.box(QStringLiteral("shengri"))->text(), QStringLiteral("1990-05-06"));
    put(&window, "addr", QStringLiteral("幸福路1号"));
    // With an employee chosen, Add updates that row instead of inserting a second one.
    click(&window, "addButton");
    QCOMPARE(s.studio.count(QStringLiteral("renyuan")), 1);
    QCOMPARE(s.studio.value(QStringLiteral("select addr from renyuan")).toString(),
             QStringLiteral("幸福路1号"));

    window.grid()->selectRowIndex(0);
    // After confirmation, the delete removes both the staff row and its photograph.
    click(&window, "deleteButton");
    QCOMPARE(messages.last(), QStringLiteral("真的要删除吗？"));
    QCOMPARE(s.studio.count(QStringLiteral("renyuan")), 0);
    QCOMPARE(sql::scalar(pictures.db(), QStringLiteral("select count(*) from yuangongpic")).toInt(),
             0);
}

// A store refused while the operator moves to another row (a telephone emptied, a
// department name cleared) keeps the window on the edited row with every edit and
// the message; nothing is stored until the edit is put right.
void TestCatalogueWindows::refusedStoreKeepsTheOperatorOnTheEditedRow() {
    Studio s;
    QVERIFY(s.studio.ok());
    RecordingMessages messages;
    s.studio.exec(QStringLiteral("insert into bumen (name) values ('门市部'), ('摄影部')"));
    s.studio.exec(
        QStringLiteral("insert into renyuan (bm, name, bm1, tel, addr) values ('001', '甲', '1', "
                       "'111', '旧地址'), ('002', '乙', '1', '222', '')"));
    {
        TFormRenYuanshezhi window;
        window.show();
        window.grid()->selectRowIndex(0);
        QCOMPARE(window.box(QStringLiteral("name"))->text(), QStringLiteral("甲"));
        put(&window, "addr", QStringLiteral("新地址"));
        put(&window, "bz", QStringLiteral("备注"));
        // The emptied telephone makes the store refused when the operator moves to row 1.
        put(&window, "tel", QString());
        window.grid()->selectRowIndex(1);
        QCoreApplication::processEvents();
        QCOMPARE(messages.last(), QStringLiteral("编号、姓名、电话、部门、基本工资不允许空！"));
        // The refused store keeps the grid on row 0, keeps every unsaved edit in the boxes, and
        // leaves the stored address unchanged.
        QCOMPARE(window.grid()->currentKey(), window.grid()->keyAt(0));
        QCOMPARE(window.box(QStringLiteral("name"))->text(), QStringLiteral("甲"));
        QCOMPARE(window.box(QStringLiteral("addr"))->text(), QStringLiteral("新地址"));
        QCOMPARE(window.box(QStringLiteral("bz"))->text(), QStringLiteral("备注"));
        QCOMPARE(
            s.studio.value(QStringLiteral("select addr from renyuan where bm='001'")).toString(),
            QStringLiteral("旧地址"));
        // Put right, the next move stores every edit.
        put(&window, "tel", QStringLiteral("333"));
        // The same move succeeds now: row 1 is shown and every edit of row 0 is stored together.
        window.grid()->selectRowIndex(1);
        QCoreApplication::processEvents();
        QCOMPARE(window.box(QStringLiteral("name"))->text(), QStringLiteral("乙"));
        QCOMPARE(s.studio.count(
                     QStringLiteral("renyuan"),
                     QStringLiteral("bm='001' and addr='新地址' and bz='备注' and tel='333'")),
                 1);
    }
    TFormbumenshezhi departments;
    departments.show();
    departments.grid()->selectRowIndex(0);
    // A name of blanks only counts as empty, so moving away is refused.
    departments.nameBox()->setText(QStringLiteral("  "));
    departments.grid()->selectRowIndex(1);
    QCoreApplication::processEvents();
    QCOMPARE(messages.last(), QStringLiteral("部门名称不能为空！"));
    // The grid stays on row 0 with the blank name still in the box, and the stored name is
    // unchanged.
    QCOMPARE(departments.grid()->currentRowIndex(), 0);
    QCOMPARE(departments.nameBox()->text(), QStringLiteral("  "));
    QCOMPARE(s.studio.count(QStringLiteral("bumen"), QStringLiteral("name='门市部'")), 1);
}

void TestCatalogueWindows::companySettingsStoreTheLogoAsBitmap() {
    Studio s;
    QVERIFY(s.studio.ok());
    RecordingMessages messages;
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("LOGO.JPG"));
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(small, "JPG"));
    const QString large = dir.filePath(QStringLiteral("big.jpg"));
    QFile big(large);
    QVERIFY(big.open(QIODevice::WriteOnly));
    // 50000 bytes of filler, refused by size alone before any attempt to decode it as an image.
    big.write(QByteArray(50000, 'x'));
    big.close();

    TFormgongsishezhi window;
    // Refused with the size message, and no picture is loaded.
    QVERIFY(!window.loadLogoFile(large));
    QCOMPARE(messages.last(), QStringLiteral("图片文件太大了，请不要超过50K"));
    QVERIFY(!window.logoBox()->hasPicture());
    QVERIFY(window.loadLogoFile(small));
    QVERIFY(window.logoBox()->hasPicture());
    put(&window, "gsname", QStringLiteral("玫瑰婚纱"));
    // Save reports success, accepts the dialog, and writes the name to iset in the settings
    // database.
    click(&window, "saveButton");
    QCOMPARE(messages.last(), QStringLiteral("设置成功！"));
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(sql::scalar(s.studio.settings(), QStringLiteral("select gsname from iset")).toString(),
             QStringLiteral("玫瑰婚纱"));
    // The logo is stored as a bitmap: its first two bytes are the BMP signature "BM".
    QCOMPARE(sql::scalar(s.studio.settings(), QStringLiteral("select substr(logo, 1, 2) from iset"))
                 .toByteArray(),
             QByteArray("BM"));
}

void TestCatalogueWindows::cardModeClosesAnOpenBookingWindow_data() {
    QTest::addColumn<bool>("bookingOpen");
    QTest::newRow("booking window open") << true;
    QTest::newRow("no booking window") << false;
}

void TestCatalogueWindows::cardModeClosesAnOpenBookingWindow() {
    QFETCH(bool, bookingOpen);
    Studio s;
    QVERIFY(s.studio.ok());
    RecordingMessages messages;
    // A plain widget, registered as the open booking window only in the row that asks for it.
    QWidget booking;
    if (bookingOpen) {
        booking.show();
        registerBookingWindow(&booking);
    }
    TFormAutoid window;
    // Typed card numbers are the default setting, and the label states it.
    QVERIFY(child<QRadioButton>(&window, QStringLiteral("typedOption"))->isChecked());
    QCOMPARE(child<QLabel>(&window, QStringLiteral("currentSetting"))->text(),
             QStringLiteral("当前设置为手工输入会员卡号。"));
    child<QRadioButton>(&window, QStringLiteral("generatedOption"))->setChecked(true);
    click(&window, "saveButton");
    // Choosing generated numbers stores leixing 1.
    QCOMPARE(s.studio.value(QStringLiteral("select leixing from autoid")).toInt(), 1);
    // When a booking window is open, the message tells the operator to reopen booking. Otherwise
    // plain success is reported.
    QCOMPARE(messages.last(), bookingOpen
                                  ? QStringLiteral("会员卡设置已经更改，请重新点击预约进入。")
                                  : QStringLiteral("保存成功！"));
    // The booking window is closed and unregistered, so it must be reopened to pick up the new
    // card setting.
    QVERIFY(!booking.isVisible());
    QCOMPARE(openBookingWindow(), nullptr);
    // A new dialog reads the stored setting back, so its label now describes generated numbers.
    TFormAutoid again;
    QCOMPARE(child<QLabel>(&again, QStringLiteral("currentSetting"))->text(),
             QStringLiteral("当前设置为由电脑自动生成卡号。"));
}

void TestCatalogueWindows::calendarSettingAppliesAtOnce() {
    Studio s;
    QVERIFY(s.studio.ok());
    // Loads the global calendar flags from the fresh database. Birthdays start on the lunar
    // calendar.
    loadCalendarFlags(s.db());
    QVERIFY(!BirthdayBySolarCalendar);
    TFormnongliset window;
    QVERIFY(child<QRadioButton>(&window, QStringLiteral("birthdayLunar"))->isChecked());
    child<QRadioButton>(&window, QStringLiteral("birthdaySolar"))->setChecked(true);
    // Saving sets the global birthday flag at once, without a reload. The anniversary flag stays
    // as it was, and skin1 is stored as 1.
    click(&window, "saveButton");
    QVERIFY(BirthdayBySolarCalendar);
    QVERIFY(!AnniversaryBySolarCalendar);
    QCOMPARE(s.studio.value(QStringLiteral("select skin1 from skin")).toInt(), 1);
}

// Creates the application object the widgets need, then runs every test slot.
QTEST_MAIN(TestCatalogueWindows)
#include "tst_catalogue_windows.moc"
