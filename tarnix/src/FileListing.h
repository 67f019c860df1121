// Wildcard file listing: a pattern is a folder and a file name that may hold "*" (any run of
// characters) and "?" (one character); a name pattern ending in ".*" also matches names without
// an extension, so "*.*" matches every file. Listing costs one pass over the folder; a name
// without wildcards is looked up directly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnix {

enum class Entries {
    NormalFiles, // regular files whose name does not start with "."
    Anything,    // files, folders and hidden entries alike
};

// Bare names (no folder) of the matching entries, in name order.
std::vector<std::string> listFiles(const std::string& pattern, Entries entries);
// The path of the first matching entry (folder + name), "" when none.
std::string firstMatch(const std::string& pattern, Entries entries);
bool matchesWildcards(std::u16string_view name, std::u16string_view pattern);

} // namespace tarnix
