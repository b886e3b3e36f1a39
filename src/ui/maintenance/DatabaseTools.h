#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace studio::ui {

class Tfmmain;

// The database commands of 【系统设置】: backup, restore, compact and repair, upgrade.
// Long work runs on a worker thread behind a progress dialog.
void backupNow(QWidget* parent);
// The audit trail's tamper check, its outcome shown; true when the trail is intact.
bool checkAuditTrail(QWidget* parent, bool quietWhenIntact = false);
void compactAndRepair(QWidget* parent);
// False, after saying why, when the studio's data is on a server and not in files.
bool databaseFilesHere(QWidget* parent);
void showUpgrade(QWidget* parent);
// Restores a chosen backup: every other window and the shared connections are
// closed, the files replaced, and restart (by default a new run of the program,
// which shows the login window) is called; a refused restore reopens the files.
void restoreFromBackup(Tfmmain& main, const std::function<void()>& restart = {});

// The daily backup at the first start of a day.
void backupIfDue(QWidget* parent);

}  // namespace studio::ui
