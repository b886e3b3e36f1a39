/*
 * Runs the built program as a child process, offscreen, to check its command-line login.
 * initTestCase creates one data folder with --init, passing the admin password through the
 * environment, and every later case runs against that same folder. Each case starts the program
 * with --data-dir and then checks its exit code, its standard error and whether the screenshot
 * file was written. run() controls the login password variable so that each case sees only the
 * password it passes.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The login step of the program as started from the command line.
class TestAccessProgram : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void screenshotLogsInWithThePasswordFromTheEnvironment_data();
    void screenshotLogsInWithThePasswordFromTheEnvironment();
    void loginNeedsScreenshot();

private:
    // Returns the program's exit code, or -1 when it does not finish within 60 s; standard error
    // is handed back only when errors is given.
    int run(const QStringList& arguments, const QString& password, QString* errors = nullptr);
    // Shared by every case: it holds the initialised data folder and the screenshots.
    QTemporaryDir dir_;
    QString program_;
};

void TestAccessProgram::initTestCase() {
    // The program is expected next to the test executable.
    program_ = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("yinglou"));
    QVERIFY(QFile::exists(program_));
    // The password is set only for the --init run and removed right after, so the later runs
    // cannot pick it up from the inherited environment.
    qputenv("YINGLOU_ADMIN_PASSWORD", "s3cret");
    QCOMPARE(run({QStringLiteral("--init"), QStringLiteral("--data-dir"), dir_.path(),
                  QStringLiteral("--admin-name"), QStringLiteral("boss")},
                 QString()),
             0);
    qunsetenv("YINGLOU_ADMIN_PASSWORD");
}

int TestAccessProgram::run(const QStringList& arguments, const QString& password, QString* errors) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The inherited value is removed first, so a null password means that no variable is set at
    // all.
    env.remove(QStringLiteral("YINGLOU_PASSWORD"));
    // isNull, not isEmpty: QString() leaves the variable out, while an empty string would still
    // set it.
    if (!password.isNull()) env.insert(QStringLiteral("YINGLOU_PASSWORD"), password);
    p.setProcessEnvironment(env);
    p.start(program_, arguments);
    if (!p.waitForFinished(60000)) return -1;
    if (errors) *errors = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
}

void TestAccessProgram::screenshotLogsInWithThePasswordFromTheEnvironment_data() {
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("right password") << "boss"
                                    << "s3cret" << 0;
    QTest::newRow("wrong password") << "boss"
                                    << "secret" << 4;
    QTest::newRow("no password in the environment") << "boss" << QString() << 4;
    // Without --login the program still succeeds and writes a screenshot, of the login window.
    QTest::newRow("no login: the login window is shown") << "" << QString() << 0;
}

void TestAccessProgram::screenshotLogsInWithThePasswordFromTheEnvironment() {
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(int, exitCode);
    // The data tag in the file name keeps each row's screenshot apart.
    const QString shot = dir_.filePath(QStringLiteral("shot-%1.png").arg(QTest::currentDataTag()));
    QStringList arguments{QStringLiteral("--data-dir"), dir_.path(), QStringLiteral("--screenshot"),
                          shot};
    if (!login.isEmpty()) arguments << QStringLiteral("--login") << login;
    QString errors;
    QCOMPARE(run(arguments, password, &errors), exitCode);
    QCOMPARE(QFile::exists(shot), exitCode == 0);
    // Every failed login must explain itself on standard error.
    if (exitCode != 0) QVERIFY2(errors.contains(QStringLiteral("没有登录")), qPrintable(errors));
    // The hub bar down the left appears only once someone is logged in.
    if (exitCode == 0) {
        const QImage image(shot);
        QVERIFY(image.height() > 700);
        // A dark pixel near the left edge at height 680 marks the hub bar; the height check above
        // makes sure that point lies inside the image.
        const bool hubBarShown = qGray(image.pixel(20, 680)) < 100;
        QCOMPARE(hubBarShown, !login.isEmpty());
    }
}

void TestAccessProgram::loginNeedsScreenshot() {
    QString errors;
    // --login without --screenshot is refused with exit code 1, and the message names the missing
    // option.
    QCOMPARE(run({QStringLiteral("--data-dir"), dir_.path(), QStringLiteral("--login"),
                  QStringLiteral("boss")},
                 QStringLiteral("s3cret"), &errors),
             1);
    QVERIFY2(errors.contains(QStringLiteral("--screenshot")), qPrintable(errors));
}

// The test itself opens no windows; the child process provides the GUI.
QTEST_GUILESS_MAIN(TestAccessProgram)
#include "tst_access_program.moc"
