/*
 * Drives the access-control windows in-process on a fresh temporary studio: login at start,
 * password change, the rights editor, the operator and position windows, and the menu entries
 * guarded by rights. The Program fixture builds the studio and a shown main window, and clears the
 * global CurrentOperator when it goes, so each test starts logged out. Tests add operators and
 * rights through the access functions, sign in with enterAs, act through controls found by object
 * name, and read results back with HasRight, authenticate or the list functions. Modal windows are
 * handled by whenModalOpens callbacks registered before the action that opens them, and
 * RecordingMessages captures message boxes and answers them.
 */
#include "core/access/CurrentOperator.h"
#include "core/access/OperatorRights.h"
#include "core/access/Operators.h"
#include "core/access/Positions.h"
#include "core/store/Connections.h"
#include "support/TempStudio.h"
#include "ui/access/LoginStep.h"
#include "ui/access/TFormEditPassword.h"
#include "ui/access/TFormQuanXian.h"
#include "ui/access/TFormlogin.h"
#include "ui/access/TFormzhengjiayonghu.h"
#include "ui/access/TFormzhiwei.h"
#include "ui/orders/TFormYuYue.h"
#include "ui/shell/Guard.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"
#include "uisupport/ModalDriver.h"
#include "uisupport/RecordingMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace studio;
using namespace studio::ui;
using studio::test::RecordingMessages;
using studio::test::TempStudio;

namespace {

// The exact refusal text; every guarded entry is checked against it as a whole.
const QString kNoRight = QStringLiteral("您没有操作该项目的权限，谢谢合作！");

access::NewOperator clerk(const QString& number, const QString& login, const QString& name) {
    // Each clerk's password is built from its number, so every clerk added in one test needs a
    // distinct number.
    return {number, login, name, QStringLiteral("pw") + number, QStringLiteral("8"), false};
}

// Sets every listed right to the same value; with on false it stores an explicit refusal rather
// than leaving the right unset.
void grant(const QString& czybh, const QStringList& columns, bool on = true) {
    access::RightValues values;
    for (const QString& c : columns) values.insert(c, on);
    access::storeRights(store::mainDb(), czybh, values);
}

template <typename T>
T* child(QWidget* w, const QString& name) {
    // A missing control only produces a warning naming it; the caller then receives null.
    T* found = w->findChild<T*>(name);
    if (!found) qWarning("no child %s", qPrintable(name));
    return found;
}

// Typed key by key; Chinese text, which the test keyboard cannot type, is put in
// as an input method would.
void type(QLineEdit* edit, const QString& text) {
    // Cleared first, so each attempt replaces the last one instead of appending to it.
    edit->clear();
    bool ascii = true;
    // A single non-ASCII character sends the whole text through insert() instead of key events.
    for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        QTest::keyClicks(edit, text);
    else
        edit->insert(text);
}

void type(QWidget* w, const QString& name, const QString& text) {
    type(child<QLineEdit>(w, name), text);
}

void enter(QWidget* w) {
    // In these windows Return moves focus to the next field or confirms, depending on which widget
    // has focus.
    QTest::keyClick(w, Qt::Key_Return);
}

// A main window on a fresh studio, before login.
struct Program {
    // Declared before main so the folder exists when main initialises and outlives it; members are
    // destroyed in reverse order.
    TempStudio studio;
    Tfmmain main;
    bool ready = false;
    Program() {
        // ready stays false on any setup failure, and every test checks it before going on.
        if (!studio.ok() || !main.initialise(studio.folder(), QSize(1024, 768))) return;
        main.show();
        main.prepareHubs();
        ready = true;
    }
    ~Program() {
        main.closeWithoutConfirmation();
        // CurrentOperator is global, so it is reset here to keep one test's login out of the next.
        CurrentOperator = {};
    }
    QAction* menu(const char* key) {
        // Menu actions are found by the object name "menu_" plus the window key; an unknown key
        // gives null.
        return main.findChild<QAction*>(QStringLiteral("menu_") + QLatin1String(key));
    }
};

}  // namespace

class TestAccessWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loginAtStart_data();
    void loginAtStart();
    void changePasswordWindowClosesAfterThreeWrongPasswords_data();
    void changePasswordWindowClosesAfterThreeWrongPasswords();
    void rightsEditor();
    void revokedRightRefusesTheMenuAtOnce();
    void packageRightAllowsBothItsWindows_data();
    void packageRightAllowsBothItsWindows();
    void guardedEntries_data();
    void guardedEntries();
    void rightsEditorStaysOnAnOperatorItCouldNotStore();
    void operatorWindow();
    void positionsWindow();
};

void TestAccessWindows::loginAtStart_data() {
    QTest::addColumn<QStringList>("passwords");
    QTest::addColumn<bool>("loggedIn");
    // Only the third attempt uses the fresh studio's admin password.
    QTest::newRow("two wrong, then right") << QStringList{"1", "2", "123456"} << true;
    QTest::newRow("three wrong") << QStringList{"1", "2", "3"} << false;
}

// The login as the program runs it: Enter walks from the name to the password to
// 确认, a second Enter there confirms.
void TestAccessWindows::loginAtStart() {
    QFETCH(QStringList, passwords);
    QFETCH(bool, loggedIn);
    Program p;
    QVERIFY(p.ready);
    RecordingMessages messages;
    QStringList passwordAfterEachAttempt;
    // Overwritten at the start of every attempt, so its last value shows the window was still open
    // before the final try.
    bool stillOpenBeforeLast = false;
    // After a login the daily reminder comes first; the hubs appear once it closes.
    bool reminderShown = false, hubsHiddenUnderReminder = false;
    // Registered only after a successful login: it records whether the reminder window came up and
    // whether the hub bar was still hidden under it, then rejects it so runLogin can return.
    auto closeReminder = [&](QWidget* r) {
        reminderShown = r->objectName() == QStringLiteral("TFormTanChu");
        hubsHiddenUnderReminder = !p.main.hubBar()->isVisible();
        if (auto* dialog = qobject_cast<QDialog*>(r)) dialog->reject();
    };
    // Must be set before runLogin, which blocks in the modal login window; the callback types
    // every attempt inside it.
    test::whenModalOpens([&](QWidget* w) {
        QVERIFY(qobject_cast<TFormlogin*>(w));
        QCOMPARE(w->windowTitle(), QStringLiteral("登陆"));
        QVERIFY(child<QLabel>(w, QStringLiteral("hint"))->text().contains(QStringLiteral("admin")));
        auto* name = child<QLineEdit>(w, QStringLiteral("userName"));
        auto* password = child<QLineEdit>(w, QStringLiteral("password"));
        auto* confirm = child<QPushButton>(w, QStringLiteral("confirmButton"));
        for (const QString& typed : passwords) {
            stillOpenBeforeLast = w->isVisible();
            type(w, QStringLiteral("userName"), QStringLiteral("admin"));
            enter(name);
            QCOMPARE(w->focusWidget(), password);
            QTest::keyClicks(password, typed);
            enter(password);
            // Return walks name, then password, then the confirm button; only the Enter on the
            // button submits.
            QCOMPARE(w->focusWidget(), confirm);
            QVERIFY(w->isVisible());
            enter(confirm);
            // A wrong attempt empties the password field, which this list captures.
            passwordAfterEachAttempt << password->text();
        }
        if (loggedIn) test::whenModalOpens(closeReminder);
    });
    // runLogin reports whether anyone is logged in once the login window closes.
    QCOMPARE(runLogin(p.main), loggedIn);
    QVERIFY(stillOpenBeforeLast);
    // A wrong attempt shows nothing and clears the password.
    QVERIFY(messages.shown().isEmpty());
    // Only the first two attempts are compared, because the third differs between the rows.
    QCOMPARE(passwordAfterEachAttempt.mid(0, 2), QStringList({QString(), QString()}));
    if (loggedIn) {
        QCOMPARE(CurrentOperator.czybh, QStringLiteral("01"));
        QCOMPARE(CurrentOperator.name, QStringLiteral("管理员"));
        // The status text runs: operator label, twelve ideographic spaces (U+3000), then the date
        // label.
        QVERIFY(p.main.statusPanel(1)->text().startsWith(QStringLiteral("操作员： 管理员") +
                                                         QString(12, QChar(0x3000)) +
                                                         QStringLiteral("日期:  ")));
        QVERIFY(reminderShown);
        QVERIFY(hubsHiddenUnderReminder);
        QVERIFY(p.main.hubBar()->isVisible());
        QVERIFY(p.main.hub(Tfmmain::MenShiLiuCheng)->isVisible());
    } else {
        QVERIFY(!reminderShown);
        QVERIFY(CurrentOperator.czybh.isEmpty());
        QVERIFY(!p.main.hubBar()->isVisible());
    }
}

