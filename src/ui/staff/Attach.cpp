#include "ui/shell/WindowCatalog.h"

#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"
#include "ui/staff/TFormJIANGFA.h"
#include "ui/staff/TFormTiChengSET.h"
#include "ui/staff/TFormYuanGongYeJiTongJi.h"
#include "ui/staff/TFormZhiGui.h"
#include "ui/staff/TFormZhiGuiTJ.h"
#include "ui/staff/TFormgongzipaicuo.h"
#include "ui/staff/TFormshangpinfuwuyeji.h"
#include "ui/staff/TFormxiaojie.h"
#include "ui/widgets/OneWindow.h"

namespace studio::ui {
namespace {

template <typename Window>
Navigator::Opener modal() {
    return [](QWidget* parent) {
        Window window(parent);
        window.exec();
    };
}

template <typename Window>
Navigator::Opener beside() {
    return [](QWidget* parent) { OneWindow::showModeless<Window>(parent); };
}

}  // namespace

void attachStaffWindows(Tfmmain& main) {
    Navigator& n = *main.navigator();
    n.attach(QStringLiteral("TFormYuanGongYeJiTongJi"), [&n](QWidget* parent) {
        TFormYuanGongYeJiTongJi window(parent, &n);
        window.exec();
    });
    // The salary callers share one window beside the main window, shown on its
    // salary tab; it is made anew once closed.
    n.declare(QStringLiteral("TFormYuanGongYeJiTongJi.salary"), QStringLiteral("c8"));
    n.attach(QStringLiteral("TFormYuanGongYeJiTongJi.salary"), [&n](QWidget* parent) {
        auto* window = OneWindow::current<TFormYuanGongYeJiTongJi>();
        if (!window) {
            window = new TFormYuanGongYeJiTongJi(parent, &n);
            window->setAttribute(Qt::WA_DeleteOnClose);
        }
        window->tabs()->setCurrentIndex(TFormYuanGongYeJiTongJi::Salary);
        // "我要计算员工工资！": with no sheet yet, the default period is counted at
        // once; a sheet that exists keeps the commissions entered on it.
        if (window->salaryRows().isEmpty()) window->countSalary();
        window->show();
        window->raise();
        window->activateWindow();
    });
    n.attach(QStringLiteral("TFormshangpinfuwuyeji"), modal<TFormshangpinfuwuyeji>());
    n.attach(QStringLiteral("TFormshangpinfuwuyeji.page3"), [](QWidget* parent) {
        TFormshangpinfuwuyeji window(parent);
        window.openOn(TFormshangpinfuwuyeji::Prints);
        window.exec();
    });
    n.attach(QStringLiteral("TFormxiaojie"), beside<TFormxiaojie>());
    n.attach(QStringLiteral("TFormTiChengSET"), modal<TFormTiChengSET>());
    n.attach(QStringLiteral("TFormJIANGFA"), modal<TFormJIANGFA>());
    // Mending payments rewrites the journal: the data check is the operators' with
    // the right to repair data.
    n.declare(QStringLiteral("TFormgongzipaicuo"), QStringLiteral("shujupaichuo"));
    n.attach(QStringLiteral("TFormgongzipaicuo"), beside<TFormgongzipaicuo>());
    n.attach(QStringLiteral("TFormZhiGui"), modal<TFormZhiGui>());
    n.declare(QStringLiteral("TFormZhiGuiTJ"), QStringLiteral("zhiguitj"));
    n.attach(QStringLiteral("TFormZhiGuiTJ"), beside<TFormZhiGuiTJ>());
    n.declare(QStringLiteral("TFormZhiGuiTJ.followUp"), QStringLiteral("zhiguitj"));
    n.attach(QStringLiteral("TFormZhiGuiTJ.followUp"), [](QWidget* parent) {
        OneWindow::showModeless<TFormZhiGuiTJ>(parent)->showFollowUp();
    });
}

}  // namespace studio::ui
