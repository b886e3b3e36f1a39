#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace studio::ui {

// The main window with every visible window of the program drawn over it where it
// stands, as an operator would see the screen.
QImage composeScreen(QWidget* mainWindow);
bool saveScreen(QWidget* mainWindow, const QString& file);

}  // namespace studio::ui
