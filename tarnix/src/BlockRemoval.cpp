#include "BlockRemoval.h"

#include "CaseFold.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <functional>
#include <limits>
#include <map>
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

// Hashes of texts as polynomials modulo 2^61 - 1; a hash only narrows the candidates, each of
// which is compared in full, so a collision costs time, never a wrong result.
constexpr std::uint64_t kModulus = (std::uint64_t(1) << 61) - 1;
constexpr std::uint64_t kBase = 1000003;

std::uint64_t mulMod(std::uint64_t a, std::uint64_t b)
{
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    const std::uint64_t sum = static_cast<std::uint64_t>(product & kModulus) + static_cast<std::uint64_t>(product >> 61);
    return sum >= kModulus ? sum - kModulus : sum;
}

std::uint64_t addMod(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t sum = a + b;
    return sum >= kModulus ? sum - kModulus : sum;
}

// A hash with the length of the text it covers, so two can be joined.
struct Hashed {
    std::uint64_t hash = 0;
    std::size_t length = 0;
};

// The text as it is with removals made, its marked places and their natural blocks. A marked
// place is a living char where the begin marker starts (folded comparison); its natural block runs
// from there through the first end marker that starts after the whole begin marker. A block that
// starts with the begin marker and ends with the first such end marker occurs at a place exactly
// when it equals that place's natural block, so an index of the living places by the hash of their
// natural blocks gives each removal pass its occurrences. A cut changes the natural blocks only of
// the places just before it whose block reached into it (their ends grow with their starts), and
// the begin markers that can run across it; those are filed again.
class LivingText {
public:
    LivingText(std::u16string_view text, std::u16string_view beginMarker, std::u16string_view endMarker)
        : text_(text), folded_(foldCase(text)), begin_(foldCase(beginMarker)), end_(foldCase(endMarker)),
          next_(text.size()), prev_(text.size()), prefix_(text.size() + 1, 0), power_(text.size() + 1, 1)
    {
        for (std::size_t i = 0; i < text.size(); ++i) {
            next_[i] = static_cast<std::int32_t>(i) + 1;
            prev_[i] = static_cast<std::int32_t>(i) - 1;
            prefix_[i + 1] = addMod(mulMod(prefix_[i], kBase), text[i]);
            power_[i + 1] = mulMod(power_[i], kBase);
        }
        fileAllPlaces();
    }

    // Every occurrence of block in the living text, left to right without overlap, removed.
    void removeAll(std::u16string_view block)
    {
        const std::uint64_t hash = hashOf(block).hash;
        const auto found = byHash_.find(hash);
        if (found == byHash_.end())
            return;
        // Entries are added on filing and dropped only here: keep those still filed under hash.
        std::vector<std::int64_t>& candidates = found->second;
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        std::erase_if(candidates, [&](std::int64_t place) {
            const auto info = places_.find(place);
            return info == places_.end() || info->second.last < 0 || info->second.block.hash != hash;
        });
        const std::vector<std::int64_t> living = candidates;
        std::vector<std::pair<std::int64_t, std::int64_t>> runs;
        std::int64_t barrier = -1;
        for (const std::int64_t place : living)
            if (place > barrier)
                if (const std::int64_t last = lastOfMatch(place, block); last >= 0) {
                    runs.emplace_back(place, last);
                    barrier = last;
                }
        for (const auto& [first, last] : runs)
            cut(first, last);
    }

    std::u16string living() const
    {
        std::u16string out;
        out.reserve(text_.size());
        for (std::int64_t i = head_; i < end(); i = next_[at(i)])
            out += text_[at(i)];
        return out;
    }

private:
    // A marked place's natural block: the index of its last char (-1: no end marker follows) and
    // its hash.
    struct Place {
        std::int64_t last = -1;
        Hashed block;
    };

    static std::size_t at(std::int64_t i) { return static_cast<std::size_t>(i); }
    std::int64_t end() const { return static_cast<std::int64_t>(text_.size()); }

    static Hashed joined(Hashed left, Hashed right, const std::vector<std::uint64_t>& power)
    {
        return {addMod(mulMod(left.hash, power[right.length]), right.hash), left.length + right.length};
    }

