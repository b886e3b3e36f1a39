#include "ui/shell/WindowCatalog.h"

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
}

}  // namespace studio::ui
