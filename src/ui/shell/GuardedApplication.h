#pragma once

#include <QApplication>

namespace studio::ui {

// The program's application object. A database failure that a window did not
// catch itself ends as a message to the operator instead of ending the program:
// every write runs in its own transaction, so nothing is left half done by it.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace studio::ui
