#pragma once

#include <QString>
#include <functional>

namespace studio::ui {

class Tfmmain;

// How the program lets an operator in. The access area attaches them with its
// windows; the start-up only runs them, so the shell never includes an area.
struct LoginSteps {
    // The login of a start of the program, modal over the shown main window; false
    // when it was cancelled or ended by the third wrong attempt.
    std::function<bool(Tfmmain&)> interactive;
    // The same without a window (screenshots); false when name and password do not
    // match an operator.
    std::function<bool(Tfmmain&, const QString& name, const QString& password)> withoutWindow;
    // The login window shown and left open (the screenshot of a start).
    std::function<void(Tfmmain&)> showOnly;
};

}  // namespace studio::ui
