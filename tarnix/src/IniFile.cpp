#include "IniFile.h"

#include "AtomicFile.h"
#include "CaseFold.h"
#include "tarnix/Utf.h"

#include <vector>

namespace tarnix::ini {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The file split into lines without their terminators; remembers the byte-order mark and line
// ending so that a rewrite keeps them.
struct Lines {
    bool byteOrderMark = false;
    std::string newline = "\n";
    std::vector<std::string_view> lines;
};

Lines splitLines(std::string_view text)
{
    Lines result;
    if (text.starts_with(kByteOrderMark)) {
        result.byteOrderMark = true;
        text.remove_prefix(kByteOrderMark.size());
    }
    if (text.find("\r\n") != std::string_view::npos)
        result.newline = "\r\n";
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        result.lines.push_back(line);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return result;
}

// The name of a "[name]" line; nullopt for any other line.
std::optional<std::string_view> sectionName(std::string_view line)
{
    line = trimmed(line);
    if (!line.starts_with('['))
        return std::nullopt;
    const std::size_t close = line.find(']');
    return trimmed(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

// The key of a "key=value" line; nullopt when the line has no "=".
std::optional<std::string_view> keyName(std::string_view line)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return trimmed(line.substr(0, equals));
}

bool sameName(std::string_view stored, std::u16string_view wanted)
{
    return equalsIgnoringCase(utf8ToUtf16(stored), wanted);
}

// Index of the first "[section]" line, or the line count when the section is missing.
std::size_t findSection(const Lines& file, std::u16string_view section)
{
    for (std::size_t i = 0; i < file.lines.size(); ++i)
        if (const auto name = sectionName(file.lines[i]); name && sameName(*name, section))
            return i;
    return file.lines.size();
}

// Index of the key's line in the section starting at header, or of the section's end line.
std::size_t findKey(const Lines& file, std::size_t header, std::u16string_view key, bool& found)
{
    std::size_t i = header + 1;
    for (; i < file.lines.size() && !sectionName(file.lines[i]); ++i)
        if (const auto name = keyName(file.lines[i]); name && sameName(*name, key)) {
            found = true;
            return i;
        }
    found = false;
    return i;
}

} // namespace

std::optional<std::u16string> readValue(const std::string& file, std::u16string_view section, std::u16string_view key)
{
    const std::optional<std::string> text = readWholeFile(file);
    if (!text)
        return std::nullopt;
    const Lines lines = splitLines(*text);
    const std::size_t header = findSection(lines, section);
    if (header == lines.lines.size())
        return std::nullopt;
    bool found = false;
    const std::size_t at = findKey(lines, header, key, found);
    if (!found)
        return std::nullopt;
    const std::string_view line = lines.lines[at];
    return utf8ToUtf16(trimmed(line.substr(line.find('=') + 1)));
}

bool writeValue(const std::string& file, std::u16string_view section, std::u16string_view key, std::u16string_view value)
{
    const std::string existing = readWholeFile(file).value_or(std::string());
    Lines lines = splitLines(existing);
    const std::string entry = utf16ToUtf8(key) + "=" + utf16ToUtf8(value);
    std::string header(1, '[');
    header.append(utf16ToUtf8(section)).append("]");
    std::size_t at = findSection(lines, section);
    if (at == lines.lines.size()) {
        lines.lines.push_back(header);
        lines.lines.push_back(entry);
    } else {
        bool found = false;
        at = findKey(lines, at, key, found);
        if (found) {
            lines.lines[at] = entry;
        } else {
            while (at > 0 && trimmed(lines.lines[at - 1]).empty() && !sectionName(lines.lines[at - 1]))
                --at; // a new key goes after the section's last line, before its blank lines
            lines.lines.insert(lines.lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
        }
    }
    std::string text = lines.byteOrderMark ? std::string(kByteOrderMark) : std::string();
    for (std::string_view line : lines.lines)
        text.append(line).append(lines.newline);
    return writeFileAtomically(file, text);
}

} // namespace tarnix::ini
