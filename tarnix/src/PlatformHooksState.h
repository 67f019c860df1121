// The platform hooks currently installed in the library (all null until the program sets them).
#pragma once

#include "tarnix/PlatformHooks.h"

namespace tarnix {

const PlatformHooks& platformHooks();

} // namespace tarnix
