// Trimming blanks (spaces only, not tabs) from both ends of a text, as the members' rules say.
#pragma once

#include <string>
#include <string_view>

namespace tarnix {

inline std::u16string trimBlanks(std::u16string_view text)
{
    const std::size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos)
        return {};
    return std::u16string(text.substr(first, text.find_last_not_of(u' ') - first + 1));
}

} // namespace tarnix
