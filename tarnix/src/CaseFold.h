// Letter case folding as the platform locale does it, for case-insensitive marker searches and
// INI names: each UTF-16 code unit maps to one key (Latin, Greek, Cyrillic, full-width letters
// and the rest of the locale's case pairs), so folded texts keep every position. The 64K-entry
// table is built once, on first use; after that a fold costs one lookup per code unit.
#pragma once

#include <string>
#include <string_view>

namespace tarnix {

char16_t foldCase(char16_t c);
std::u16string foldCase(std::u16string_view text);
bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b);

} // namespace tarnix
