/*
 * Implements the database commands of the settings menu on top of the core maintenance and store
 * calls. Backups, compaction and restore go through runInBackground, which runs the work with a
 * progress callback and returns its result to the caller. The data folder is read on the calling
 * thread and copied into each worker lambda. A successful backup, manual or daily, is followed by
 * a quiet audit-trail check that speaks only when the trail is broken. Compaction and restore
 * first check the user's permission and that the data is in local files.
 */
#include "ui/maintenance/DatabaseTools.h"

#include "core/audit/AuditTrail.h"
#include "core/maintenance/Backups.h"
#include "core/store/Backup.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "core/store/Engine.h"
#include "core/store/Schema.h"
#include "ui/maintenance/TFormdbRestore.h"
#include "ui/shell/Guard.h"
#include "ui/shell/Messages.h"
#include "ui/shell/Tfmmain.h"
#include "ui/widgets/BackgroundWork.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QProcess>

namespace studio::ui {
namespace {

// The first entry of the backup list is named as the newest. An empty list gives the ask-for-help
// text instead.
QString newestBackupAdvice() {
    const auto backups = maintenance::listBackups(store::dataFolder());
    if (backups.isEmpty()) return QStringLiteral("没有可用的备份，请与我们联系获得帮助。");
    return QStringLiteral("请用最新的备份（%1）恢复：【系统设置】→“数据库恢复”。")
        .arg(backups.first().time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// Passes on the current arguments without the program path and adds --no-splash only if it is not
// already there, so repeated restarts do not pile up copies of the flag.
void restartProgram() {
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (!arguments.contains(QStringLiteral("--no-splash")))
        arguments << QStringLiteral("--no-splash");
    QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
}

}  // namespace

// The timestamp for the backup is taken inside the worker, when the backup starts.
void backupNow(QWidget* parent) {
    const DataFolder folder = store::dataFolder();
    const auto result = runInBackground<store::BackupResult>(
        parent, QStringLiteral("正在备份数据库……"),
        [folder](const std::function<void(int, int)>& progress) {
            return maintenance::backupGeneration(folder, QDateTime::currentDateTime(), progress);
        });
    if (result.status)
        info(parent, QStringLiteral("数据库已经备份到：\n%1").arg(result.folder));
    else
        warn(parent, result.status.message(), QStringLiteral("备份失败"));
    // A backup is when a trail edited outside the program should come to light.
    if (result.status) checkAuditTrail(parent, true);
}

// A DbError while reading the trail is shown and returns false, the same as a broken trail, so the
// return value alone cannot tell the two apart.
bool checkAuditTrail(QWidget* parent, bool quietWhenIntact) {
    audit::ChainCheck check;
    try {
        check = audit::verifyChain(store::mainDb());
    } catch (const DbError& e) {
        warn(parent, e.userMessage());
        return false;
    }
    // A broken trail is always warned about, even with quietWhenIntact set; the flag only silences
    // the intact message.
    if (!check.intact)
        warn(parent, check.message(), QStringLiteral("操作日志校验"));
    else if (!quietWhenIntact)
        info(parent, check.message(), QStringLiteral("操作日志校验"));
    return check.intact;
}

void backupIfDue(QWidget* parent) {
    const DataFolder folder = store::dataFolder();
    // Returns at once when dailyBackupDue reports nothing due for today's date.
    if (!maintenance::dailyBackupDue(folder, QDate::currentDate())) return;
    const auto result = runInBackground<store::BackupResult>(
        parent, QStringLiteral("今天第一次启动，正在自动备份数据库……"),
        [folder](const std::function<void(int, int)>& progress) {
            return maintenance::backupGeneration(folder, QDateTime::currentDateTime(), progress);
        });
    // A failed daily backup warns and skips the audit check. Unlike backupNow, success shows no
    // message, so a normal start shows only the progress dialog.
    if (!result.status) {
        warn(parent, result.status.message(), QStringLiteral("自动备份失败"));
        return;
    }
    checkAuditTrail(parent, true);
}

// The file tools have nothing to work on when the data is on a server: said once,
// before anything is asked.
bool databaseFilesHere(QWidget* parent) {
    const Status here = store::databaseFilesHere(store::dataFolder().path());
    if (!here) warn(parent, here.message());
    return here.ok();
}

// The checks run in order: permission, then local files, then confirmation, so a user without the
// right, or with data on a server, is never asked to confirm.
void compactAndRepair(QWidget* parent) {
    if (!allowed(parent, QStringLiteral("yasuoshujuku"))) return;
    if (!databaseFilesHere(parent)) return;
    if (!ask(parent, QStringLiteral("压缩并修复前会先检查数据库。是否继续？"),
             QStringLiteral("程序提示")))
        return;
    const DataFolder folder = store::dataFolder();
    const auto report = runInBackground<QStringList>(
        parent, QStringLiteral("正在检查并压缩数据库……"),
        [folder](const std::function<void(int, int)>& progress) {
            QStringList lines;
            const QStringList paths = {folder.mainDatabase(), folder.settingsDatabase(),
                                       folder.pictureDatabase()};
            // The three files are compacted one at a time. Progress is reported as i of 3 before
            // each file and 3 of 3 at the end, giving 0/3, 1/3, 2/3 and 3/3.
            for (int i = 0; i < paths.size(); ++i) {
                progress(i, int(paths.size()));
                const Status s = store::compactDatabase(paths[i]);
                // Each file gets one line: its file name, then either the success text or the
                // status message.
                lines << QFileInfo(paths[i]).fileName() + QStringLiteral("：") +
                             (s ? QStringLiteral("完好，已压缩") : s.message());
            }
            progress(int(paths.size()), int(paths.size()));
            return lines;
        });
    // Damage is detected by searching the joined lines for 已损坏, so it depends on compactDatabase's
    // messages containing that word. When it is found, the newest-backup advice is appended.
    const bool damaged = report.join(u'\n').contains(QStringLiteral("已损坏"));
    if (damaged)
        warn(parent, report.join(u'\n') + u'\n' + newestBackupAdvice());
    else
        info(parent, report.join(u'\n'));
}

void showUpgrade(QWidget* parent) {
    // Pending steps are applied whenever the data folder is opened, after a backup
    // of the files as they were.
    const QStringList applied = schema::appliedMigrations(store::mainDb());
    // The number shown is the count of applied migrations. The backup line is added only when
    // lastUpgradeBackup returns a non-empty path.
    QString text = QStringLiteral("数据库已经是最新版本（共 %1 步升级）。").arg(applied.size());
    if (const QString backup = store::lastUpgradeBackup(); !backup.isEmpty())
        text += QStringLiteral("\n本次启动时已经升级，升级前的数据备份在：\n%1").arg(backup);
    info(parent, text);
}

// The dialog lives in its own scope, so it is destroyed before anything else happens. Cancelling
// it returns with nothing changed.
void restoreFromBackup(Tfmmain& main, const std::function<void()>& restart) {
    if (!allowed(&main, QStringLiteral("shujuhuifu"))) return;
    if (!databaseFilesHere(&main)) return;
    QString chosen;
    {
        TFormdbRestore dialog(&main);
        if (dialog.exec() != QDialog::Accepted) return;
        chosen = dialog.chosenFolder();
    }
    // Nothing may hold the files while they are replaced.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &main && w->isVisible()) w->close();
    const DataFolder folder = store::dataFolder();
    // The shared connections are closed after the other windows and before the worker starts,
    // because the restore replaces the files they use.
    store::closeShared();
    const auto result = runInBackground<Status>(
        &main, QStringLiteral("正在恢复数据库……"),
        [folder, chosen](const std::function<void(int, int)>& progress) {
            return maintenance::restoreBackup(folder, chosen, nullptr, progress);
        });
    // On failure the shared connections are reopened on the same folder. If that also fails, its
    // message is appended to the restore's message, and the program keeps running.
    if (!result) {
        const Status reopened = store::openShared(folder);
        warn(&main, result.message() + (reopened ? QString() : u'\n' + reopened.message()),
             QStringLiteral("恢复失败"));
        return;
    }
    info(&main, QStringLiteral("数据库已经恢复，程序将重新启动，请重新登录。"));
    (restart ? restart : restartProgram)();
    main.closeWithoutConfirmation();
    QCoreApplication::exit(0);
}

}  // namespace studio::ui
