/*
 * Registers the two stock dialogs with the main window's navigator under their object names.
 */
#include "ui/shell/WindowCatalog.h"

#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"
#include "ui/stock/TFormPanDian.h"
#include "ui/stock/TFormkcBaoJing.h"

namespace studio::ui {

void attachStockWindows(Tfmmain& main) {
    Navigator& n = *main.navigator();
    n.attach(QStringLiteral("TFormPanDian"), [](QWidget* parent) {
        // Each handler builds its dialog on the stack and runs it modally, so the dialog is
        // destroyed as soon as exec returns.
        TFormPanDian window(parent);
        window.exec();
    });
    n.attach(QStringLiteral("TFormkcBaoJing"), [](QWidget* parent) {
        TFormkcBaoJing window(parent);
        window.exec();
    });
}

}  // namespace studio::ui