    Hashed hashOf(std::u16string_view piece) const
    {
        Hashed h;
        for (const char16_t c : piece)
            h = {addMod(mulMod(h.hash, kBase), c), h.length + 1};
        return h;
    }

    // The hash of the original chars from..to, both included.
    Hashed rangeHash(std::int64_t from, std::int64_t to) const
    {
        const std::size_t length = at(to - from + 1);
        const std::uint64_t h = (prefix_[at(to + 1)] + kModulus - mulMod(prefix_[at(from)], power_[length])) % kModulus;
        return {h, length};
    }

    // The hash of the living chars from..to, both included: one piece per stretch between cuts.
    Hashed livingHash(std::int64_t from, std::int64_t to) const
    {
        Hashed h;
        for (std::int64_t start = from;;) {
            const auto cutAfter = cutAfter_.lower_bound(start);
            const std::int64_t stop = cutAfter == cutAfter_.end() ? to : std::min(*cutAfter, to);
            h = joined(h, rangeHash(start, stop), power_);
            if (stop == to)
                return h;
            start = next_[at(stop)];
        }
    }

    // The living char count steps after i, or end().
    std::int64_t advance(std::int64_t i, std::size_t steps) const
    {
        for (; steps > 0 && i < end(); --steps)
            i = next_[at(i)];
        return i;
    }

    // Whether marker (folded) starts at living char i.
    bool markerAt(std::int64_t i, const std::u16string& marker) const
    {
        for (const char16_t c : marker) {
            if (i >= end() || folded_[at(i)] != c)
                return false;
            i = next_[at(i)];
        }
        return true;
    }

    // The last char of the first end marker starting at or after living char from and before
    // stop (-1 when there is none there); an empty end marker ends at the char before from.
    std::int64_t endMarkerFrom(std::int64_t from, std::int64_t stop) const
    {
        if (end_.empty())
            return from < end() ? prev_[at(from)] : tail_;
        for (std::int64_t s = from; s < stop && s < end(); s = next_[at(s)])
            if (markerAt(s, end_))
                return advance(s, end_.size() - 1);
        return -1;
    }

    void fileAllPlaces()
    {
        std::vector<std::int64_t> endStarts;
        if (!end_.empty())
            for (std::size_t e = folded_.find(end_); e != npos; e = folded_.find(end_, e + 1))
                endStarts.push_back(static_cast<std::int64_t>(e));
        if (begin_.empty())
            return;
        auto nextEnd = endStarts.begin();
        for (std::size_t b = folded_.find(begin_); b != npos; b = folded_.find(begin_, b + 1)) {
            const std::int64_t from = static_cast<std::int64_t>(b + begin_.size());
            std::int64_t last = -1;
            if (end_.empty()) {
                last = from - 1;
            } else {
                nextEnd = std::lower_bound(nextEnd, endStarts.end(), from);
                if (nextEnd != endStarts.end())
                    last = *nextEnd + static_cast<std::int64_t>(end_.size()) - 1;
            }
            const std::int64_t place = static_cast<std::int64_t>(b);
            file(place, {last, last >= 0 ? rangeHash(place, last) : Hashed{}});
        }
    }

    void file(std::int64_t place, const Place& info)
    {
        places_[place] = info;
        if (info.last >= 0)
            byHash_[info.block.hash].push_back(place);
    }

    // The place's entry under its hash goes stale; removeAll drops it when it looks there.
    void unfile(std::int64_t place) { places_.erase(place); }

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

    // Removes the living run first..last, then files again what the cut can have changed.
    void cut(std::int64_t first, std::int64_t last)
    {
        const std::int64_t left = prev_[at(first)];
        const std::int64_t right = next_[at(last)];
        // The living chars of the run are those of first..last; the others went before.
        places_.erase(places_.lower_bound(first), places_.upper_bound(last));
        cutAfter_.erase(cutAfter_.lower_bound(first), cutAfter_.upper_bound(last));
        if (left >= 0)
            next_[at(left)] = static_cast<std::int32_t>(right);
        else
            head_ = right;
        if (right < end())
            prev_[at(right)] = static_cast<std::int32_t>(left);
        else
            tail_ = left;
        if (left >= 0 && right < end())
            cutAfter_.insert(left);
        refileBefore(first, left);
    }

