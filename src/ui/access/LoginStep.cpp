/*
 * Turns a successful login into the signed-in state: it sets CurrentOperator and shows the name,
 * then hands over to the main window's next step, which differs by whether a login window was
 * used.
 */
#include "ui/access/LoginStep.h"

#include "core/access/Login.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/access/TFormlogin.h"
#include "ui/shell/Tfmmain.h"

namespace studio::ui {

void enterAs(Tfmmain& main, const access::OperatorIdentity& who) {
    CurrentOperator = who;
    main.showOperator(who.name);
}

bool runLogin(Tfmmain& main) {
    TFormlogin login(&main);
    if (login.exec() != QDialog::Accepted) return false;
    enterAs(main, login.identity());
    main.handOverAfterLogin();
    return true;
}

bool loginWithoutWindow(Tfmmain& main, const QString& name, const QString& password) {
    std::optional<access::OperatorIdentity> who;
    try {
        who = access::authenticate(store::mainDb(), name, password);
    } catch (const DbError&) {
        return false;
    }
    if (!who) return false;
    enterAs(main, *who);
    main.handOverForScreenshot();
    return true;
}

}  // namespace studio::ui
