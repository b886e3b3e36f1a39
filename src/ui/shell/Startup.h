#pragma once

class QCoreApplication;

namespace studio::ui {

// Qt's own Chinese texts for the standard dialogs and buttons (Yes/No, Open/Cancel,
// the print dialog, the file chooser). False when the translation is not installed.
bool installQtTranslations(QCoreApplication& app);

// The whole program: command line, data folder, main window, splash, login and
// the event loop. Returns the process exit code.
int runProgram(int argc, char** argv);

}  // namespace studio::ui
