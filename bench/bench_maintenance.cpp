// Times the database maintenance work on a copy of a studio: the backup (three
// consistent copies, flushed and checked), the integrity check of the main file
// and the clearing of every business table, each against the plain engine command
// that does the same work without the program's checks.
#include "core/maintenance/Backups.h"
#include "core/maintenance/DataClearing.h"
#include "core/store/Connections.h"
#include "core/store/FileCheck.h"
#include "core/store/Sql.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace studio;

namespace {

// Copies each of the four files that exists in the source, skipping those that are missing. It
// fails if any copy fails, including when the target file is already there. Then it makes the
// backup folder the backup needs.
bool copyStudio(const QString& from, const QString& to) {
    for (const char* name : {"sysdata.dll", "set.mdb", "pic.mdb", "yinglou.ini"}) {
        const QString source = QDir(from).filePath(QLatin1String(name));
        if (QFile::exists(source) && !QFile::copy(source, QDir(to).filePath(QLatin1String(name))))
            return false;
    }
    return QDir().mkpath(QDir(to).filePath(QStringLiteral("backup")));
}

double seconds(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

// The ratio is program time over plain time, and 0 when the plain time is 0.
void row(const char* what, double program, double plain) {
    std::printf("%-28s %9.2f s %9.2f s %7.2fx\n", what, program, plain,
                plain > 0 ? program / plain : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_maintenance STUDIO_DIR [workdir]\n");
        return 1;
    }
    // The temporary folder and everything copied into it are removed when work goes out of scope
    // at the end of main.
    QTemporaryDir work(argc > 2 ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/bench-XXXXXX")
                                : QDir::tempPath() + QStringLiteral("/bench-XXXXXX"));
    if (!copyStudio(QString::fromLocal8Bit(argv[1]), work.path())) {
        std::fprintf(stderr, "cannot copy the studio\n");
        return 1;
    }
    const DataFolder folder(work.path());
    // The shared connection opens the copy, so the given studio is never changed.
    if (Status s = store::openShared(folder); !s) {
        std::fprintf(stderr, "%s\n", qPrintable(s.message()));
        return 1;
    }
    const qint64 orders =
        sql::scalar(store::mainDb(), QStringLiteral("select count(*) from dingdan")).toLongLong();
    std::printf("studio: %lld orders, main file %.1f MB\n", orders,
                double(QFileInfo(folder.mainDatabase()).size()) / 1e6);
    std::printf("%-28s %11s %11s %8s\n", "operation", "program", "plain SQL", "ratio");

    QElapsedTimer t;
    t.start();
    // A failed backup is reported, but the timings go on.
    const auto backup = maintenance::backupGeneration(folder, QDateTime::currentDateTime());
    const double backupTime = seconds(t);
    if (!backup.status) std::fprintf(stderr, "%s\n", qPrintable(backup.status.message()));
    const QString plainCopy = QDir(work.path()).filePath(QStringLiteral("plain.db"));
    t.restart();
    // VACUUM INTO writes one consistent copy of the open main database, the plain counterpart of
    // the three-file backup.
    sql::exec(store::mainDb(), QStringLiteral("VACUUM INTO :t"),
              {{QStringLiteral(":t"), plainCopy}});
    row("backup (3 files)", backupTime, seconds(t));

    t.restart();
    // The program's check reads the VACUUM copy. The plain side runs quick_check on the open main
    // file.
    const QString problems = store::integrityProblems(plainCopy);
    const double checkTime = seconds(t);
    t.restart();
    sql::scalar(store::mainDb(), QStringLiteral("PRAGMA quick_check"));
    // The time is printed even when problems were found; only the label changes.
    row(problems.isEmpty() ? "integrity check (main)" : "integrity check FAILED", checkTime,
        seconds(t));

    // The plain baseline empties the same tables on a second copy, in one transaction.
    const QString plainFolder = QDir(work.path()).filePath(QStringLiteral("plain"));
    QDir().mkpath(plainFolder);
    // Only the four named files are copied, so the second copy has the data as it stood after the
    // backup, without the backup folder's contents.
    copyStudio(work.path(), plainFolder);
    store::ScopedConnection plain(DataFolder(plainFolder).mainDatabase(),
                                  schema::DatabaseFile::Main);
    // The plan only lists tables here. The baseline empties plan.mainTables itself.
    const auto plan = maintenance::clearPlan(plain.db(), {}, false);
    t.restart();
    // The deletes run in one transaction, so all of them are committed at once.
    sql::exec(plain.db(), QStringLiteral("begin"));
    for (const QString& table : plan.mainTables)
        sql::exec(plain.db(), QStringLiteral("delete from \"%1\"").arg(table));
    sql::exec(plain.db(), QStringLiteral("commit"));
    const double plainClear = seconds(t);
    t.restart();
    // The program's clearing runs last, on the shared copy, after the baseline has finished with
    // its own copy.
    const auto cleared = maintenance::clearAll(folder, {false, false});
    row(cleared.status ? "clear everything" : "clear everything FAILED", seconds(t), plainClear);
    // The shared connection is closed before the temporary folder is removed.
    store::closeShared();
    return 0;
}
