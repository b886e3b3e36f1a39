#include "ui/shell/WindowCatalog.h"

#include "ui/catalogue/BookingWindowLink.h"
#include "ui/orders/TFormEditKaHao.h"
#include "ui/orders/TFormYuYue.h"
#include "ui/orders/TFormyuyuedayinxuanxiang.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"

namespace studio::ui {

void attachBookingWindows(Tfmmain& main) {
    Navigator& n = *main.navigator();
    // One booking window at a time, made anew for every booking: it reads the card
    // mode and the next numbers when it is made.
    n.attach(QStringLiteral("TFormYuYue"), [](QWidget* parent) {
        if (QWidget* open = openBookingWindow()) {
            open->raise();
            open->activateWindow();
            return;
        }
        TFormYuYue window(parent);
        window.exec();
    });
    // The booking print of one order (the customer lists' "打印"); no right guards it.
    n.declare(QStringLiteral("TFormyuyuedayinxuanxiang"), QString());
    n.attachForOrder(QStringLiteral("TFormyuyuedayinxuanxiang"),
                     [](QWidget* parent, qint64 kehuid) {
                         TFormyuyuedayinxuanxiang options(kehuid, parent);
                         options.exec();
                     });
    n.attach(QStringLiteral("TFormEditKaHao"), [](QWidget* parent) {
        TFormEditKaHao window(parent);
        window.exec();
    });
}

}  // namespace studio::ui
