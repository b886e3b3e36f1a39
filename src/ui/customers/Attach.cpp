#include "ui/shell/WindowCatalog.h"

#include "ui/customers/TFormChaXun.h"
#include "ui/customers/TFormTongXin.h"
#include "ui/customers/TFormkehuzhuangtai.h"
#include "ui/customers/TFormmbmoney.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"

namespace studio::ui {

void attachCustomerWindows(Tfmmain& main) {
    Navigator& n = *main.navigator();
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
