/*
 * Registers the catalogue windows with the main window's Navigator, each under its class name.
 * Most are opened through modal<Window>(), which builds the dialog on the stack with the given
 * parent and destroys it when exec() returns, so each opening makes a fresh window. The goods
 * window also receives the navigator. The staff window opens modelessly in two ways: as a single
 * window brought to the front, or as a new window showing tomorrow's birthdays.
 */
#include "ui/shell/WindowCatalog.h"

#include "core/common/Dates.h"

#include "ui/catalogue/TFormAutoid.h"
#include "ui/catalogue/TFormRenYuanshezhi.h"
#include "ui/catalogue/TFormTaoXiMingChengSheZhi.h"
#include "ui/catalogue/TFormTaoXiSheZhi.h"
#include "ui/catalogue/TFormbumenshezhi.h"
#include "ui/catalogue/TFormgongsishezhi.h"
#include "ui/catalogue/TFormnongliset.h"
#include "ui/catalogue/TFormshangpinshezhi.h"
#include "ui/catalogue/Tformshangpinleibieshezhi.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"

#include <QPointer>

namespace studio::ui {
namespace {

// The opener captures nothing; the dialog lives only while exec() runs.
template <typename Window>
Navigator::Opener modal() {
    return [](QWidget* parent) {
        Window window(parent);
        window.exec();
    };
}

}  // namespace

void attachCatalogueWindows(Tfmmain& main) {
    Navigator& n = *main.navigator();
    n.attach(QStringLiteral("TFormbumenshezhi"), modal<TFormbumenshezhi>());
    n.attach(QStringLiteral("Tformshangpinleibieshezhi"), modal<Tformshangpinleibieshezhi>());
    n.attach(QStringLiteral("TFormTaoXiMingChengSheZhi"), modal<TFormTaoXiMingChengSheZhi>());
    n.attach(QStringLiteral("TFormTaoXiSheZhi"), modal<TFormTaoXiSheZhi>());
    n.attach(QStringLiteral("TFormgongsishezhi"), modal<TFormgongsishezhi>());
    n.attach(QStringLiteral("TFormnongliset"), modal<TFormnongliset>());
    n.attach(QStringLiteral("TFormAutoid"), modal<TFormAutoid>());
    // Captures the navigator by reference and hands it to the window.
    n.attach(QStringLiteral("TFormshangpinshezhi"), [&n](QWidget* parent) {
        TFormshangpinshezhi window(parent, &n);
        window.exec();
    });
    // The staff window stays open beside the main window; a second opening brings
    // the same window to the front.
    n.attach(QStringLiteral("TFormRenYuanshezhi"), [&main](QWidget*) {
        // The QPointer turns null when the window is deleted on close, so the next opening creates
        // a new one.
        static QPointer<TFormRenYuanshezhi> window;
        if (!window) {
            // Parented to the main window, not to the parent passed in.
            window = new TFormRenYuanshezhi(&main);
            window->setAttribute(Qt::WA_DeleteOnClose);
        }
        window->show();
        window->raise();
        window->activateWindow();
    });
    // The daily reminder's staff row: a window of its own with tomorrow's birthdays.
    n.declare(QStringLiteral("TFormRenYuanshezhi.birthdays"), QStringLiteral("f21"));
    // Each opening makes a new window, separate from the single staff window above.
    n.attach(QStringLiteral("TFormRenYuanshezhi.birthdays"), [&main](QWidget*) {
        auto* window = new TFormRenYuanshezhi(&main);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        // Called after show(), with today's date passed in.
        window->showBirthdaysTomorrow(dates::today());
    });
}

}  // namespace studio::ui
