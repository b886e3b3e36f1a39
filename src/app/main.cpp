/*
 * Hands the command line to runProgram and returns its exit code as the program's own.
 */
#include "ui/shell/Startup.h"

int main(int argc, char** argv) {
    return studio::ui::runProgram(argc, argv);
}
