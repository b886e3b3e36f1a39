/*
 * Attaches the side-service windows to navigator keys: the bridal make-up, wedding video and dress
 * rental windows, each opened modeless, plus two ".today" keys that open the make-up or video
 * window over the client area on today's bookings. The ".today" keys are declared here with their
 * rights before being attached.
 */
#include "ui/shell/WindowCatalog.h"

#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"
#include "ui/sideservices/ServiceBookingWindow.h"
#include "ui/sideservices/TFormhscz.h"
#include "ui/widgets/OneWindow.h"

namespace studio::ui {
namespace {

// The daily reminders open a service's window over the main window's client area,
// on today's bookings.
template <class Window>
void showToday(Tfmmain& main) {
    // The window is laid over the main window's central widget: its top-left corner goes to the
    // widget's global origin and its size to the widget's size.
    Window* window = OneWindow::showModeless<Window>(&main);
    if (QWidget* client = main.centralWidget())
        window->setGeometry(QRect(client->mapToGlobal(QPoint(0, 0)), client->size()));
    // Runs the query for today only and switches to the query page.
    window->showTodayQuery();
}

}  // namespace

void attachSideServiceWindows(Tfmmain& main) {
    Navigator& n = *main.navigator();
    n.attach(QStringLiteral("TFormXinNiangZhuang"),
             [](QWidget* parent) { OneWindow::showModeless<TFormXinNiangZhuang>(parent); });
    n.attach(QStringLiteral("TFormHunLiSheXiang"),
             [](QWidget* parent) { OneWindow::showModeless<TFormHunLiSheXiang>(parent); });
    n.attach(QStringLiteral("TFormhscz"),
             [](QWidget* parent) { OneWindow::showModeless<TFormhscz>(parent); });
    // These keys are declared here, with the service's right, since the declaring in buildMenus
    // covers only keys listed in the menus.
    n.declare(QStringLiteral("TFormXinNiangZhuang.today"), QStringLiteral("xinniangzhuang"));
    n.attach(QStringLiteral("TFormXinNiangZhuang.today"),
             [&main](QWidget*) { showToday<TFormXinNiangZhuang>(main); });
    n.declare(QStringLiteral("TFormHunLiSheXiang.today"), QStringLiteral("hunlishexiang"));
    n.attach(QStringLiteral("TFormHunLiSheXiang.today"),
             [&main](QWidget*) { showToday<TFormHunLiSheXiang>(main); });
}

}  // namespace studio::ui
