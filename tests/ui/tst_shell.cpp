/*
 * Qt Test cases for the program's shell: the screen-size rule, the prompt and exit-confirmation
 * dialogs, the main window's menu bar and hub windows, the first help page, and how windows open
 * from the navigator. Most cases build a test::TempStudio, initialise a Tfmmain for a 1024x768
 * screen, and end with closeWithoutConfirmation so no exit question is raised during teardown.
 * Modal dialogs are answered in one of two ways. A callback given to test::whenModalOpens receives
 * the modal widget and acts on it. WindowWatch, an application-wide event filter, records each
 * top-level dialog as it shows and closes it. Cases that open windows set the global
 * CurrentOperator first and clear it at the end.
 */
#include "core/access/CurrentOperator.h"
#include "core/catalogue/DemoStudio.h"
#include "core/common/ScreenRule.h"
#include "support/TempStudio.h"
#include "ui/shell/HelpWindows.h"
#include "ui/shell/HubWindow.h"
#include "ui/shell/MenuTable.h"
#include "ui/shell/Messages.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/PictureButton.h"
#include "ui/shell/TFormclose1.h"
#include "ui/shell/Tfmmain.h"
#include "ui/shell/Tfrmprompt.h"
#include "uisupport/ModalDriver.h"
#include "uisupport/RecordingMessages.h"

#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace studio;
using namespace studio::ui;

namespace {

// Every window shown while it lives, with its size and modality as it showed; a
// modal window is closed as soon as it has shown, and closeAll() closes the others.
class WindowWatch : public QObject {
public:
    // One record per dialog shown: its objectName, whether its modality was anything other than
    // Qt::NonModal, its frame size including the window decoration, and its minimumSizeHint.
    struct Seen {
        QString name;
        bool modal = false;
        QSize frame;
        QSize minimum;
    };
    // Filtering at qApp level sees the Show events of every widget, so dialogs created deep inside
    // the navigator are caught without being known in advance. The destructor removes the filter,
    // so a watch scoped to one loop pass stops recording when that pass ends.
    WindowWatch() { qApp->installEventFilter(this); }
    ~WindowWatch() override { qApp->removeEventFilter(this); }

    // Filled only once the event loop runs, because each entry is appended from a zero-delay
    // timer; callers run processEvents before reading it.
    QList<Seen> seen;

    // Closes the non-modal dialogs kept by the filter. QPointer turns null for any dialog already
    // deleted, and the visibility check skips any the code under test closed itself. The list is
    // cleared, so a second call does nothing.
    void closeAll() {
        for (const QPointer<QWidget>& w : std::as_const(open_))
            if (w && w->isVisible()) close(w);
        open_.clear();
    }

protected:
    // Only a Show event of a QDialog that is a top-level window is handled; other widgets and
    // events pass untouched, and returning false lets every show go on.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QDialog*>(watched);
        if (event->type() != QEvent::Show || !w || !w->isWindow()) return false;
        // Deferred to the next event-loop turn so modality and frame size are read after the
        // dialog has shown; passing w as the timer's context drops the call if the dialog is
        // destroyed first. For a dialog run with exec() this fires inside its own loop, and
        // closing it there lets the opening call return.
        QTimer::singleShot(0, w, [this, w] {
            // A dialog hidden again before the timer fired is not recorded.
            if (!w->isVisible()) return;
            seen.append({w->objectName(), w->windowModality() != Qt::NonModal,
                         w->frameGeometry().size(), w->minimumSizeHint()});
            // Modal dialogs are closed at once so the test is not blocked; non-modal ones stay
            // open until closeAll.
            if (w->windowModality() != Qt::NonModal)
                close(w);
            else
                open_.append(w);
        });
        return false;
    }

private:
    // Closed without the questions about unsaved entries: nothing was typed.
    static void close(QWidget* w) {
        // done(Rejected) ends a running exec() with QDialog::Rejected; only non-dialog widgets get
        // a plain close().
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->done(QDialog::Rejected);
        else
            w->close();
    }
    // Guarded pointers to the non-modal dialogs left open.
    QList<QPointer<QWidget>> open_;
};

}  // namespace

