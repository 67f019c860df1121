// The commands of the command line. Each run is one start of the program, as the desktop
// program starts: the previous-instance test and the opening of the database (Main), the
// start-up sequence (definitions refreshed unless offline, adverts read, tree rebuilt), the
// command on the main window's model, and the unload steps with the recycle-bin purge.
// Message boxes go to stderr through the prompter; results go to stdout.
#pragma once

#include "main/CommandLine.h"

// Exit statuses of the program.
enum ExitStatus { ExitSuccess = 0, ExitFailure = 1, ExitWrongUsage = 2 };

// Runs the command of line (which names one); the exit status.
int runCommand(const CommandLine& line);
