#pragma once

namespace studio::ui {

// The whole program: command line, data folder, main window, splash, login and
// the event loop. Returns the process exit code.
int runProgram(int argc, char** argv);

}  // namespace studio::ui