// Each private slot is one Qt Test case; a slot with a _data twin runs once for each row that twin
// adds.
class TestShell : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void screenRule_data();
    void screenRule();
    void promptEnterReturnsOk_data();
    void promptEnterReturnsOk();
    void exitConfirmation_data();
    void exitConfirmation();
    void mainWindowHasTheWholeMenu();
    void hubsOpenAndCloseAsAStudioExpects();
    void captionOfAPictureDoesWhatThePictureDoes();
    void screenTooSmallEndsTheStart();
    void firstHelpPageSpeaksOfWhatExists();
    void windowsOpenAsTheStudioExpects_data();
    void windowsOpenAsTheStudioExpects();
    void everyWindowFitsTheSmallestScreen();
};

// The rows expect acceptance when the width reaches 1024 or the height reaches 768. For example,
// 1024x600 and 800x768 pass, while 800x600 and 1023x767 fall short on both and fail.
void TestShell::screenRule_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("1024x768") << QSize(1024, 768) << true;
    QTest::newRow("1024x600") << QSize(1024, 600) << true;
    QTest::newRow("800x768") << QSize(800, 768) << true;
    QTest::newRow("800x600") << QSize(800, 600) << false;
    QTest::newRow("1023x767") << QSize(1023, 767) << false;
}

void TestShell::screenRule() {
    QFETCH(QSize, screen);
    QFETCH(bool, accepted);
    QCOMPARE(screenSizeAcceptable(screen), accepted);
}

// Rows cover the prompt with and without its ignore button: Enter gives PromptOk even when ignore
// is shown, and only clicking ignore gives PromptCancel.
void TestShell::promptEnterReturnsOk_data() {
    QTest::addColumn<bool>("withIgnore");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("result");
    QTest::newRow("ignore shown, Enter") << true << "enter" << int(PromptOk);
    QTest::newRow("ignore shown, 忽略") << true << "ignore" << int(PromptCancel);
    QTest::newRow("plain, Enter") << false << "enter" << int(PromptOk);
}

void TestShell::promptEnterReturnsOk() {
    QFETCH(bool, withIgnore);
    QFETCH(QString, press);
    QFETCH(int, result);
    // Registered before ShowPrompt, since ShowPrompt only returns once the prompt is closed; the
    // callback checks the header, then presses Enter or clicks ignore.
    test::whenModalOpens([press](QWidget* w) {
        auto* prompt = qobject_cast<Tfrmprompt*>(w);
        QVERIFY(prompt);
        // The header shows the title passed to ShowPrompt with one leading space.
        QCOMPARE(prompt->findChild<QLabel*>(QStringLiteral("promptHeader"))->text(),
                 QStringLiteral(" 交易错误"));
        // Enter goes to the focused child when there is one, as a real keypress would, and to the
        // dialog otherwise.
        if (press == u"enter")
            QTest::keyClick(prompt->focusWidget() ? prompt->focusWidget() : prompt, Qt::Key_Return);
        else
            prompt->ignoreButton()->click();
    });
    QCOMPARE(ShowPrompt(QStringLiteral("交易错误"),
                        QStringLiteral("没有保存，请关闭该窗口，重新进入"), withIgnore),
             result);
}

// Four answers to the exit confirmation and whether the main window then closes: the close box and
// the cancel button keep it open, while the direct and backup exits end it.
void TestShell::exitConfirmation_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("ends");
    QTest::newRow("close box") << "closebox" << false;
    QTest::newRow("直接退出") << "directExit" << true;
    QTest::newRow("放弃退出") << "cancelExit" << false;
    QTest::newRow("备份退出") << "backupExit" << true;
}