void TestAccessWindows::changePasswordWindowClosesAfterThreeWrongPasswords_data() {
    QTest::addColumn<QStringList>("oldPasswords");
    QTest::addColumn<QStringList>("messages");
    const QString wrong = QStringLiteral("用户名或密码输入错误！");
    QTest::newRow("two wrong, then right")
        << QStringList{"x", "y", "123456"} << QStringList{wrong, wrong, "更改密码成功！"};
    QTest::newRow("three wrong") << QStringList{"x", "y", "z"} << QStringList{wrong, wrong, wrong};
}

void TestAccessWindows::changePasswordWindowClosesAfterThreeWrongPasswords() {
    QFETCH(QStringList, oldPasswords);
    QFETCH(QStringList, messages);
    Program p;
    QVERIFY(p.ready);
    RecordingMessages recorded;
    TFormEditPassword window;
    window.show();
    for (const QString& old : oldPasswords) {
        QVERIFY(window.isVisible());
        type(&window, QStringLiteral("userName"), QStringLiteral("admin"));
        type(&window, QStringLiteral("newUserName"), QStringLiteral("boss"));
        type(&window, QStringLiteral("oldPassword"), old);
        type(&window, QStringLiteral("newPassword"), QStringLiteral("888888"));
        enter(child<QLineEdit>(&window, QStringLiteral("newPassword")));
        // Enter on the new password moves focus to the button; the second Enter, on the focused
        // widget, submits.
        enter(window.focusWidget());
    }
    QCOMPARE(recorded.texts(), messages);
    QVERIFY(!window.isVisible());
    // Whether the change happened is read from the last expected message.
    const bool changed = messages.last() == u"更改密码成功！";
    QCOMPARE(window.result(), changed ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // Logging in with both the new name and the new password succeeds only when the change was
    // stored.
    QCOMPARE(access::authenticate(store::mainDb(), QStringLiteral("boss"), QStringLiteral("888888"))
                 .has_value(),
             changed);
}

void TestAccessWindows::rightsEditor() {
    Program p;
    QVERIFY(p.ready);
    const QSqlDatabase db = store::mainDb();
    QVERIFY(access::addOperator(
        db, clerk(QStringLiteral("02"), QStringLiteral("li"), QStringLiteral("李丽"))));
    QVERIFY(access::addOperator(
        db, clerk(QStringLiteral("03"), QStringLiteral("wang"), QStringLiteral("王芳"))));
    grant(QStringLiteral("03"), {QStringLiteral("yyqx")});
    {
        TFormQuanXian editor;
        editor.show();
        QCOMPARE(editor.windowTitle(), QStringLiteral("用户权限设置"));
        auto* choice = child<QComboBox>(&editor, QStringLiteral("operatorChoice"));
        // Only the two added operators are listed; the super user "01" is never offered.
        QCOMPARE(choice->count(), 2);
        QCOMPARE(choice->itemText(0), QStringLiteral("李丽"));
        QCOMPARE(choice->itemText(1), QStringLiteral("王芳"));
        QCOMPARE(choice->findData(QStringLiteral("01")), -1);

        // 会员入口 and the three other boxes of e6 move together.
        const QStringList e6 = {"e6", "e6_2", "e6_3", "e6_4"};
        QCOMPARE(child<QCheckBox>(&editor, QStringLiteral("e6_4"))->text(),
                 QStringLiteral("会员入口"));
        // Clicking the 会员入口 box ticks all four boxes of e6 at once.
        QTest::mouseClick(child<QCheckBox>(&editor, QStringLiteral("e6_4")), Qt::LeftButton);
        QStringList captions;
        for (const QString& name : e6) {
            QVERIFY2(child<QCheckBox>(&editor, name)->isChecked(), qPrintable(name));
            captions << child<QCheckBox>(&editor, name)->text();
        }
        QCOMPARE(captions,
                 QStringList({"服务业绩", "财务日历", "倒出客户资料到Excel", "会员入口"}));
        child<QCheckBox>(&editor, QStringLiteral("f24"))->setChecked(true);
        // Ticking alone stores nothing; the stored right is still absent.
        QVERIFY(!access::HasRight(db, QStringLiteral("02"), QStringLiteral("e6")));

        // Choosing another operator stores the first one's changes and shows the other's.
        choice->setCurrentIndex(1);
        QVERIFY(access::HasRight(db, QStringLiteral("02"), QStringLiteral("e6")));
        QVERIFY(access::HasRight(db, QStringLiteral("02"), QStringLiteral("f24")));
        // The new operator's boxes come from storage: its granted right is ticked and 02's e6
        // ticks are not carried over.
        QVERIFY(child<QCheckBox>(&editor, QStringLiteral("yyqx"))->isChecked());
        QVERIFY(!child<QCheckBox>(&editor, QStringLiteral("e6_2"))->isChecked());

        // Closing stores the current operator's changes.
        child<QCheckBox>(&editor, QStringLiteral("yyqx"))->setChecked(false);
        child<QCheckBox>(&editor, QStringLiteral("e4"))->setChecked(true);
        // Closing stores the current operator's ticks; the checks below run after the editor is
        // gone.
        editor.close();
    }
    QVERIFY(!access::HasRight(db, QStringLiteral("03"), QStringLiteral("yyqx")));
    QVERIFY(access::HasRight(db, QStringLiteral("03"), QStringLiteral("e4")));
    QVERIFY(!access::HasRight(db, QStringLiteral("03"), QStringLiteral("e6")));
}

// A right taken away in the editor refuses the menu item at the next click, in
// the same run.
void TestAccessWindows::revokedRightRefusesTheMenuAtOnce() {
    Program p;
    QVERIFY(p.ready);
    QVERIFY(access::addOperator(store::mainDb(), clerk(QStringLiteral("02"), QStringLiteral("li"),
                                                       QStringLiteral("李丽"))));
    // Operator 02 gets f13 and zhiwei, so both menu items open at first.
    grant(QStringLiteral("02"), {QStringLiteral("f13"), QStringLiteral("zhiwei")});
    enterAs(p.main, {QStringLiteral("02"), QStringLiteral("8"), QStringLiteral("李丽")});
    int positionsOpened = 0;
    // The hook counts each time the navigator opens the positions window.
    p.main.navigator()->attach(QStringLiteral("TFormzhiwei"), [&](QWidget*) { ++positionsOpened; });
    RecordingMessages messages;

    p.menu("TFormzhiwei")->trigger();
    QCOMPARE(positionsOpened, 1);

    // The editor opens on 02, the only operator listed; its zhiwei box is unticked and the close
    // button stores the change.
    test::whenModalOpens([](QWidget* w) {
        QVERIFY(qobject_cast<TFormQuanXian*>(w));
        QCheckBox* box = child<QCheckBox>(w, QStringLiteral("zhiwei"));
        QCOMPARE(box->text(), QStringLiteral("职位与打折权限"));
        QVERIFY(box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton);
        child<QPushButton>(w, QStringLiteral("closeButton"))->click();
    });
    p.menu("TFormQuanXian")->trigger();

    // The right is read again at this click, so the same menu item is now refused, with one
    // information message and no window.
    p.menu("TFormzhiwei")->trigger();
    QCOMPARE(positionsOpened, 1);
    QCOMPARE(messages.texts(), QStringList{kNoRight});
    QCOMPARE(messages.shown().first().kind, QStringLiteral("information"));
}

void TestAccessWindows::packageRightAllowsBothItsWindows_data() {
    QTest::addColumn<bool>("f24");
    QTest::newRow("allowed") << true;
    QTest::newRow("refused") << false;
}

void TestAccessWindows::packageRightAllowsBothItsWindows() {
    QFETCH(bool, f24);
    Program p;
    QVERIFY(p.ready);
    QVERIFY(access::addOperator(store::mainDb(), clerk(QStringLiteral("02"), QStringLiteral("li"),
                                                       QStringLiteral("李丽"))));
    // The right is either granted or stored as refused; both windows depend on it.
    grant(QStringLiteral("02"), {QStringLiteral("f24")}, f24);
    enterAs(p.main, {QStringLiteral("02"), QStringLiteral("8"), QStringLiteral("李丽")});
    QStringList opened;
    for (const char* key : {"TFormTaoXiMingChengSheZhi", "TFormnongliset"})
        p.main.navigator()->attach(QLatin1String(key),
                                   [&opened, key](QWidget*) { opened << QLatin1String(key); });
    // Commands are refreshed after the hooks are attached and 02 has signed in.
    p.main.refreshCommands();
    RecordingMessages messages;
    p.menu("TFormTaoXiMingChengSheZhi")->trigger();
    p.menu("TFormnongliset")->trigger();
    QCOMPARE(opened.size(), f24 ? 2 : 0);
    // Each refused window gives one refusal, so two in total.
    const QStringList refusals = f24 ? QStringList() : QStringList{kNoRight, kNoRight};
    QCOMPARE(messages.texts(), refusals);
}

void TestAccessWindows::guardedEntries_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("granted");
    // For packageButton this is the object name of the window that opens; for the menu entries it
    // is the start of the first message shown.
    QTest::addColumn<QString>("done");  // what the entry shows when it acts
    const struct {
        const char* entry;
        const char* right;
        const char16_t* done;
    } entries[] = {
        // The booking window's way into the package settings, as the menu's 套系名称设置.
        {"packageButton", "f24", u"TFormTaoXiMingChengSheZhi"},
        {"dbBackup", "shujuhuifu", u"数据库已经备份到："},
        {"dbUpgrade", "yasuoshujuku", u"数据库已经是最新版本"},
        {"dbCompact", "yasuoshujuku", u"压缩并修复前会先检查数据库。是否继续？"},
    };
    // Every entry runs both granted and refused, giving eight rows.
    for (const auto& e : entries)
        for (bool granted : {true, false})
            QTest::addRow("%s %s", e.entry, granted ? "allowed" : "refused")
                << QString::fromLatin1(e.entry) << QString::fromLatin1(e.right) << granted
                << QString::fromUtf16(e.done);
}

