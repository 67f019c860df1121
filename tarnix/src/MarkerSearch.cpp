/*
 * Finds case-insensitive marker-delimited blocks by searching a case-folded copy of the text and
 * cutting the blocks from the original text at the folded copy's indices. cutToMiddles then strips
 * the markers from the blocks markedBlocks returned.
 */
#include "MarkerSearch.h"

#include "CaseFold.h"


namespace tarnix {

std::vector<std::u16string> markedBlocks(std::u16string_view text, std::u16string_view beginMarker,
    std::u16string_view endMarker, std::size_t& position)
{
    const std::u16string folded = foldCase(text);
    const std::u16string begin = foldCase(beginMarker);
    const std::u16string end = foldCase(endMarker);
    const std::u16string_view haystack(folded);
    std::vector<std::u16string> blocks;
    position = 0;
    while (position < text.size()) {
        const std::size_t start = haystack.find(begin, position);
        if (start == std::u16string_view::npos)
            break;
        position = start;
        // A begin marker at the very end leaves position at its start for the caller to report.
        if (text.size() - start == begin.size())
            break; // nothing follows the begin marker
        const std::size_t close = haystack.find(end, start + begin.size());
        if (close == std::u16string_view::npos)
            break;
        const std::size_t blockEnd = close + end.size();
        // Only when both markers are empty: blockEnd equals start and position would never move.
        if (blockEnd == start)
            break; // two empty markers would find empty blocks forever
        blocks.emplace_back(text.substr(start, blockEnd - start));
        position = blockEnd;
    }
    // Callers get at least one element; an empty string stands for no match.
    if (blocks.empty())
        blocks.emplace_back();
    return blocks;
}

// A block no longer than both markers together stays whole, e.g. 5 characters with markers of 2
// and 3.
void cutToMiddles(std::vector<std::u16string>& blocks, std::size_t beginLength, std::size_t endLength)
{
    for (std::u16string& block : blocks)
        if (block.size() > beginLength + endLength)
            block = block.substr(beginLength, block.size() - beginLength - endLength);
}

} // namespace tarnix
