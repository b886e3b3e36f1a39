#include "ui/maintenance/DatabaseTools.h"
#include "ui/maintenance/TFormDaoRuKeHu.h"
#include "ui/maintenance/TFormSystemdel.h"
#include "ui/maintenance/TFormpaicuo.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"
#include "ui/shell/WindowCatalog.h"
#include "ui/widgets/OneWindow.h"

#include <QApplication>

namespace studio::ui {

void attachMaintenanceWindows(Tfmmain& main) {
    Navigator& n = *main.navigator();
    n.attach(QStringLiteral("TFormSystemdel"), [](QWidget* parent) {
        TFormSystemdel window(parent);
        window.exec();
    });
    // Modeless beside the main window, one at a time; from a modal window (the goods
    // settings) it opens over that window, where a modeless one could not be used.
    n.attach(QStringLiteral("TFormpaicuo"), [&main](QWidget*) {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            TFormpaicuo window(modal);
            window.exec();
            return;
        }
        OneWindow::showModeless<TFormpaicuo>(&main);
    });
    n.attach(QStringLiteral("dbBackup"), [](QWidget* parent) { backupNow(parent); });
    n.attach(QStringLiteral("dbRestore"), [&main](QWidget*) { restoreFromBackup(main); });
    n.attach(QStringLiteral("dbCompact"), [](QWidget* parent) { compactAndRepair(parent); });
    n.attach(QStringLiteral("dbUpgrade"), [](QWidget* parent) { showUpgrade(parent); });
    n.attach(QStringLiteral("importCustomers"), [](QWidget* parent) {
        TFormDaoRuKeHu window(parent);
        window.exec();
    });
    // Run by the start-up after the login.
    n.attach(QStringLiteral("dailyBackup"), [](QWidget* parent) { backupIfDue(parent); });
}

}  // namespace studio::ui
