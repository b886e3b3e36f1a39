#pragma once

#include <QList>
#include <QString>
#include <functional>

class QBoxLayout;
class QDate;
class QDateEdit;
class QDialog;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSize;
class QWidget;

namespace studio::ui {

// The parts list and form windows repeat: a named box in a form, the hint line
// under the content and the row of commands that ends with the close button.

// A line edit named after its column, added to the form under its caption.
QLineEdit* addFormBox(QFormLayout* form, QWidget* parent, const char* name, const QString& caption);

// A command of the row: a named button and what a click runs (nothing when the
// window connects the button itself).
struct Command {
    QString caption;
    const char* name;
    std::function<void()> run;
};

struct CommandRowSpec {
    QList<Command> commands;
    QString closeCaption = QStringLiteral("关闭");  // empty: no close button
    enum class Close { Accept, Reject, Close } close = Close::Accept;
    int stretchBefore = 0;  // the free space goes before this command (the count: before close)
};

// Adds the row to the layout; returns the buttons, the close button last. No
// button is an auto-default one, so Enter in a box never presses one by accident.
QList<QPushButton*> addCommandRow(QBoxLayout* layout, QDialog* dialog, const CommandRowSpec& spec);
// A word-wrapped hint in the hint colour, named "hint" unless another name is given.
QLabel* addHint(QBoxLayout* layout, QWidget* parent, const QString& text,
                const char* name = "hint");

// A named date box with the calendar drop-down, showing dates as the program
// writes them ("yyyy-MM-dd"; a month box passes "yyyy-MM").
QDateEdit* dateBox(QWidget* parent, const char* name, const QDate& date,
                   const QString& format = QString());

// Gives a window the size it wants, within the available area of its screen (the
// smallest supported is 1024×768) with room for the window's frame.
void fitToScreen(QWidget* window, const QSize& wanted);

}  // namespace studio::ui
