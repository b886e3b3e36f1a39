/*
 * Tests what an installed copy adds: the first-start window that creates the data folder with its
 * first operator, Chinese text on Qt's standard buttons, and the user guide tab. initTestCase
 * installs the Qt translations once, before the button and file chooser cases read any text. The
 * first-start cases drive FirstStartWindow through fill. They then check either the single refusal
 * message with the folder still new and the password cleared, or the operator row written into the
 * main SQLite database.
 */
#include "core/access/PasswordHash.h"
#include "core/store/DataFolder.h"
#include "core/store/DataFolderSetup.h"
#include "core/store/FirstStudio.h"
#include "ui/shell/FirstStartWindow.h"
#include "ui/shell/HelpWindows.h"
#include "ui/shell/Startup.h"
#include "uisupport/RecordingMessages.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

using namespace studio;

// What an installed copy adds: the first start, Qt's own Chinese dialogs, the user guide.
class TestInstalled : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void refusesAnIncompleteOperator_data();
    void refusesAnIncompleteOperator();
    void makesTheStudioWithTheTypedOperator();
    void standardButtonsAreChinese_data();
    void standardButtonsAreChinese();
    void fileChooserIsChinese();
    void userGuideShowsItsScreenshots();
};

namespace {

// Types all three boxes and clicks confirm, so each case is decided by the window's own checks on
// that click.
void fill(ui::FirstStartWindow& w, const QString& name, const QString& password,
          const QString& confirmation) {
    w.findChild<QLineEdit*>(QStringLiteral("userName"))->setText(name);
    w.findChild<QLineEdit*>(QStringLiteral("password"))->setText(password);
    w.findChild<QLineEdit*>(QStringLiteral("confirmation"))->setText(confirmation);
    w.findChild<QPushButton*>(QStringLiteral("confirmButton"))->click();
}

}  // namespace

void TestInstalled::initTestCase() {
    // If this fails, Qt Test runs none of the other test functions.
    QVERIFY(ui::installQtTranslations(*qApp));
}

void TestInstalled::refusesAnIncompleteOperator_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message");
    // A name of only spaces counts as no name, just as the spaces around " 王店长 " are dropped when
    // that operator is stored.
    QTest::newRow("no name") << "  "
                             << "abc"
                             << "abc"
                             << "请输入用户名！";
    QTest::newRow("no password") << "wang"
                                 << ""
                                 << ""
                                 << "请输入密码！";
    QTest::newRow("confirmation differs") << "wang"
                                          << "abc"
                                          << "abd"
                                          << "两次输入的密码不一致，请重新输入！";
    // Five Chinese characters break the limit the message states, at most 4 Chinese characters,
    // while a name like "wang" passes.
    QTest::newRow("name too long") << "王小二五六"
                                   << "abc"
                                   << "abc"
                                   << "错误:密码和用户名长度应该小于等于8位,现在超出了."
                                      "使用汉字不要超过4个汉字!";
}

void TestInstalled::refusesAnIncompleteOperator() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The folder does not exist yet inside the temporary dir, which is what makes it a new data
    // folder to the window.
    const QString folder = dir.filePath(QStringLiteral("studio"));
    test::RecordingMessages shown;
    ui::FirstStartWindow w(folder);
    fill(w, name, password, confirmation);
    QCOMPARE(shown.texts(), QStringList{message});
    // A refusal leaves the dialog result Rejected and writes nothing, so the folder still counts
    // as new.
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QVERIFY(store::isNewDataFolder(folder));
    // The password is typed again, never kept after a refusal.
    QVERIFY(w.findChild<QLineEdit*>(QStringLiteral("password"))->text().isEmpty());
}

