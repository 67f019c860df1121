// The desktop start, when the command line names no command: the application object, message
// boxes as windows, Main (the instance lock and the shared connection), the start-up sequence
// on the main window's model, and the main window until it is closed (its unload purges the
// recycle bin and closes the connection).
#pragma once

#include "main/CommandLine.h"

// Runs the desktop program; the exit status.
int runDesktop(const CommandLine& line, int& argc, char** argv);