// Each guarded entry reads the right at the click: allowed, it acts; refused, it
// says so and does nothing else.
void TestAccessWindows::guardedEntries() {
    QFETCH(QString, entry);
    QFETCH(QString, right);
    QFETCH(bool, granted);
    QFETCH(QString, done);
    Program p;
    QVERIFY(p.ready);
    QVERIFY(access::addOperator(store::mainDb(), clerk(QStringLiteral("02"), QStringLiteral("li"),
                                                       QStringLiteral("李丽"))));
    grant(QStringLiteral("02"), {right}, granted);
    enterAs(p.main, {QStringLiteral("02"), QStringLiteral("8"), QStringLiteral("李丽")});
    RecordingMessages messages;
    // The default answer false declines the compaction question, whose text is that row's expected
    // message.
    messages.setDefaultAnswer(false);  // compaction: not now
    QString opened;
    if (entry == u"packageButton") {
        TFormYuYue booking;
        booking.show();
        child<QLineEdit>(&booking, QStringLiteral("member"))->setText(QStringLiteral("A1"));
        // A member card is filled in and the order opened before the package button is clicked.
        booking.openOrder();
        if (granted)
            test::whenModalOpens([&opened](QWidget* w) {
                opened = w->objectName();
                w->close();
            });
        child<QToolButton>(&booking, QStringLiteral("packageButton"))->click();
        // Closing the booking window with an order open asks for confirmation; answered yes here.
        messages.setDefaultAnswer(true);  // leaving the opened order
        booking.close();
    } else {
        // Menu entries are triggered by key, using the same name as the data row.
        p.menu(qPrintable(entry))->trigger();
    }
    if (!granted) {
        QCOMPARE(messages.texts(), QStringList{kNoRight});
        QVERIFY(opened.isEmpty());
        // A refused entry creates no backup subfolder under the studio folder.
        QCOMPARE(QDir(p.studio.folder().path() + QStringLiteral("/backup"))
                     .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                     .size(),
                 0);
    } else if (entry == u"packageButton") {
        QCOMPARE(opened, done);
    } else {
        // The message list is printed on failure to show what was shown instead.
        QVERIFY2(!messages.texts().isEmpty() && messages.texts().first().startsWith(done),
                 qPrintable(messages.texts().join(u'|')));
    }
}

