#include "ui/maintenance/DatabaseTools.h"
#include "ui/maintenance/TFormCaoZuoRiZhi.h"
#include "ui/maintenance/TFormDaoRuKeHu.h"
#include "ui/maintenance/TFormSystemdel.h"
#include "ui/maintenance/TFormpaicuo.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"
#include "ui/shell/WindowCatalog.h"
#include "ui/widgets/OneWindow.h"
#include "ui/widgets/OrderHistoryButton.h"

#include <QApplication>

namespace studio::ui {

void attachMaintenanceWindows(Tfmmain& main) {
    Navigator& n = *main.navigator();
    n.attach(QStringLiteral("TFormSystemdel"), [](QWidget* parent) {
        if (!databaseFilesHere(parent)) return;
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
    // The audit trail: its window, the order windows' "操作记录" and the check alone.
    n.attach(QStringLiteral("TFormCaoZuoRiZhi"),
             [&main](QWidget*) { OneWindow::showModeless<TFormCaoZuoRiZhi>(&main)->query(); });
    n.attachForOrder(QStringLiteral("TFormCaoZuoRiZhi"), [&main](QWidget*, qint64 kehuid) {
        OneWindow::showModeless<TFormCaoZuoRiZhi>(&main)->showOrder(kehuid);
    });
    setOrderHistoryOpener([&main](QWidget* parent, qint64 kehuid) {
        main.navigator()->openForOrder(QStringLiteral("TFormCaoZuoRiZhi"), parent, kehuid);
    });
    n.attach(QStringLiteral("auditCheck"), [](QWidget* parent) { checkAuditTrail(parent); });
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
