// The caller's private temporary folder: "tarnix-<uid>" inside the system temporary folder
// ($TMPDIR, else /tmp), created with mode 0700 and owned by the caller alone. Should that name be
// taken by something the caller does not own, a fresh private folder is made for the process.
// When no folder can be made in $TMPDIR (it is missing, say), the same is done in /tmp.
#pragma once

#include <string>

namespace tarnix {

// The folder's path, ending with "/"; "" when no private folder can be made.
std::string privateTempFolder();

} // namespace tarnix