// A store that fails keeps the editor on the operator whose ticks were not stored,
// and says so; closing then asks before the ticks are lost. The editor fits the
// smallest screen, its groups scrolling.
void TestAccessWindows::rightsEditorStaysOnAnOperatorItCouldNotStore() {
    Program p;
    QVERIFY(p.ready);
    const QSqlDatabase db = store::mainDb();
    QVERIFY(access::addOperator(
        db, clerk(QStringLiteral("02"), QStringLiteral("li"), QStringLiteral("李丽"))));
    QVERIFY(access::addOperator(
        db, clerk(QStringLiteral("03"), QStringLiteral("wang"), QStringLiteral("王芳"))));
    // SQLite trigger that aborts every update of czydmb, so each attempt to store rights fails.
    p.studio.exec(
        QStringLiteral("create trigger t_refuse before update on czydmb begin "
                       "select raise(abort, 'disk full'); end"));
    RecordingMessages messages;
    TFormQuanXian editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The editor must fit a 1024x768 screen, with its right groups inside a scroll area.
    QVERIFY(editor.frameGeometry().height() <= 768 && editor.frameGeometry().width() <= 1024);
    QVERIFY(editor.minimumSizeHint().height() <= 700);
    QVERIFY(child<QScrollArea>(&editor, QStringLiteral("rightsScroll")));

    auto* choice = child<QComboBox>(&editor, QStringLiteral("operatorChoice"));
    child<QCheckBox>(&editor, QStringLiteral("yyqx"))->setChecked(true);
    // Leaving 02 tries to store its tick; the failure shows one message, the choice stays on 02
    // and the tick is kept.
    choice->setCurrentIndex(1);
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().title, QStringLiteral("交易错误"));
    QVERIFY(messages.last().startsWith(QStringLiteral("“李丽”的权限没有保存，仍然停留在该用户。")));
    QCOMPARE(choice->currentData().toString(), QStringLiteral("02"));
    QVERIFY(child<QCheckBox>(&editor, QStringLiteral("yyqx"))->isChecked());

    // Closing: the store fails again; "确定" goes back, "忽略" leaves.
    messages.clear();
    // A true answer means 确定: close is refused and the editor stays open.
    messages.answer(true);
    editor.close();
    QVERIFY(editor.isVisible());
    QCOMPARE(messages.last(), QStringLiteral("权限没有保存，想返回再试一次吗?"));
    // With the trigger gone, the second close stores the kept tick and the window closes.
    p.studio.exec(QStringLiteral("drop trigger t_refuse"));
    editor.close();
    QVERIFY(!editor.isVisible());
    QVERIFY(access::HasRight(db, QStringLiteral("02"), QStringLiteral("yyqx")));
}

