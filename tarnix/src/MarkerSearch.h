// Marker searches over UTF-16 text: the blocks that run from a begin marker to the next end
// marker, markers found without regard to letter case, blocks kept in the text's own case.
// The text is folded once and then scanned forward from a moving start, so a search costs time
// linear in the text (plus the blocks it returns), however many blocks there are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnix {

// Every block from a begin marker through the next end marker that starts after the whole begin
// marker; one empty block when there is none. position follows the start of the text still to be
// searched, so a failure can report it.
std::vector<std::u16string> markedBlocks(std::u16string_view text, std::u16string_view beginMarker,
    std::u16string_view endMarker, std::size_t& position);
// Each block longer than both markers together cut to what lies between them.
void cutToMiddles(std::vector<std::u16string>& blocks, std::size_t beginLength, std::size_t endLength);

} // namespace tarnix
