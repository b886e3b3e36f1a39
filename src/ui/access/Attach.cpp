/*
 * Registers the access windows with the main window's navigator by name. It also gives the main
 * window its three login routes: the windowed login, the login without a window, and one that
 * shows a login window which deletes itself when closed.
 */
#include "ui/access/LoginStep.h"
#include "ui/access/TFormEditPassword.h"
#include "ui/access/TFormQuanXian.h"
#include "ui/access/TFormlogin.h"
#include "ui/access/TFormzhengjiayonghu.h"
#include "ui/access/TFormzhiwei.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"
#include "ui/shell/WindowCatalog.h"

namespace studio::ui {
namespace {

template <typename Window>
Navigator::Opener modal() {
    // Each opening builds a new dialog on the stack and blocks in exec(), so the window is
    // destroyed when the opener returns.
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
    main.attachLogin({runLogin, loginWithoutWindow, [](Tfmmain& m) {
                          auto* login = new TFormlogin(&m);
                          login->setAttribute(Qt::WA_DeleteOnClose);
                          login->show();
                      }});
}

}  // namespace studio::ui
