/*
 * Registers the finance windows with the main window's Navigator under string keys, each paired
 * with an opener that takes the parent widget. modal() builds the window on the stack and runs
 * exec(), so it is destroyed when it closes; beside() hands the window type to
 * OneWindow::showModeless. The suffixed keys open the same windows and start their computation at
 * once. All of the period report's keys share one TFormYueBaoBiao, which the report opener reuses
 * while it is open.
 */
#include "ui/shell/WindowCatalog.h"

#include "ui/finance/FinanceCharts.h"
#include "ui/finance/TFormGuDingFYSZ.h"
#include "ui/finance/TFormGuDingFeiYong.h"
#include "ui/finance/TFormLWSR.h"
#include "ui/finance/TFormRiBaoBiao.h"
#include "ui/finance/TFormYueBaoBiao.h"
#include "ui/finance/TFormzhichu.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"
#include "ui/widgets/OneWindow.h"

namespace studio::ui {
namespace {

template <typename Window>
Navigator::Opener modal() {
    return [](QWidget* parent) {
        // The window lives on the stack, so exec() blocks until it closes and the window is then
        // destroyed.
        Window window(parent);
        window.exec();
    };
}

template <typename Window>
Navigator::Opener beside() {
    return [](QWidget* parent) { OneWindow::showModeless<Window>(parent); };
}

}  // namespace

void attachFinanceWindows(Tfmmain& main) {
    Navigator& n = *main.navigator();
    n.attach(QStringLiteral("TFormLWSR"), modal<TFormLWSR>());
    n.attach(QStringLiteral("TFormRiBaoBiao"), modal<TFormRiBaoBiao>());
    n.attach(QStringLiteral("TFormzhichu"), modal<TFormzhichu>());
    n.attach(QStringLiteral("TFormGuDingFeiYong"), modal<TFormGuDingFeiYong>());
    n.attach(QStringLiteral("TFormGuDingFYSZ"), modal<TFormGuDingFYSZ>());
    n.attach(QStringLiteral("TFormYueShouRuPX"), beside<TFormYueShouRuPX>());
    n.attach(QStringLiteral("TFormquannianzhichu"), beside<TFormquannianzhichu>());
    n.attach(QStringLiteral("TFormTaoXiPX"), beside<TFormTaoXiPX>());
    // The daily reminder's questions open the answer already counted.
    n.attach(QStringLiteral("TFormRiBaoBiao.today"), modal<TFormRiBaoBiao>());
    n.attach(QStringLiteral("TFormYueShouRuPX.thisYear"),
             [](QWidget* parent) { OneWindow::showModeless<TFormYueShouRuPX>(parent)->count(); });
    n.attach(QStringLiteral("TFormTaoXiPX.run"),
             [](QWidget* parent) { OneWindow::showModeless<TFormTaoXiPX>(parent)->rank(); });

    // The period report is one window beside the main window; each opener shows the
    // tab it asks for, computed. The summary and detail keys are the daily
    // reminders' questions.
    using Opening = TFormYueBaoBiao::Opening;
    // The openers keep a reference to the navigator they are attached to and hand it to a newly
    // created report.
    auto report = [&n](Opening opening) {
        return [&n, opening](QWidget* parent) {
            // Reuses the report when one is open; otherwise a new one deletes itself on close, so
            // the next opening creates it again.
            TFormYueBaoBiao* window = OneWindow::current<TFormYueBaoBiao>();
            if (!window) {
                window = new TFormYueBaoBiao(parent, &n);
                window->setAttribute(Qt::WA_DeleteOnClose);
            }
            window->show();
            window->raise();
            window->activateWindow();
            // Each key chooses the tab and computes it, whether the window is new or reused.
            window->openOn(opening);
        };
    };
    n.declare(QStringLiteral("TFormYueBaoBiao.summary"), QStringLiteral("c1"));
    n.declare(QStringLiteral("TFormYueBaoBiao.detail"), QStringLiteral("c1"));
    // The month and summary keys open the same tab.
    n.attach(QStringLiteral("TFormYueBaoBiao.month"), report(Opening::Summary));
    n.attach(QStringLiteral("TFormYueBaoBiao.summary"), report(Opening::Summary));
    n.attach(QStringLiteral("TFormYueBaoBiao.year"), report(Opening::YearSummary));
    n.attach(QStringLiteral("TFormYueBaoBiao.detail"), report(Opening::Detail));
    n.attach(QStringLiteral("TFormYueBaoBiao.calendar"), report(Opening::Calendar));
}

}  // namespace studio::ui
