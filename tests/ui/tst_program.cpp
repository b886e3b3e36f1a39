/*
 * Starts the built program as a separate process, the way an operator starts it. initTestCase must
 * run first: it puts a copy of the executable and its defaults.ini in one temporary folder. Every
 * test then calls run, which starts that copy from a second temporary folder used as the working
 * directory, waits for it to finish and returns its exit code. The tests run in declaration order
 * and share programDir_, so files that --init writes there remain for the tests that follow.
 * Together they check that the program finds and writes its databases beside itself and not in the
 * working directory, and that a missing settings database, an empty main database or a read-only
 * data folder ends it with exit code 2 and a message naming the folder.
 */
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The program as an operator starts it: a copy of it in a folder of its own, which
// is then its data folder, started from some other working directory.
class TestProgram : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void findsItsFilesFromAnotherWorkingDirectory();
    void missingSettingsDatabaseEndsTheProgram();
    void emptyDatabaseFileIsRefusedUntouched();
    void readOnlyDataFolderIsRefused();

private:
    // Returns the program's exit code, or -1 when it does not finish within 60 seconds. When
    // errors is given, it receives standard error decoded as UTF-8.
    int run(const QStringList& arguments, QString* errors = nullptr, bool asOperator = false);
    // Holds the copied program and defaults.ini, and is the data folder for every run that does
    // not pass --data-dir.
    QTemporaryDir programDir_;
    // Working directory of every run, so a relative output path such as shot.png resolves here and
    // not beside the program.
    QTemporaryDir elsewhere_;
    // Absolute path of the copied executable, set by initTestCase and started by run.
    QString program_;
};

void TestProgram::initTestCase() {
    const QDir built(QCoreApplication::applicationDirPath());
    program_ = programDir_.filePath(QStringLiteral("yinglou"));
    // Copies from the folder of the running test binary, so the program must be built next to the
    // test.
    QVERIFY(QFile::copy(built.filePath(QStringLiteral("yinglou")), program_));
    QVERIFY(QFile::copy(built.filePath(QStringLiteral("defaults.ini")),
                        programDir_.filePath(QStringLiteral("defaults.ini"))));
    // Adds owner execute to the copy's permissions so QProcess can start it.
    QVERIFY(QFile::setPermissions(program_, QFile::permissions(program_) | QFile::ExeOwner));
}

// asOperator: as an ordinary user, not the super user (who may write anywhere).
int TestProgram::run(const QStringList& arguments, QString* errors, bool asOperator) {
    QProcess p;
    // The working directory differs from the program's folder, so the program has to find its
    // files from its own location.
    p.setWorkingDirectory(elsewhere_.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program start without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    // setpriv is used only when the test itself runs with effective uid 0. It switches to a
    // non-zero uid and gid and clears supplementary groups, so folder permissions apply to the
    // run. Otherwise the program is started directly.
    if (asOperator && ::geteuid() == 0)
        p.start(QStringLiteral("setpriv"),
                QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                            QStringLiteral("--clear-groups"), program_} +
                    arguments);
    else
        p.start(program_, arguments);
    // On a timeout, -1 is returned at once and standard error is not read.
    if (!p.waitForFinished(60000)) return -1;
    if (errors) *errors = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
}

void TestProgram::findsItsFilesFromAnotherWorkingDirectory() {
    // --init started from elsewhere_ must create sysdata.dll, set.mdb and pic.mdb beside the
    // program.
    QCOMPARE(run({QStringLiteral("--init")}), 0);
    QVERIFY(QFile::exists(programDir_.filePath(QStringLiteral("sysdata.dll"))));
    QVERIFY(QFile::exists(programDir_.filePath(QStringLiteral("set.mdb"))));
    QVERIFY(QFile::exists(programDir_.filePath(QStringLiteral("pic.mdb"))));
    // Nothing may be written to the working directory.
    QVERIFY(!QFile::exists(elsewhere_.filePath(QStringLiteral("sysdata.dll"))));
    // A relative screenshot path must resolve against the working directory, not the program
    // folder.
    QCOMPARE(run({QStringLiteral("--screenshot"), QStringLiteral("shot.png")}), 0);
    QVERIFY(QFile::exists(elsewhere_.filePath(QStringLiteral("shot.png"))));
}

