#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace studio::ui {

// A push button with an object name, which Enter in a box never presses by
// accident (not an auto-default button).
QPushButton* namedButton(QWidget* parent, const QString& text, const char* name);

}  // namespace studio::ui
