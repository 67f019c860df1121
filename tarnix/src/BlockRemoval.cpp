#include "BlockRemoval.h"

#include "CaseFold.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <set>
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

// The common case of few blocks, none of whose removals forms a new occurrence: every place any
// block occurs in the text is found first (one Horspool pass per distinct block), and the turns
// are then played on those places alone, looking for a new occurrence only in the windows around
// the cuts made so far. When the places overlap, a cut forms an occurrence, or there are too many
// blocks or places for that to pay, the text is left as it was and false returned.
class PlacedRemoval {
public:
    explicit PlacedRemoval(const std::vector<std::u16string>& blocks)
    {
        std::unordered_map<std::u16string_view, std::size_t> index;
        for (const std::u16string& block : blocks)
            if (!block.empty()) {
                const auto [entry, added] = index.try_emplace(block, distinct_.size());
                if (added)
                    distinct_.push_back(block);
                if (distinct_.size() > kMostTexts)
                    return; // run() declines at once
                turns_.push_back(entry->second);
            }
    }

    bool run(std::u16string& text)
    {
        if (distinct_.size() > kMostTexts || !placeAll(text))
            return false;
        std::vector<char> done(distinct_.size(), 0);
        for (const std::size_t turn : turns_) {
            if (formsAtACut(text, distinct_[turn]))
                return false;
            if (!done[turn])
                for (Place& place : places_)
                    place.removed = place.removed || place.text == turn;
            done[turn] = 1;
        }
        text = withoutPlaces(text);
        return true;
    }

private:
    struct Place {
        std::size_t at;
        std::size_t length;
        std::size_t text;
        bool removed = false;
    };

    static constexpr std::size_t kMostTexts = 64;
    static constexpr std::size_t kMostPlaces = 1024;

    // Every occurrence of every distinct block, in text order; false when two of them overlap or
    // there are more than the cut windows can afford to look at (each turn looks at every cut).
    bool placeAll(std::u16string_view text)
    {
        for (std::size_t t = 0; t < distinct_.size(); ++t) {
            const HorspoolSearch search(distinct_[t]);
            for (std::size_t at = search.find(text, 0); at != npos; at = search.find(text, at + 1)) {
                places_.push_back({at, distinct_[t].size(), t});
                if (places_.size() > kMostPlaces || places_.size() * turns_.size() > kMostPlaces * 8)
                    return false;
            }
        }
        std::sort(places_.begin(), places_.end(), [](const Place& a, const Place& b) { return a.at < b.at; });
        for (std::size_t i = 1; i < places_.size(); ++i)
            if (places_[i - 1].at + places_[i - 1].length > places_[i].at)
                return false;
        return true;
    }

    // Whether piece occurs in the living text across the cut where removed place i starts.
    // The window holds up to piece length - 1 living chars on each side, so any occurrence in it
    // runs across the cut.
    bool formsAtACut(std::u16string_view text, std::u16string_view piece) const
    {
        std::u16string window;
        for (std::size_t i = 0; i < places_.size(); ++i) {
            if (!places_[i].removed || (i > 0 && places_[i - 1].removed && places_[i - 1].at + places_[i - 1].length == places_[i].at))
                continue; // the cut of a run of adjacent places is looked at once
            window = livingBefore(text, i, piece.size() - 1);
            const std::size_t leftLength = window.size();
            window += livingAfter(text, i, piece.size() - 1);
            if (leftLength > 0 && window.size() > leftLength && window.find(piece) != npos)
                return true;
        }
        return false;
    }

    std::u16string livingBefore(std::u16string_view text, std::size_t i, std::size_t reach) const
    {
        std::u16string out;
        std::size_t end = places_[i].at;
        for (std::size_t j = i; out.size() < reach && end > 0;) {
            while (j > 0 && !places_[j - 1].removed)
                --j;
            const std::size_t pieceStart = j > 0 ? places_[j - 1].at + places_[j - 1].length : 0;
            const std::size_t from = std::max(pieceStart, end - std::min(end, reach - out.size()));
            out.insert(0, text.substr(from, end - from));
            if (j == 0)
                break;
            end = places_[--j].at;
        }
        return out;
    }

