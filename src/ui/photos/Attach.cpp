#include "ui/photos/TFormYongtu.h"
#include "ui/photos/TFormdaleishezhi.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"
#include "ui/shell/WindowCatalog.h"

namespace studio::ui {

// Registers the two photo-settings windows with the main window's navigator under their object
// names. Each time one is opened, a fresh modal dialog is built on the given parent, run until it
// closes, and destroyed with the lambda's stack.
void attachPhotoWindows(Tfmmain& main) {
    Navigator& n = *main.navigator();
    n.attach(QStringLiteral("TFormdaleishezhi"), [](QWidget* parent) {
        TFormdaleishezhi window(parent);
        window.exec();
    });
    n.attach(QStringLiteral("TFormYongtu"), [](QWidget* parent) {
        TFormYongtu window(parent);
        window.exec();
    });
}

}  // namespace studio::ui
