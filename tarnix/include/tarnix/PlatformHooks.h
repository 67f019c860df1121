// The window-system services Tarnix cannot reach on its own: the state of a key and raising a
// window. The program installs them (the GUI installs Qt-based ones); without a hook no key is
// down and raising a window returns 0.
#pragma once

#include "tarnix/Component.h"

#include <cstdint>

namespace tarnix {

struct PlatformHooks {
    // The 16-bit asynchronous state of a virtual key: the top bit set while the key is down.
    std::int16_t (*asyncKeyState)(std::int32_t virtualKey) = nullptr;
    // Raises the window with this native handle; non-zero on success.
    std::int32_t (*bringWindowToTop)(std::intptr_t hwnd) = nullptr;
};

// Exported by the library (C linkage) under this name; hooks are copied, null resets them.
using TarnixSetPlatformHooksFn = void (*)(const PlatformHooks* hooks);
inline constexpr const char* kSetPlatformHooksName = "TarnixSetPlatformHooks";

} // namespace tarnix