void TestShell::exitConfirmation() {
    QFETCH(QString, action);
    QFETCH(bool, ends);
    test::TempStudio studio;
    // QVERIFY2 prints the studio's error text if the folder could not be prepared.
    QVERIFY2(studio.ok(), qPrintable(studio.error()));
    Tfmmain main;
    // A 1024x768 screen passes the screen rule, so initialise must return an ok status.
    QVERIFY(main.initialise(studio.folder(), QSize(1024, 768)).ok());
    main.show();
    test::whenModalOpens([action](QWidget* w) {
        auto* confirm = qobject_cast<TFormclose1*>(w);
        QVERIFY(confirm);
        if (action == u"closebox")
            confirm->close();
        else
            confirm->findChild<QPushButton*>(action)->click();
    });
    // Closing the main window raises TFormclose1 as a modal, answered by the callback above;
    // visibility afterwards shows whether the close went through.
    main.close();
    QCOMPARE(main.isVisible(), !ends);
    // A backup exit leaves exactly one new folder under the backups folder, holding a file named
    // sysdata.dll.
    if (action == u"backupExit") {
        const QStringList backups =
            QDir(studio.folder().backupsFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(backups.size(), 1);
        QVERIFY(QFile::exists(QDir(studio.folder().backupsFolder())
                                  .filePath(backups[0] + QStringLiteral("/sysdata.dll"))));
    }
    // Shuts the window whatever answer was given, without raising the confirmation again.
    main.closeWithoutConfirmation();
}

void TestShell::mainWindowHasTheWholeMenu() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    Tfmmain main;
    QVERIFY(main.initialise(studio.folder(), QSize(1024, 768)).ok());
    QStringList menus;
    // Collects the top-level menu captions in menu-bar order; the comparison needs all eleven in
    // exactly this order.
    for (QAction* a : main.menuBar()->actions()) menus << a->text();
    QCOMPARE(menus, QStringList({"【系统设置】", "【初始设置】", "【贵宾管理】", "【选片系统】",
                                 "【门市定单】", "【数据统计】", "【商品库存】", "【日常操作】",
                                 "【费用支出】", "【婚纱出租】", "【软件帮助】"}));
    int items = 0;
    // Sums the items of every drop-down; the total must equal the number of entries in
    // menuItems().
    for (QAction* m : main.menuBar()->actions()) items += m->menu()->actions().size();
    QCOMPARE(items, int(menuItems().size()));
    QCOMPARE(main.windowTitle(), QStringLiteral("【Orvena】婚纱影楼管理系统"));
    // The exit item always works; the calculator is offered.
    QVERIFY(main.findChild<QAction*>(QStringLiteral("menu_exit"))->isEnabled());
    QVERIFY(main.findChild<QAction*>(QStringLiteral("menu_calculator"))->isEnabled());
    // Every hub entry is guarded from the start, before its hub was first shown.
    QCOMPARE(main.navigator()->right(QStringLiteral("TFormEditKaHao")),
             QStringLiteral("editkahao"));
    // A dotted sub-key gets its own guard text, just as the plain key above does, and both are in
    // place right after initialise.
    QCOMPARE(main.navigator()->right(QStringLiteral("TFormYueBaoBiao.calendar")),
             QStringLiteral("c1"));
    // Before login the hub bar is hidden.
    main.show();
    // prepareHubs builds the hubs, but the bar stays hidden until revealHubs is called.
    main.prepareHubs();
    QVERIFY(!main.hubBar()->isVisible());
    main.closeWithoutConfirmation();
}

void TestShell::hubsOpenAndCloseAsAStudioExpects() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    Tfmmain main;
    QVERIFY(main.initialise(studio.folder(), QSize(1024, 768)).ok());
    main.show();
    main.prepareHubs();
    // revealHubs makes the hub bar visible and shows the MenShiLiuCheng hub.
    main.revealHubs();
    QVERIFY(main.hubBar()->isVisible());
    HubWindow* first = main.hub(Tfmmain::MenShiLiuCheng);
    QVERIFY(first && first->isVisible());
    // Double-clicking the banner closes the hub; the front-desk hub is made anew.
    QTest::mouseDClick(first->findChild<QLabel*>(QStringLiteral("banner")), Qt::LeftButton);
    // hub() returns null once this hub has been closed, and showHub creates a fresh one.
    QVERIFY(!main.hub(Tfmmain::MenShiLiuCheng));
    main.showHub(Tfmmain::MenShiLiuCheng);
    QVERIFY(main.hub(Tfmmain::MenShiLiuCheng));
    // Other hubs are kept and shown again.
    main.showHub(Tfmmain::CaiWuZhongXin);
    HubWindow* finance = main.hub(Tfmmain::CaiWuZhongXin);
    QTest::mouseDClick(finance->findChild<QLabel*>(QStringLiteral("banner")), Qt::LeftButton);
    main.showHub(Tfmmain::CaiWuZhongXin);
    // The same pointer comes back: the CaiWuZhongXin hub was only hidden by the double-click, not
    // destroyed.
    QCOMPARE(main.hub(Tfmmain::CaiWuZhongXin), finance);
    main.closeWithoutConfirmation();
}