void TestProgram::missingSettingsDatabaseEndsTheProgram() {
    // Removes set.mdb together with any -wal and -shm companion files, so nothing of the settings
    // database is left.
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(programDir_.filePath(QStringLiteral("set.mdb") + QLatin1String(suffix)));
    QString errors;
    QCOMPARE(run({QStringLiteral("--screenshot"), QStringLiteral("none.png")}, &errors), 2);
    QVERIFY2(errors.contains(QStringLiteral("set.mdb")), qPrintable(errors));
    QVERIFY2(errors.contains(QDir(programDir_.path()).absolutePath()), qPrintable(errors));
    // The program must not recreate the missing settings database, and must write no screenshot.
    QVERIFY(!QFile::exists(programDir_.filePath(QStringLiteral("set.mdb"))));
    QVERIFY(!QFile::exists(elsewhere_.filePath(QStringLiteral("none.png"))));
}

void TestProgram::emptyDatabaseFileIsRefusedUntouched() {
    QTemporaryDir data;
    // A separate data folder given with --data-dir keeps programDir_ as the earlier tests left it.
    QCOMPARE(run({QStringLiteral("--init"), QStringLiteral("--data-dir"), data.path()}), 0);
    const QString main = data.filePath(QStringLiteral("sysdata.dll"));
    // Truncates the main database file to zero bytes.
    QVERIFY(QFile(main).resize(0));
    QString errors;
    QCOMPARE(run({QStringLiteral("--screenshot"), QStringLiteral("none.png"),
                  QStringLiteral("--data-dir"), data.path()},
                 &errors),
             2);
    QVERIFY2(errors.contains(QStringLiteral("数据库文件 sysdata.dll 是空的")), qPrintable(errors));
    QVERIFY2(errors.contains(QDir(data.path()).absolutePath()), qPrintable(errors));
    // The refused file must stay at zero bytes, and no -wal or -shm file may appear beside it, so
    // the program did not open it for writing.
    QCOMPARE(QFileInfo(main).size(), 0);
    QVERIFY(!QFile::exists(main + QStringLiteral("-wal")));
    QVERIFY(!QFile::exists(main + QStringLiteral("-shm")));
}

void TestProgram::readOnlyDataFolderIsRefused() {
    QTemporaryDir data;
    QCOMPARE(run({QStringLiteral("--init"), QStringLiteral("--data-dir"), data.path()}), 0);
    const auto readable = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::ExeOther;
    // The program, its folder and the working directory open to an ordinary user.
    for (const QString& path : {programDir_.path(), elsewhere_.path()})
        QVERIFY(QFile::setPermissions(path, readable | QFile::WriteOwner));
    // The data folder keeps read and search rights but loses owner write.
    QVERIFY(QFile::setPermissions(data.path(), readable));
    QString errors;
    const int code = run({QStringLiteral("--screenshot"), QStringLiteral("none.png"),
                          QStringLiteral("--data-dir"), data.path()},
                         &errors, true);
    // Owner write is restored before the checks, so the folder can still be removed even if a
    // QCOMPARE below returns early.
    QFile::setPermissions(data.path(), readable | QFile::WriteOwner);
    QCOMPARE(code, 2);
    QVERIFY2(errors.contains(QStringLiteral("数据文件夹是只读的")), qPrintable(errors));
    QVERIFY2(errors.contains(QDir(data.path()).absolutePath()), qPrintable(errors));
}

// A GUI-less QCoreApplication is enough, since only child processes are started.
QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
