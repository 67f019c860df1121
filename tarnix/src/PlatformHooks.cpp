// The hooks the program installs for key state and window raising (see tarnix/PlatformHooks.h).
// Installed once on the program's UI thread, read by the members that need them.
#include "PlatformHooksState.h"

namespace tarnix {

namespace {
PlatformHooks installed;
}

const PlatformHooks& platformHooks() { return installed; }

} // namespace tarnix

extern "C" TARNIX_EXPORT void TarnixSetPlatformHooks(const tarnix::PlatformHooks* hooks)
{
    tarnix::installed = hooks ? *hooks : tarnix::PlatformHooks {};
}