void TestAccessWindows::operatorWindow() {
    Program p;
    QVERIFY(p.ready);
    access::Position shop{0, QStringLiteral("门市"), QStringLiteral("0"), true};
    QVERIFY(access::savePosition(store::mainDb(), shop));
    RecordingMessages messages;
    TFormzhengjiayonghu window;
    window.show();
    // The existing numbers are listed, each followed by a comma.
    QCOMPARE(child<QLineEdit>(&window, QStringLiteral("existingNumbers"))->text(),
             QStringLiteral("01,"));

    // Enter walks the fields; choosing a position offers its rights.
    type(&window, QStringLiteral("czybh"), QStringLiteral("02"));
    enter(child<QLineEdit>(&window, QStringLiteral("czybh")));
    QCOMPARE(window.focusWidget(), child<QLineEdit>(&window, QStringLiteral("czyxm")));
    type(&window, QStringLiteral("czyxm"), QStringLiteral("li"));
    type(&window, QStringLiteral("name"), QStringLiteral("李丽"));
    type(&window, QStringLiteral("czymm"), QStringLiteral("li0202"));
    auto* position = child<QComboBox>(&window, QStringLiteral("zhiwei"));
    position->setCurrentIndex(position->findText(QStringLiteral("门市")));
    // setCurrentIndex emits no textActivated, so the signal is sent by hand to copy the position's
    // discount and rights into the form.
    emit position->textActivated(QStringLiteral("门市"));
    QCOMPARE(child<QLineEdit>(&window, QStringLiteral("dazhe"))->text(), QStringLiteral("0"));
    QVERIFY(child<QCheckBox>(&window, QStringLiteral("zengjiasp"))->isChecked());
    // Only digits and a point reach the discount box.
    type(&window, QStringLiteral("dazhe"), QStringLiteral("8a.5"));
    // The letter is dropped and the digits and point are kept.
    QCOMPARE(child<QLineEdit>(&window, QStringLiteral("dazhe"))->text(), QStringLiteral("8.5"));
    child<QPushButton>(&window, QStringLiteral("saveButton"))->click();
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.last()));
    QCOMPARE(child<QLineEdit>(&window, QStringLiteral("existingNumbers"))->text(),
             QStringLiteral("01,02,"));
    // After a save the form is cleared for the next operator and the new number joins the list.
    QVERIFY(child<QLineEdit>(&window, QStringLiteral("czybh"))->text().isEmpty());
    QVERIFY(access::authenticate(store::mainDb(), QStringLiteral("li"), QStringLiteral("li0202")));
    // The position row is not changed by what was typed over it.
    QCOMPARE(access::positionNamed(store::mainDb(), QStringLiteral("门市"))->dazhe,
             QStringLiteral("0"));

    // The same number again is refused with a clear message.
    type(&window, QStringLiteral("czybh"), QStringLiteral("02"));
    type(&window, QStringLiteral("czyxm"), QStringLiteral("wang"));
    type(&window, QStringLiteral("name"), QStringLiteral("王芳"));
    type(&window, QStringLiteral("czymm"), QStringLiteral("w"));
    type(&window, QStringLiteral("dazhe"), QStringLiteral("9"));
    child<QPushButton>(&window, QStringLiteral("saveButton"))->click();
    QCOMPARE(messages.last(), QStringLiteral("用户编号“02”已经存在，请换一个编号！"));
    // The refused save adds nothing: still the super user and 02.
    QCOMPARE(access::listOperators(store::mainDb()).size(), 2);

    // 删除用户: the super user stays; another operator goes.
    auto* pages = child<QTabWidget>(&window, QStringLiteral("pages"));
    pages->setCurrentIndex(1);
    auto* grid = child<QTableView>(&window, QStringLiteral("deleteGrid"));
    QCOMPARE(grid->model()->rowCount(), 2);
    QCOMPARE(grid->model()->index(1, 4).data().toString(), QStringLiteral("有"));
    // Row 0 holds the super user, whose delete is refused.
    grid->selectRow(0);
    child<QPushButton>(&window, QStringLiteral("deleteButton"))->click();
    QCOMPARE(messages.last(),
             QStringLiteral("您可以更改超级用户的用户名和密码，但不能删除超级用户！"));
    grid->selectRow(1);
    child<QPushButton>(&window, QStringLiteral("deleteButton"))->click();
    QCOMPARE(messages.last(), QStringLiteral("删除成功！"));
    QCOMPARE(access::listOperators(store::mainDb()).size(), 1);

    // 修改打折权限 on the super user.
    pages->setCurrentIndex(2);
    child<QTableView>(&window, QStringLiteral("discountGrid"))->selectRow(0);
    QCOMPARE(child<QLineEdit>(&window, QStringLiteral("discount"))->text(), QStringLiteral("0"));
    type(&window, QStringLiteral("discount"), QStringLiteral("9"));
    child<QPushButton>(&window, QStringLiteral("saveDiscountButton"))->click();
    // The list now holds only the super user, whose discount is checked.
    QCOMPARE(access::listOperators(store::mainDb()).at(0).dazhe, QStringLiteral("9"));
}

