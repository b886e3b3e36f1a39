#pragma once

#include "core/access/CurrentOperator.h"

#include <QString>

namespace studio::ui {

class Tfmmain;

// The operator is in: CurrentOperator, the status bar and the hubs.
void enterAs(Tfmmain& main, const access::OperatorIdentity& who);
// The login of a start of the program, modal over the shown main window. False
// when it was cancelled or ended by the third wrong attempt.
bool runLogin(Tfmmain& main);
// The same without a window (screenshots); false when name and password do not
// match an operator.
bool loginWithoutWindow(Tfmmain& main, const QString& name, const QString& password);

}  // namespace studio::ui
