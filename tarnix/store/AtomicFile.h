// Whole-file reads and atomic replacement: a new content is written to a temporary file beside
// the target and renamed over it, so a crash leaves either the old or the new file, never half.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnix {

// The file's bytes; nullopt when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);
// Replaces (or creates) the file with bytes; keeps an existing file's permissions. False on failure.
bool writeFileAtomically(const std::string& path, std::string_view bytes);
// Creates the folder and its missing parents with the given mode; true when it exists afterwards.
bool makeFolders(const std::string& folder, unsigned mode);

} // namespace tarnix
