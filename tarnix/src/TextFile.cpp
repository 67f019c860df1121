/*
 * Turns a UTF-8 file into one UTF-16 string whose lines all end in CR LF, taking CR and CR LF as
 * line ends and keeping lone LFs as text.
 */
#include "TextFile.h"

#include "AtomicFile.h"
#include "tarnix/Utf.h"

#include <algorithm>

namespace tarnix {

std::u16string textFileLines(const std::string& path)
{
    const std::u16string text = utf8ToUtf16(readWholeFile(path).value_or(std::string()));
    std::u16string lines;
    // Room for the added LFs, guessed at one line per 16 characters.
    lines.reserve(text.size() + text.size() / 16);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find(u'\r', pos), text.size());
        lines.append(text, pos, end - pos).append(u"\r\n");
        // A final line without terminator still gets CR LF; a trailing terminator adds no empty
        // line.
        if (end == text.size())
            break;
        const bool pair = end + 1 < text.size() && text[end + 1] == u'\n';
        pos = end + (pair ? 2 : 1);
    }
    return lines;
}

} // namespace tarnix
