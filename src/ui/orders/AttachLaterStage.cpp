#include "ui/shell/WindowCatalog.h"

#include "ui/orders/TFormXuanPian.h"
#include "ui/orders/TFormYuQiWeiQuJian.h"
#include "ui/orders/TFormhouqi.h"
#include "ui/orders/TFormhouqichaxun.h"
#include "ui/orders/TFormqujian2.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"

namespace studio::ui {

void attachLaterStageWindows(Tfmmain& main) {
    Navigator& n = *main.navigator();
    // Each stage window exists once: an open one (opened beside a query window) is
    // brought forward instead of a second one.
    n.attach(QStringLiteral("TFormXuanPian"),
             [](QWidget* parent) { TFormXuanPian::openModal(parent); });
    n.attach(QStringLiteral("TFormhouqi"), [](QWidget* parent) {
        if (TFormhouqi* open = TFormhouqi::instance()) {
            open->raise();
            open->activateWindow();
            return;
        }
        TFormhouqi window(parent);
        window.exec();
    });
    n.attach(QStringLiteral("TFormqujian2"), [](QWidget* parent) {
        if (TFormqujian2* open = TFormqujian2::instance()) {
            open->raise();
            open->activateWindow();
            return;
        }
        TFormqujian2 window(parent);
        window.exec();
    });
    // Jumps from a customer list: that order in the stage window, beside the list.
    n.attachForOrder(QStringLiteral("TFormXuanPian"), [](QWidget* parent, qint64 kehuid) {
        StageWindow::openForOrder<TFormXuanPian>(parent, kehuid);
    });
    n.attachForOrder(QStringLiteral("TFormhouqi"), [](QWidget* parent, qint64 kehuid) {
        StageWindow::openForOrder<TFormhouqi>(parent, kehuid);
    });
    n.attachForOrder(QStringLiteral("TFormqujian2"), [](QWidget* parent, qint64 kehuid) {
        StageWindow::openForOrder<TFormqujian2>(parent, kehuid);
    });
    n.attach(QStringLiteral("TFormYuQiWeiQuJian"), [](QWidget* parent) {
        TFormYuQiWeiQuJian window(parent);
        window.exec();
    });
    // The unfinished-items query, for the daily reminders: opened with its query run.
    n.declare(QStringLiteral("TFormhouqichaxun"), QStringLiteral("houqichaxun"));
    n.attach(QStringLiteral("TFormhouqichaxun"),
             [](QWidget* parent) { TFormhouqichaxun::open(parent, true); });
}

}  // namespace studio::ui
