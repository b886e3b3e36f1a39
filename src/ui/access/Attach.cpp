#include "access/TFormEditPassword.h"
#include "access/TFormQuanXian.h"
#include "access/TFormzhengjiayonghu.h"
#include "access/TFormzhiwei.h"
#include "shell/Navigator.h"
#include "shell/Tfmmain.h"
#include "shell/WindowCatalog.h"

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

void attachAccessWindows(Tfmmain& main) {
    Navigator& n = *main.navigator();
    n.attach(QStringLiteral("TFormEditPassword"), modal<TFormEditPassword>());
    n.attach(QStringLiteral("TFormzhiwei"), modal<TFormzhiwei>());
    n.attach(QStringLiteral("TFormzhengjiayonghu"), modal<TFormzhengjiayonghu>());
    n.attach(QStringLiteral("TFormQuanXian"), modal<TFormQuanXian>());
}

}  // namespace studio::ui