void TestAccessWindows::positionsWindow() {
    Program p;
    QVERIFY(p.ready);
    access::Position photographer{0, QStringLiteral("摄影"), QStringLiteral("9"), false};
    QVERIFY(access::savePosition(store::mainDb(), photographer));
    // Reads the stored positions afresh at every call.
    auto count = [] { return access::listPositions(store::mainDb()).size(); };
    RecordingMessages messages;
    {
        TFormzhiwei window;
        window.show();
        auto* name = child<QLineEdit>(&window, QStringLiteral("zhiwei"));
        auto* discount = child<QLineEdit>(&window, QStringLiteral("dazhe"));
        auto* add = child<QPushButton>(&window, QStringLiteral("addButton"));
        auto* grid = child<QTableView>(&window, QStringLiteral("grid"));
        // The window opens on a new row, not on the first stored one.
        QCOMPARE(window.focusWidget(), name);
        QVERIFY(name->text().isEmpty());
        // 增加 on the untouched new row stores nothing.
        add->click();
        QCOMPARE(count(), 1);

        // Enter: 职位 → 打折权限 → 增加, which stores and starts a new row.
        type(name, QStringLiteral("店长"));
        enter(name);
        QCOMPARE(window.focusWidget(), discount);
        QTest::keyClicks(discount, QStringLiteral("x0"));
        // The letter is dropped; only the digit reaches the discount box.
        QCOMPARE(discount->text(), QStringLiteral("0"));
        enter(discount);
        QCOMPARE(window.focusWidget(), add);
        // Enter on 增加 stores the row and moves focus back to an empty name field for the next one.
        enter(add);
        QCOMPARE(window.focusWidget(), name);
        QVERIFY(name->text().isEmpty());
        QCOMPARE(count(), 2);

        // Moving to another row stores the new row being edited, then the edited one.
        type(name, QStringLiteral("门市"));
        QTest::keyClicks(discount, QStringLiteral("9"));
        // Selecting a row first stores the pending new row (count becomes 3), then shows the
        // selected one.
        grid->selectRow(1);
        QCOMPARE(count(), 3);
        QCOMPARE(name->text(), QStringLiteral("店长"));
        discount->setText(QStringLiteral("5"));
        // Leaving row 1 stores its discount of 5 before showing row 2.
        grid->selectRow(2);
        QCOMPARE(name->text(), QStringLiteral("门市"));
        const auto boss = access::positionNamed(store::mainDb(), QStringLiteral("店长"));
        QCOMPARE(boss->dazhe, QStringLiteral("5"));

        // A refused edit keeps the row.
        discount->setText(QStringLiteral("12"));
        // 12 is outside 0 to 10, so the move is refused with a message and the selection stays on
        // row 2.
        grid->selectRow(0);
        QCOMPARE(messages.last(), QStringLiteral("打折权限要填0到10之间的数字（0为不限制）！"));
        QCOMPARE(name->text(), QStringLiteral("门市"));
        QCOMPARE(grid->selectionModel()->selectedRows().first().row(), 2);
        // A valid value is put back so the steps that follow are not refused.
        discount->setText(QStringLiteral("9"));

        // 删除 removes the current row at once.
        child<QPushButton>(&window, QStringLiteral("deleteButton"))->click();
        QCOMPARE(count(), 2);
        QVERIFY(!access::positionNamed(store::mainDb(), QStringLiteral("门市")));

        // A new row typed but not stored goes with the window.
        type(name, QStringLiteral("化妆"));
        QTest::keyClicks(discount, QStringLiteral("9"));
        // Closing throws away the typed new row; nothing is stored, and the count below stays at
        // 2.
        window.close();
    }
    QCOMPARE(count(), 2);
}

QTEST_MAIN(TestAccessWindows)
#include "tst_access_windows.moc"