void TestShell::captionOfAPictureDoesWhatThePictureDoes() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    Tfmmain main;
    QVERIFY(main.initialise(studio.folder(), QSize(1024, 768)).ok());
    main.show();
    main.prepareHubs();
    int opened = 0;
    // Attaches a counting handler to the TFormTanChu key, so the test sees what a click triggers
    // without a real window opening.
    main.navigator()->attach(QStringLiteral("TFormTanChu"), [&opened](QWidget*) { ++opened; });
    // Commands are refreshed after the handler is attached; the reminder button must then be
    // enabled.
    main.refreshCommands();
    auto* reminder = main.findChild<PictureButton*>(QStringLiteral("hubButton_每日提醒"));
    QVERIFY(reminder && reminder->isEnabled());
    // One click on the picture and one on the caption label must both reach the handler, so opened
    // ends at 2.
    reminder->picture()->click();
    QTest::mouseClick(reminder->caption(), Qt::LeftButton);
    QCOMPARE(opened, 2);
    main.closeWithoutConfirmation();
}

void TestShell::screenTooSmallEndsTheStart() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    Tfmmain main;
    // An 800x600 screen fails the screen rule, so initialise returns a failed status whose message
    // states the needed resolution; the window is never shown.
    const Status s = main.initialise(studio.folder(), QSize(800, 600));
    QVERIFY(!s.ok());
    QVERIFY(s.message().startsWith(QStringLiteral("该软件工作在1024*768显示分辨率下")));
}

// The set-up page names data clearing only while the program offers it.
void TestShell::firstHelpPageSpeaksOfWhatExists() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    Tfmmain main;
    QVERIFY(main.initialise(studio.folder(), QSize(1024, 768)).ok());
    // Builds the help window with the given HasWindow predicate and returns the plain text of its
    // first page; the window is destroyed on return.
    auto firstPage = [](const HasWindow& has) {
        TFormbegin help(nullptr, has);
        return qobject_cast<QTextBrowser*>(help.pages()->widget(0))->toPlainText();
    };
    // With the real navigator the data-clearing window exists, so the page names 清除数据 and leaves
    // out the blank-start wording.
    const QString now =
        firstPage([&main](const QString& key) { return main.navigator()->has(key); });
    QVERIFY(now.contains(QStringLiteral("清除数据")));
    QVERIFY(!now.contains(QStringLiteral("在空白的数据上开始")));
    QVERIFY(now.contains(QStringLiteral("贵宾条件")));
    // A predicate that denies only TFormSystemdel flips the text: the page then offers starting on
    // blank data instead.
    const QString without = firstPage([](const QString& key) { return key != u"TFormSystemdel"; });
    QVERIFY(!without.contains(QStringLiteral("清除数据")));
    QVERIFY(without.contains(QStringLiteral("在空白的数据上开始")));
    main.closeWithoutConfirmation();
}

// Rows give a window key and whether that window must open modal when opened through the
// navigator.
void TestShell::windowsOpenAsTheStudioExpects_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("modal");
    QTest::newRow("今拍今选 from the hub waits") << "TFormpaizhaoAnPai" << true;
    QTest::newRow("退单原因统计 stays beside") << "TFormTDtongji" << false;
    QTest::newRow("贵宾条件 waits") << "TFormmbmoney" << true;
}

