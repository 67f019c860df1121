// The profile (INI) reader and writer: "[section]" lines followed by "key=value" lines, section
// and key names matched without regard to letter case, the first match winning, values read with
// surrounding blanks trimmed. Files are UTF-8. A write replaces the file atomically, creating the
// file, the section and the key when they are missing. Each call reads the whole file once.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnix::ini {

// The key's value; nullopt when the file, the section or the key is missing.
std::optional<std::u16string> readValue(const std::string& file, std::u16string_view section, std::u16string_view key);
// Sets the key's value; false when the file cannot be written.
bool writeValue(const std::string& file, std::u16string_view section, std::u16string_view key, std::u16string_view value);

} // namespace tarnix::ini
