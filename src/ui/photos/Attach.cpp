#include "photos/TFormYongtu.h"
#include "photos/TFormdaleishezhi.h"
#include "shell/Navigator.h"
#include "shell/Tfmmain.h"
#include "shell/WindowCatalog.h"

namespace studio::ui {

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
