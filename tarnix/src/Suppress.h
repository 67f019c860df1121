// The suppressed-error style of most Tarnix members: a step that fails is skipped and the member
// goes on with what it has.
#pragma once

namespace tarnix {

// Runs one step; any failure is swallowed. True when the step completed.
template <class Step>
bool quietly(Step&& step) noexcept
{
    try {
        step();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace tarnix
