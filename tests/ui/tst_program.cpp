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

private:
    int run(const QStringList& arguments, QString* errors = nullptr);
    QTemporaryDir programDir_;
    QTemporaryDir elsewhere_;
    QString program_;
};

void TestProgram::initTestCase() {
    const QDir built(QCoreApplication::applicationDirPath());
    program_ = programDir_.filePath(QStringLiteral("yinglou"));
    QVERIFY(QFile::copy(built.filePath(QStringLiteral("yinglou")), program_));
    QVERIFY(QFile::copy(built.filePath(QStringLiteral("defaults.ini")),
                        programDir_.filePath(QStringLiteral("defaults.ini"))));
    QVERIFY(QFile::setPermissions(program_, QFile::permissions(program_) | QFile::ExeOwner));
}

int TestProgram::run(const QStringList& arguments, QString* errors) {
    QProcess p;
    p.setWorkingDirectory(elsewhere_.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(program_, arguments);
    if (!p.waitForFinished(60000)) return -1;
    if (errors) *errors = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
}

void TestProgram::findsItsFilesFromAnotherWorkingDirectory() {
    QCOMPARE(run({QStringLiteral("--init")}), 0);
    QVERIFY(QFile::exists(programDir_.filePath(QStringLiteral("sysdata.dll"))));
    QVERIFY(QFile::exists(programDir_.filePath(QStringLiteral("set.mdb"))));
    QVERIFY(QFile::exists(programDir_.filePath(QStringLiteral("pic.mdb"))));
    QVERIFY(!QFile::exists(elsewhere_.filePath(QStringLiteral("sysdata.dll"))));
    QCOMPARE(run({QStringLiteral("--screenshot"), QStringLiteral("shot.png")}), 0);
    QVERIFY(QFile::exists(elsewhere_.filePath(QStringLiteral("shot.png"))));
}

void TestProgram::missingSettingsDatabaseEndsTheProgram() {
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(programDir_.filePath(QStringLiteral("set.mdb") + QLatin1String(suffix)));
    QString errors;
    QCOMPARE(run({QStringLiteral("--screenshot"), QStringLiteral("none.png")}, &errors), 2);
    QVERIFY2(errors.contains(QStringLiteral("set.mdb")), qPrintable(errors));
    QVERIFY2(errors.contains(QDir(programDir_.path()).absolutePath()), qPrintable(errors));
    QVERIFY(!QFile::exists(programDir_.filePath(QStringLiteral("set.mdb"))));
    QVERIFY(!QFile::exists(elsewhere_.filePath(QStringLiteral("none.png"))));
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