    std::u16string livingAfter(std::u16string_view text, std::size_t i, std::size_t reach) const
    {
        std::u16string out;
        std::size_t from = places_[i].at + places_[i].length;
        for (std::size_t j = i + 1; out.size() < reach && from < text.size();) {
            while (j < places_.size() && !places_[j].removed)
                ++j;
            const std::size_t pieceEnd = j < places_.size() ? places_[j].at : text.size();
            out.append(text.substr(from, std::min(pieceEnd - from, reach - out.size())));
            if (j == places_.size())
                break;
            from = places_[j].at + places_[j].length;
            ++j;
        }
        return out;
    }

    std::u16string withoutPlaces(std::u16string_view text) const
    {
        std::u16string out;
        out.reserve(text.size());
        std::size_t from = 0;
        for (const Place& place : places_) {
            out.append(text.substr(from, place.at - from));
            from = place.at + place.length;
        }
        out.append(text.substr(from));
        return out;
    }

    std::vector<std::u16string_view> distinct_;
    std::vector<std::size_t> turns_; // distinct index of each non-empty block, in turn order
    std::vector<Place> places_;
};

} // namespace

void removeEachInTurn(std::u16string& text, const std::vector<std::u16string>& blocks)
{
    if (PlacedRemoval(blocks).run(text))
        return;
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

namespace {

// The text as its first state with removals: chars linked to their living neighbours, and every
// living place where the begin marker starts (folded comparison) filed under the exact text of
// its first keyLength living chars. Removing a run relinks its neighbours and files the places
// just before the cut again, since only their begin marker or key can run across it.
class LinkedText {
public:
    LinkedText(std::u16string_view text, std::u16string_view beginMarker, std::size_t keyLength)
        : text_(text), begin_(foldCase(beginMarker)), keyLength_(keyLength), next_(text.size()),
          prev_(text.size()), filed_(text.size(), 0), keyOf_(text.size(), 0)
    {
        for (std::size_t i = 0; i < text.size(); ++i) {
            next_[i] = static_cast<std::int64_t>(i) + 1;
            prev_[i] = static_cast<std::int64_t>(i) - 1;
        }
        const std::u16string folded = foldCase(text);
        for (std::size_t at = folded.find(begin_); at != npos; at = folded.find(begin_, at + 1))
            file(static_cast<std::int64_t>(at));
    }

    // Every occurrence of block in the living text, left to right without overlap, removed.
    void removeAll(std::u16string_view block)
    {
        const auto places = filed(keyOf(block.substr(0, keyLength_)));
        std::vector<std::pair<std::int64_t, std::int64_t>> runs;
        std::int64_t barrier = -1;
        for (const std::int64_t place : places)
            if (place > barrier)
                if (const std::int64_t last = lastOfMatch(place, block); last >= 0) {
                    runs.emplace_back(place, last);
                    barrier = last;
                }
        std::vector<std::int64_t> lefts;
        for (const auto& [first, last] : runs)
            lefts.push_back(cut(first, last));
        const std::size_t reach = std::max(keyLength_, begin_.size()); // chars a filed place looks at
        for (std::int64_t left : lefts)
            for (std::size_t step = 1; left >= 0 && step < reach; ++step, left = prev_[at(left)]) {
                unfile(left);
                file(left);
            }
    }

    std::u16string living() const
    {
        std::u16string out;
        out.reserve(text_.size());
        for (std::int64_t i = head_; i < static_cast<std::int64_t>(text_.size()); i = next_[at(i)])
            out += text_[at(i)];
        return out;
    }

private:
    static std::size_t at(std::int64_t i) { return static_cast<std::size_t>(i); }

    static std::uint64_t keyOf(std::u16string_view key)
    {
        std::uint64_t hash = 1469598103934665603ull;
        for (const char16_t c : key)
            hash = (hash ^ c) * 1099511628211ull;
        return hash;
    }

    std::int64_t end() const { return static_cast<std::int64_t>(text_.size()); }

    // The key of the living text at place, or nullopt when the begin marker does not start there
    // or fewer than keyLength chars follow.
    std::optional<std::uint64_t> keyAt(std::int64_t place) const
    {
        std::int64_t i = place;
        for (std::size_t k = 0; k < begin_.size(); ++k, i = next_[at(i)])
            if (i >= end() || foldCase(text_[at(i)]) != begin_[k])
                return std::nullopt;
        std::u16string key;
        i = place;
        for (std::size_t k = 0; k < keyLength_; ++k, i = next_[at(i)]) {
            if (i >= end())
                return std::nullopt;
            key += text_[at(i)];
        }
        return keyOf(key);
    }

    void file(std::int64_t place)
    {
        if (const auto key = keyAt(place)) {
            places_[*key].insert(place);
            filed_[at(place)] = 1;
            keyOf_[at(place)] = *key;
        }
    }

    void unfile(std::int64_t place)
    {
        if (filed_[at(place)]) {
            places_[keyOf_[at(place)]].erase(place);
            filed_[at(place)] = 0;
        }
    }

    std::vector<std::int64_t> filed(std::uint64_t key) const
    {
        const auto found = places_.find(key);
        if (found == places_.end())
            return {};
        return std::vector<std::int64_t>(found->second.begin(), found->second.end());
    }

    // The place of the last char of block matched at place in the living text, or -1.
    std::int64_t lastOfMatch(std::int64_t place, std::u16string_view block) const
    {
        std::int64_t last = -1;
        std::int64_t i = place;
        for (const char16_t c : block) {
            if (i >= end() || text_[at(i)] != c)
                return -1;
            last = i;
            i = next_[at(i)];
        }
        return last;
    }

    // Removes the living run first..last; returns the living char before it (-1 at the start).
    std::int64_t cut(std::int64_t first, std::int64_t last)
    {
        const std::int64_t left = prev_[at(first)];
        const std::int64_t right = next_[at(last)];
        for (std::int64_t i = first;; i = next_[at(i)]) {
            unfile(i);
            if (i == last)
                break;
        }
        if (left >= 0)
            next_[at(left)] = right;
        else
            head_ = right;
        if (right < end())
            prev_[at(right)] = left;
        return left;
    }

    std::u16string_view text_;
    std::u16string begin_;
    std::size_t keyLength_;
    std::vector<std::int64_t> next_, prev_;
    std::vector<char> filed_;
    std::vector<std::uint64_t> keyOf_;
    std::unordered_map<std::uint64_t, std::set<std::int64_t>> places_;
    std::int64_t head_ = 0;
};

} // namespace

void removeMarkedBlocksInTurn(std::u16string& text, const std::vector<std::u16string>& blocks,
    std::u16string_view beginMarker)
{
    auto startsMarked = [&](const std::u16string& block) {
        return block.size() >= beginMarker.size()
            && equalsIgnoringCase(std::u16string_view(block).substr(0, beginMarker.size()), beginMarker);
    };
    std::size_t keyLength = 16;
    bool marked = !beginMarker.empty();
    bool anything = false;
    for (const std::u16string& block : blocks)
        if (!block.empty()) {
            keyLength = std::min(keyLength, block.size());
            marked = marked && startsMarked(block);
            anything = true;
        }
    if (!anything)
        return;
    if (!marked) {
        removeEachInTurn(text, blocks);
        return;
    }
    if (PlacedRemoval(blocks).run(text))
        return;
    LinkedText living(text, beginMarker, keyLength);
    for (const std::u16string& block : blocks)
        if (!block.empty())
            living.removeAll(block);
    text = living.living();
}

} // namespace tarnix
