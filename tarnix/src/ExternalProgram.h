// Running the desktop's helper programs (found on PATH): one whose output we need, waited for;
// one that opens a file, started in the background and never waited for.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarnix {

// The program's standard output once it has exited with status 0; nullopt when it cannot run or fails.
std::optional<std::string> outputOf(const std::vector<std::string>& argv);
// Starts the program detached from the caller (its output discarded); false when it cannot start.
bool startDetached(const std::vector<std::string>& argv);

} // namespace tarnix
