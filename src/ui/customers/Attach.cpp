/*
 * Registers the customer windows with the main window's Navigator, binding each key to an opener.
 * Modal windows are created on the stack and run with exec over the caller's parent. Modeless
 * windows are created beside the main window and deleted when closed, and some keys first raise an
 * already open window of that kind instead of making a second one. Keys with a suffix open the
 * same window with a preset action. The openers capture main and the navigator by reference, so
 * both must outlive any call through them.
 */
#include "ui/shell/WindowCatalog.h"

#include "ui/customers/TFormChaXun.h"
#include "ui/customers/TFormDiaoCha.h"
#include "ui/customers/TFormJieHunZN.h"
#include "ui/customers/TFormManYiDuTJ.h"
#include "ui/customers/TFormManyiDuSet.h"
#include "ui/customers/TFormShengRi.h"
#include "ui/customers/TFormTongXin.h"
#include "ui/customers/TFormdiaochaTJ.h"
#include "ui/customers/TFormdiaochaset.h"
#include "ui/customers/TFormfanli.h"
#include "ui/customers/TFormhuiyuanguanli.h"
#include "ui/customers/TFormkehuzhuangtai.h"
#include "ui/customers/TFormkeyuandishezhi.h"
#include "ui/customers/TFormkeyuanditubiao.h"
#include "ui/customers/TFormmbmoney.h"
#include "ui/customers/TFormtuijianrenguanli.h"
#include "ui/customers/TFormxuqiushezhi.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"
#include "ui/widgets/OneWindow.h"

namespace studio::ui {

namespace {

// The window lives on the stack and exec blocks until it closes.
template <class W>
void attachModal(Navigator& n, const QString& key) {
    n.attach(key, [](QWidget* parent) {
        W window(parent);
        window.exec();
    });
}

// Birthdays and anniversaries: beside the main window, freed when closed; the
// reminder's "查看" opens them with today's list run.
template <class W>
void attachCelebrations(Tfmmain& main, Navigator& n, const QString& key) {
    // Both keys share this opener; it captures main and n by reference, so they must outlive the
    // navigator's stored openers.
    auto open = [&main, &n](bool runToday) {
        auto* window = new W(
            [&n](QWidget* parent) { n.open(QStringLiteral("TFormnongliset"), parent); }, &main);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        // The list is run only after the window is shown.
        if (runToday) window->runToday();
    };
    n.attach(key, [open](QWidget*) { open(false); });
    n.attach(key + QStringLiteral(".today"), [open](QWidget*) { open(true); });
}

}  // namespace

void attachCustomerWindows(Tfmmain& main) {
    Navigator& n = *main.navigator();
    attachCelebrations<TFormShengRi>(main, n, QStringLiteral("TFormShengRi"));
    attachCelebrations<TFormJieHunZN>(main, n, QStringLiteral("TFormJieHunZN"));
    n.attach(QStringLiteral("TFormhuiyuanguanli"), [](QWidget* parent) {
        // If a member window is already open it is brought to the front, and no second one is
        // made.
        if (QWidget* open = OneWindow::find(QStringLiteral("TFormhuiyuanguanli"))) {
            open->raise();
            open->activateWindow();
            return;
        }
        TFormhuiyuanguanli window(parent);
        window.exec();
    });
    // The parent given by the caller is ignored; the window belongs to the main window and is
    // deleted on close.
    n.attach(QStringLiteral("TFormfanli"), [&main](QWidget*) {
        auto* window = new TFormfanli(&main);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    });
    n.attach(QStringLiteral("TFormtuijianrenguanli"), [](QWidget* parent) {
        TFormtuijianrenguanli window(parent);
        window.exec();
    });
    attachModal<TFormDiaoCha>(n, QStringLiteral("TFormDiaoCha"));
    attachModal<TFormdiaochaset>(n, QStringLiteral("TFormdiaochaset"));
    attachModal<TFormManyiDuSet>(n, QStringLiteral("TFormManyiDuSet"));
    attachModal<TFormkeyuandishezhi>(n, QStringLiteral("TFormkeyuandishezhi"));
    attachModal<TFormxuqiushezhi>(n, QStringLiteral("TFormxuqiushezhi"));
    // The charts: one window of a kind beside the main window.
    for (int q = 0; q < customers::kSurveyQuestions; ++q)
        n.attach(TFormdiaochaTJ::windowName(q), [&main, q](QWidget*) {
            if (QWidget* open = OneWindow::find(TFormdiaochaTJ::windowName(q))) {
                open->raise();
                open->activateWindow();
                return;
            }
            auto* window = new TFormdiaochaTJ(q, &main);
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
        });
    n.attach(QStringLiteral("TFormManYiDuTJ"),
             [&main](QWidget*) { OneWindow::showModeless<TFormManYiDuTJ>(&main); });
    // The suffixed key opens or reuses the same chart window and then calls count() on the window
    // that showModeless returns.
    n.attach(QStringLiteral("TFormManYiDuTJ.service"),
             [&main](QWidget*) { OneWindow::showModeless<TFormManYiDuTJ>(&main)->count(); });
    n.attach(QStringLiteral("TFormkeyuanditubiao"),
             [&main](QWidget*) { OneWindow::showModeless<TFormkeyuanditubiao>(&main); });
    n.attach(QStringLiteral("TFormkeyuanditubiao.run"),
             [&main](QWidget*) { OneWindow::showModeless<TFormkeyuanditubiao>(&main)->count(); });
    n.attach(QStringLiteral("TFormmbmoney"), [](QWidget* parent) {
        TFormmbmoney window(parent);
        window.exec();
    });
    // A new query window each time, beside the main window; the front-desk hub runs
    // it modally; the finance hub and the daily reminder open it on its arrears tab
    // with the query run.
    n.attach(QStringLiteral("TFormChaXun"),
             [&main, &n](QWidget*) { TFormChaXun::open(&n, &main, false, false); });
    n.attach(QStringLiteral("TFormChaXun.frontDesk"),
             [&main, &n](QWidget*) { TFormChaXun::open(&n, &main, true, false); });
    n.attach(QStringLiteral("TFormChaXun.arrears"),
             [&main, &n](QWidget*) { TFormChaXun::open(&n, &main, false, true); });
    n.attach(QStringLiteral("TFormkehuzhuangtai"), [](QWidget* parent) {
        TFormkehuzhuangtai window(parent);
        window.exec();
    });
    n.attach(QStringLiteral("TFormTongXin"), [&main](QWidget*) {
        auto* window = new TFormTongXin(&main);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    });
}

}  // namespace studio::ui