    // Files again, from right to left, the chars before a cut at first whose begin marker can run
    // across it and the places whose natural block reached into it.
    void refileBefore(std::int64_t first, std::int64_t left)
    {
        std::set<std::int64_t, std::greater<>> again;
        for (std::size_t step = 1; left >= 0 && step < std::max<std::size_t>(begin_.size(), 1); ++step, left = prev_[at(left)])
            again.insert(left);
        for (auto it = places_.lower_bound(first); it != places_.begin();) {
            --it;
            if (it->second.last >= 0 && it->second.last < first)
                break;
            again.insert(it->first);
        }
        std::optional<std::pair<std::int64_t, Place>> later; // the place filed just before, to the right
        for (const std::int64_t i : again) {
            unfile(i);
            if (!markerAt(i, begin_))
                continue;
            const std::int64_t from = advance(i, begin_.size());
            const Place info = later ? placeBefore(i, from, *later) : placeAt(i, from);
            file(i, info);
            later = std::make_pair(i, info);
        }
    }

    Place placeAt(std::int64_t place, std::int64_t from) const
    {
        const std::int64_t last = endMarkerFrom(from, end());
        return {last, last >= 0 ? livingHash(place, last) : Hashed{}};
    }

    // The natural block of place, knowing that of the next place to its right: unless an end
    // marker starts before where that place's search began, both end at the same char.
    Place placeBefore(std::int64_t place, std::int64_t from, const std::pair<std::int64_t, Place>& later) const
    {
        const std::int64_t laterFrom = advance(later.first, begin_.size());
        if (end_.empty() || endMarkerFrom(from, laterFrom) >= 0)
            return placeAt(place, from);
        if (later.second.last < 0)
            return {};
        return {later.second.last, joined(livingHash(place, prev_[at(later.first)]), later.second.block, power_)};
    }

    std::u16string_view text_;
    std::u16string folded_;
    std::u16string begin_;
    std::u16string end_;
    std::vector<std::int32_t> next_, prev_; // texts handled are far below 2^31 chars
    std::vector<std::uint64_t> prefix_, power_;
    std::set<std::int64_t> cutAfter_; // living chars followed by a cut
    std::map<std::int64_t, Place> places_;
    std::unordered_map<std::uint64_t, std::vector<std::int64_t>> byHash_; // may hold stale places
    std::int64_t head_ = 0;
    std::int64_t tail_ = static_cast<std::int64_t>(text_.size()) - 1; // the last living char
};

// Whether block is the natural block of its own start: it starts with the begin marker and its
// first end marker after the whole begin marker (folded comparison) ends it.
bool isNaturalBlock(std::u16string_view block, std::u16string_view beginMarker, std::u16string_view endMarker)
{
    if (block.size() < beginMarker.size() || !equalsIgnoringCase(block.substr(0, beginMarker.size()), beginMarker))
        return false;
    if (endMarker.empty())
        return block.size() == beginMarker.size();
    const std::u16string folded = foldCase(block);
    const std::size_t endAt = folded.find(foldCase(endMarker), beginMarker.size());
    return endAt != npos && endAt + endMarker.size() == block.size();
}

} // namespace

void removeMarkedBlocksInTurn(std::u16string& text, const std::vector<std::u16string>& blocks,
    std::u16string_view beginMarker, std::u16string_view endMarker)
{
    bool natural = !beginMarker.empty();
    bool anything = false;
    for (const std::u16string& block : blocks)
        if (!block.empty()) {
            natural = natural && isNaturalBlock(block, beginMarker, endMarker);
            anything = true;
        }
    if (!anything)
        return;
    if (!natural || text.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        removeEachInTurn(text, blocks);
        return;
    }
    if (PlacedRemoval(blocks).run(text))
        return;
    LivingText living(text, beginMarker, endMarker);
    for (const std::u16string& block : blocks)
        if (!block.empty())
            living.removeAll(block);
    text = living.living();
}

} // namespace tarnix