void TestInstalled::makesTheStudioWithTheTypedOperator() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("studio"));
    test::RecordingMessages shown;
    ui::FirstStartWindow w(folder);
    w.findChild<QLineEdit*>(QStringLiteral("realName"))->setText(QStringLiteral("王经理"));
    // The surrounding spaces must be trimmed, because the stored czyxm is compared with "王店长".
    fill(w, QStringLiteral(" 王店长 "), QStringLiteral("s3cret"), QStringLiteral("s3cret"));
    QVERIFY2(shown.texts().isEmpty(), qPrintable(shown.texts().join(u'\n')));
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(!store::isNewDataFolder(folder));

    {
        // A separate named connection keeps this check apart from any other connection. The inner
        // block destroys db and q before removeDatabase, as Qt requires.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QStringLiteral("firststart-check"));
        db.setDatabaseName(DataFolder(folder).mainDatabase());
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("select czyxm, czymm, name from czydmb")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("王店长"));
        // The password is stored so that verifyPassword accepts the typed one and rejects the
        // default admin password, so the typed one replaced the default.
        QVERIFY(access::verifyPassword(QStringLiteral("s3cret"), q.value(1).toString()));
        QVERIFY(
            !access::verifyPassword(store::withDefaults({}).adminPassword, q.value(1).toString()));
        QCOMPARE(q.value(2).toString(), QStringLiteral("王经理"));
        // Exactly one operator row is created.
        QVERIFY(!q.next());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("firststart-check"));
}

void TestInstalled::standardButtonsAreChinese_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text");
    // The buttons go through the data table as int and are cast back to
    // QMessageBox::StandardButton in the test.
    QTest::newRow("yes") << int(QDialogButtonBox::Yes) << "是";
    QTest::newRow("no") << int(QDialogButtonBox::No) << "否";
    QTest::newRow("open") << int(QDialogButtonBox::Open) << "打开";
    QTest::newRow("cancel") << int(QDialogButtonBox::Cancel) << "取消";
    QTest::newRow("save") << int(QDialogButtonBox::Save) << "保存";
    QTest::newRow("close") << int(QDialogButtonBox::Close) << "关闭";
}

void TestInstalled::standardButtonsAreChinese() {
    QFETCH(int, button);
    QFETCH(QString, text);
    QMessageBox box;
    // Setting only this one button lets box.button() return it, or null if it is missing.
    box.setStandardButtons(QMessageBox::StandardButton(button));
    const QAbstractButton* shown = box.button(QMessageBox::StandardButton(button));
    QVERIFY(shown);
    // startsWith allows anything the translation adds after the word.
    QVERIFY2(shown->text().startsWith(text), qPrintable(shown->text()));
}

void TestInstalled::fileChooserIsChinese() {
    QFileDialog chooser;
    // The non-native dialog is built from Qt widgets, so findChild reaches its button box and its
    // text comes from the installed translations.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    const auto* buttons = chooser.findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QVERIFY2(buttons->button(QDialogButtonBox::Cancel)->text().startsWith(QStringLiteral("取消")),
             qPrintable(buttons->button(QDialogButtonBox::Cancel)->text()));
}

void TestInstalled::userGuideShowsItsScreenshots() {
    ui::TFormbegin help;
    QTabWidget* pages = help.pages();
    // The user guide is expected as the last tab of the help window.
    QCOMPARE(pages->tabText(pages->count() - 1), QStringLiteral("用户指南"));
    const auto* guide = help.findChild<QTextBrowser*>(QStringLiteral("userGuide"));
    QVERIFY(guide);
    QVERIFY2(guide->toPlainText().startsWith(QStringLiteral("影楼管理系统 用户指南")),
             qPrintable(guide->toPlainText().left(200)));
    // The pictures are found beside the page, as the help window loads them.
    for (const char* shot : {"shots/main.png", "shots/yuyue.png"}) {
        // resource() resolves the relative URL the way the browser does when it shows the page.
        // The check accepts either a QImage or a QPixmap, since either type may be returned.
        const QVariant picture =
            guide->document()->resource(QTextDocument::ImageResource, QUrl(QLatin1String(shot)));
        QVERIFY2(!picture.value<QImage>().isNull() || !picture.value<QPixmap>().isNull(), shot);
    }
}

QTEST_MAIN(TestInstalled)
#include "tst_installed.moc"
