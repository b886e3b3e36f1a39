#include "ui/shell/WindowCatalog.h"

#include "ui/orders/TFormEditMoney.h"
#include "ui/orders/TFormPaiZhao.h"
#include "ui/orders/TFormRiLi.h"
#include "ui/orders/TFormTDtongji.h"
#include "ui/orders/TFormTDyuanyin.h"
#include "ui/orders/TFormpaizhaoAnPai.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"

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
    n.attach(QStringLiteral("TFormpaizhaoAnPai"),
             [&main](QWidget*) { TFormpaizhaoAnPai::showList(&main); });
    n.attach(QStringLiteral("TFormRiLi"), [&main](QWidget*) { TFormRiLi::showCalendar(&main); });
    n.attach(QStringLiteral("TFormTDyuanyin"), modal<TFormTDyuanyin>());
    n.attach(QStringLiteral("TFormTDtongji"), modal<TFormTDtongji>());
    n.attach(QStringLiteral("TFormEditMoney"), modal<TFormEditMoney>());
}

}  // namespace studio::ui
