#include "ui/shell/WindowCatalog.h"

#include "ui/orders/TFormEditMoney.h"
#include "ui/orders/TFormPaiZhao.h"
#include "ui/orders/TFormRiLi.h"
#include "ui/orders/TFormTDtongji.h"
#include "ui/orders/TFormTDyuanyin.h"
#include "ui/orders/TFormpaizhaoAnPai.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"

#include <QPointer>

namespace studio::ui {
namespace {

template <typename Window>
Navigator::Opener modal() {
    return [](QWidget* parent) {
        Window window(parent);
        window.exec();
    };
}

}  // namespace

void attachShootingWindows(Tfmmain& main) {
    Navigator& n = *main.navigator();
    // One shooting window at a time: one already open (from the day list or the
    // calendar) comes to the front; otherwise a fresh one runs modally.
    n.attach(QStringLiteral("TFormPaiZhao"), [](QWidget* parent) {
        if (TFormPaiZhao* open = TFormPaiZhao::instance()) {
            open->raise();
            open->activateWindow();
            return;
        }
        TFormPaiZhao window(parent);
        window.exec();
    });
    // A jump from a customer list: that order in the shooting window, beside the list.
    n.attachForOrder(QStringLiteral("TFormPaiZhao"), [](QWidget* parent, qint64 kehuid) {
        StageWindow::openForOrder<TFormPaiZhao>(parent, kehuid);
    });
    // The hub's 今拍今选 waits for the day list; the daily reminder shows it beside.
    n.attach(QStringLiteral("TFormpaizhaoAnPai"),
             [&main](QWidget*) { TFormpaizhaoAnPai::runModal(&main); });
    n.attach(QStringLiteral("TFormRiLi"), [&main](QWidget*) { TFormRiLi::showCalendar(&main); });
    n.attach(QStringLiteral("TFormTDyuanyin"), modal<TFormTDyuanyin>());
    // The statistics stay open beside the main window; a second opening brings them up.
    n.attach(QStringLiteral("TFormTDtongji"), [&main](QWidget*) {
        static QPointer<TFormTDtongji> window;
        if (!window) {
            window = new TFormTDtongji(&main);
            window->setAttribute(Qt::WA_DeleteOnClose);
        }
        window->show();
        window->raise();
        window->activateWindow();
    });
    n.attach(QStringLiteral("TFormEditMoney"), modal<TFormEditMoney>());
}

}  // namespace studio::ui
