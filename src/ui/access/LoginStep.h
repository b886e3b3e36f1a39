#pragma once

#include "core/access/CurrentOperator.h"

#include <QString>

namespace studio::ui {

class Tfmmain;

// The operator is in: CurrentOperator and the status bar.
void enterAs(Tfmmain& main, const access::OperatorIdentity& who);
// The login of a start of the program, modal over the shown main window, then the
// daily reminder and the hubs. False when it was cancelled or ended by the third
// wrong attempt.
bool runLogin(Tfmmain& main);
// The same without a login window (screenshots): the hubs with the reminder open
// over them; false when name and password do not match an operator.
bool loginWithoutWindow(Tfmmain& main, const QString& name, const QString& password);

}  // namespace studio::ui
