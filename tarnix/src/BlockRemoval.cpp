#include "BlockRemoval.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

namespace tarnix {

namespace {

constexpr std::size_t npos = std::u16string_view::npos;

// Boyer-Moore-Horspool over UTF-16. The shift table is keyed on the low byte of a code unit;
// units sharing a low byte keep the smaller shift, which only shortens a step, never skips a match.
class HorspoolSearch {
public:
    explicit HorspoolSearch(std::u16string_view pattern) : pattern_(pattern)
    {
        shift_.fill(pattern.size());
        for (std::size_t k = 0; k + 1 < pattern.size(); ++k)
            shift_[pattern[k] & 0xFF] = pattern.size() - 1 - k;
    }

    // Start of the first occurrence at or after from; npos when there is none.
    std::size_t find(std::u16string_view text, std::size_t from) const
    {
        const std::size_t lastIndex = pattern_.size() - 1;
        for (std::size_t at = from; at + lastIndex < text.size(); at += shift_[text[at + lastIndex] & 0xFF])
            if (text[at + lastIndex] == pattern_[lastIndex]
                && std::equal(pattern_.begin(), pattern_.end() - 1, text.begin() + static_cast<std::ptrdiff_t>(at)))
                return at;
        return npos;
    }

private:
    std::u16string_view pattern_;
    std::array<std::size_t, 256> shift_;
};

// One replace-all of a non-empty block, left to right. Returns the places in the shortened text
// where a cut joined two pieces (one place for a run of adjacent occurrences). Every occurrence
// is found before the text changes, so a failure leaves the text as it was.
std::vector<std::size_t> removeOccurrences(std::u16string& text, std::u16string_view block)
{
    const HorspoolSearch search(block);
    std::vector<std::size_t> found;
    for (std::size_t at = search.find(text, 0); at != npos; at = search.find(text, at + block.size()))
        found.push_back(at);
    std::vector<std::size_t> cuts;
    cuts.reserve(found.size());
    std::size_t write = 0;
    std::size_t read = 0;
    for (const std::size_t at : found) {
        std::copy(text.begin() + static_cast<std::ptrdiff_t>(read), text.begin() + static_cast<std::ptrdiff_t>(at),
            text.begin() + static_cast<std::ptrdiff_t>(write));
        write += at - read;
        read = at + block.size();
        if (cuts.empty() || cuts.back() != write)
            cuts.push_back(write);
    }
    if (!found.empty()) {
        std::copy(text.begin() + static_cast<std::ptrdiff_t>(read), text.end(), text.begin() + static_cast<std::ptrdiff_t>(write));
        text.resize(write + text.size() - read);
    }
    return cuts;
}

// Whether piece occurs in text across one of the cuts (starting before it and ending after it).
bool formedAtCut(std::u16string_view text, const std::vector<std::size_t>& cuts, std::u16string_view piece)
{
    for (const std::size_t cut : cuts) {
        const std::size_t from = cut >= piece.size() ? cut - piece.size() + 1 : 0;
        const std::size_t to = std::min(text.size(), cut + piece.size() - 1);
        if (from < to && text.substr(from, to - from).find(piece) != npos)
            return true;
    }
    return false;
}

} // namespace

void removeEachInTurn(std::u16string& text, const std::vector<std::u16string>& blocks)
{
    // A block text's last turn: knowing it absent from the text matters only until then.
    std::unordered_map<std::u16string_view, std::size_t> lastTurn;
    for (std::size_t turn = 0; turn < blocks.size(); ++turn)
        lastTurn[blocks[turn]] = turn;
    // Texts known not to occur in the text, with their last turn. After a pass, an occurrence
    // lying within one uncut piece would have been there before (or, for the block itself, would
    // have been found by the pass), so only the places of the cuts need a look.
    std::unordered_map<std::u16string_view, std::size_t> absent;
    std::size_t absentLength = 0;
    for (std::size_t turn = 0; turn < blocks.size(); ++turn) {
        const std::u16string_view block = blocks[turn];
        if (block.empty() || absent.contains(block))
            continue;
        const std::vector<std::size_t> cuts = removeOccurrences(text, block);
        if (!cuts.empty() && absentLength * 2 * cuts.size() > text.size())
            absent.clear(); // looking at every cut would cost more than the passes it saves
        std::erase_if(absent, [&](const auto& entry) {
            return entry.second <= turn || formedAtCut(text, cuts, entry.first);
        });
        if (lastTurn[block] > turn && !formedAtCut(text, cuts, block))
            absent.emplace(block, lastTurn[block]);
        absentLength = 0;
        for (const auto& entry : absent)
            absentLength += entry.first.size();
    }
}

} // namespace tarnix
