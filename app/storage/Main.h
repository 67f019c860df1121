// The program's entry and its end, without windows: Main refuses an automation start and a
// second running copy, then opens the shared connection cnNews; the unload steps purge the
// recycle bin and close the connection. The start-up sequence with its windows runs between
// the two and is not part of this module.
#pragma once

#include <QStringList>

// The program's own error number, raised when it is started as an automation component.
inline constexpr int automationStartError = 20001;

// Main's steps 1 to 3. Throws AppError automationStartError "Unable to be instantiated as a
// component" when the arguments hold the embedding flag ("-Embedding" or "/Embedding", any
// letter case). Returns false after showing "系统已经在运行了" when another copy runs in the
// program folder (the database is not opened). Then makes Tarnix reachable: when its classes
// are unregistered or name a library file that is gone, the libTarnix.so beside the program (or
// in ../lib) registers itself; a class that still cannot be created throws AppError 429 naming
// the library and the store. Otherwise opens cnNews and returns true; a failure to open throws
// and leaves cnNews null. The program folder stays locked for the run.
bool Main(const QStringList& arguments);

// The unload steps, each with its errors ignored: the recycle-bin purge, closing cnNews and
// releasing it.
void UnloadNewsDatabase();