void TestShell::windowsOpenAsTheStudioExpects() {
    QFETCH(QString, key);
    QFETCH(bool, modal);
    test::TempStudio studio;
    QVERIFY(studio.ok());
    // Sets the global operator before initialise; it is reset to empty at the end so later cases
    // start with none.
    CurrentOperator = {QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("管理员")};
    Tfmmain main;
    QVERIFY(main.initialise(studio.folder(), QSize(1024, 768)).ok());
    main.show();
    test::RecordingMessages messages;
    // Created just before open, so it records only what this key opens.
    WindowWatch watch;
    // open returns true for a known key; a modal window is recorded and closed by the watch inside
    // this call.
    QVERIFY(main.navigator()->open(key, &main));
    // Runs the zero-delay timer for a non-modal window so it is recorded too.
    QCoreApplication::processEvents();
    // Exactly one dialog must show, named after its key, with the expected modality.
    QCOMPARE(watch.seen.size(), 1);
    QCOMPARE(watch.seen.first().name, key);
    QCOMPARE(watch.seen.first().modal, modal);
    watch.closeAll();
    main.closeWithoutConfirmation();
    CurrentOperator = {};
}

// Every window the menus open fits a 1024×768 screen with its frame: long contents
// scroll inside the window rather than push it off the screen.
void TestShell::everyWindowFitsTheSmallestScreen() {
    // The studio is seeded with the demo studio's data before the windows are opened.
    store::SetupOptions demo;
    demo.seed = catalogue::seedDemoStudio;
    test::TempStudio studio(demo);
    QVERIFY(studio.ok());
    CurrentOperator = {QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("管理员")};
    Tfmmain main;
    QVERIFY(main.initialise(studio.folder(), QSize(1024, 768)).ok());
    main.show();
    test::RecordingMessages messages;
    // Every question a window asks while opening is answered No.
    messages.setDefaultAnswer(false);
    QStringList keys;
    // Keys come from the menu table: only those starting with TForm, in any case, that the
    // navigator can open, each taken once.
    for (const MenuItem& item : menuItems()) {
        const QString key = QString::fromLatin1(item.key);
        if (key.startsWith(QStringLiteral("TForm"), Qt::CaseInsensitive) &&
            main.navigator()->has(key) && !keys.contains(key))
            keys << key;
    }
    // Five more keys are appended by hand after the ones from the menu table.
    keys << QStringLiteral("TFormpaizhaoAnPai") << QStringLiteral("TFormRiLi")
         << QStringLiteral("TFormEditKaHao") << QStringLiteral("TFormYuQiWeiQuJian")
         << QStringLiteral("TFormbegin");
    QStringList tooBig;
    int windows = 0;
    for (const QString& key : std::as_const(keys)) {
        // A fresh watch per key, so seen holds only the dialogs this key opened, including any
        // opened in turn.
        WindowWatch watch;
        main.navigator()->open(key, &main);
        QCoreApplication::processEvents();
        for (const WindowWatch::Seen& w : std::as_const(watch.seen)) {
            ++windows;
            // A window is too big when its frame exceeds 1024x768, or when its minimum size hint
            // exceeds 1008 wide or 728 high; each offender is listed with its key and both sizes.
            if (w.frame.width() > 1024 || w.frame.height() > 768 || w.minimum.width() > 1008 ||
                w.minimum.height() > 728)
                tooBig << QStringLiteral("%1 (%2): %3x%4, at least %5x%6")
                              .arg(w.name, key)
                              .arg(w.frame.width())
                              .arg(w.frame.height())
                              .arg(w.minimum.width())
                              .arg(w.minimum.height());
        }
        watch.closeAll();
    }
    // At least 20 dialogs must have been measured, so the size check cannot pass by measuring
    // nothing.
    QVERIFY(windows >= 20);
    // QVERIFY2 prints every offender at once, joined with semicolons.
    QVERIFY2(tooBig.isEmpty(), qPrintable(tooBig.join(QStringLiteral("; "))));
    main.closeWithoutConfirmation();
    CurrentOperator = {};
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
