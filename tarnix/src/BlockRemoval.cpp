#include "BlockRemoval.h"

#include "CaseFold.h"

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <limits>
#include <set>
#include <span>
#include <stdexcept>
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

constexpr std::uint64_t mulMod(std::uint64_t a, std::uint64_t b)
{
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    const std::uint64_t sum = static_cast<std::uint64_t>(product & kModulus) + static_cast<std::uint64_t>(product >> 61);
    return sum >= kModulus ? sum - kModulus : sum;
}

constexpr std::uint64_t addMod(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t sum = a + b;
    return sum >= kModulus ? sum - kModulus : sum;
}

constexpr std::uint64_t subMod(std::uint64_t a, std::uint64_t b) { return a >= b ? a - b : a + kModulus - b; }

constexpr std::uint64_t powMod(std::uint64_t base, std::uint64_t exponent)
{
    std::uint64_t result = 1;
    for (; exponent > 0; exponent >>= 1, base = mulMod(base, base))
        if (exponent & 1)
            result = mulMod(result, base);
    return result;
}

constexpr std::uint64_t kInverseBase = powMod(kBase, kModulus - 2);

// A hash with the length of the text it covers, so two can be joined.
struct Hashed {
    std::uint64_t hash = 0;
    std::int64_t length = 0;
};

// A sequence that grows and shrinks at both ends in constant time, indexed from the front.
template <class T>
class TwoEnded {
public:
    std::size_t size() const { return lowCount() + high_.size() - highHead_; }
    const T& at(std::size_t index) const
    {
        return index < lowCount() ? low_[low_.size() - 1 - index] : high_[highHead_ + index - lowCount()];
    }
    const T& front() const { return at(0); }
    void pushFront(const T& item) { low_.push_back(item); }
    void pushBack(const T& item) { high_.push_back(item); }
    void popFront()
    {
        if (lowCount() > 0)
            low_.pop_back();
        else
            ++highHead_;
        tidy();
    }
    void popBack()
    {
        if (high_.size() > highHead_)
            high_.pop_back();
        else
            ++lowHead_;
        tidy();
    }

private:
    std::size_t lowCount() const { return low_.size() - lowHead_; }
    void tidy()
    {
        if (low_.size() == lowHead_) {
            low_.clear();
            lowHead_ = 0;
        }
        if (high_.size() == highHead_) {
            high_.clear();
            highHead_ = 0;
        }
    }

    std::vector<T> low_; // the front part, reversed: low_.back() is the first item
    std::vector<T> high_;
    std::size_t lowHead_ = 0;  // items of low_ before this one are gone
    std::size_t highHead_ = 0; // items of high_ before this one are gone
};

// Where a block can occur: in a group with its tail (the block from its last place on), at its
// rank (the number of places it holds after its start), as a natural block of its length.
struct BlockShape {
    std::uint64_t tail;
    std::size_t rank;
    std::int64_t length;
    auto operator<=>(const BlockShape&) const = default;
};

// The blocks' hashes, each with the places filed under it (a list threaded through one vector;
// a place is filed under a hash only when some block has it) and, for a tail, the shapes of the
// blocks with that tail (a run of the sorted list of shapes). Open addressing over a power-of-two
// table at most three quarters full; the keys are all known before the first filing.
class BlockIndex {
public:
    static constexpr std::int32_t kUnused = -2; // the filing of a record that holds no hash

    struct Record {
        std::uint64_t hash = 0;
        std::int32_t filed = kUnused; // the last filing, or -1
        std::uint32_t shapesFrom = 0;
        std::uint32_t shapeCount = 0;
        std::uint32_t highestRank = 0;
        bool used() const { return filed != kUnused; }
    };

    BlockIndex(const std::vector<std::uint64_t>& blockHashes, std::vector<BlockShape> shapes)
        : shapes_(std::move(shapes))
    {
        std::sort(shapes_.begin(), shapes_.end());
        shapes_.erase(std::unique(shapes_.begin(), shapes_.end()), shapes_.end());
        std::size_t capacity = 16;
        while (capacity * 3 < 4 * (blockHashes.size() + shapes_.size()))
            capacity *= 2;
        records_.resize(capacity);
        for (const std::uint64_t hash : blockHashes)
            add(hash);
        for (std::size_t i = 0; i < shapes_.size(); ++i) {
            Record& record = add(shapes_[i].tail);
            if (record.shapeCount++ == 0)
                record.shapesFrom = static_cast<std::uint32_t>(i);
            record.highestRank = static_cast<std::uint32_t>(shapes_[i].rank);
        }
    }

    Record* find(std::uint64_t hash)
    {
        for (std::size_t i = slotOf(hash);; i = (i + 1) & (records_.size() - 1)) {
            if (!records_[i].used())
                return nullptr;
            if (records_[i].hash == hash)
                return &records_[i];
        }
    }

    // The shapes of the blocks with this tail whose rank is rank or more, in rising rank.
    std::span<const BlockShape> shapesFrom(const Record& tail, std::size_t rank) const
    {
        if (tail.shapeCount == 0 || rank > tail.highestRank)
            return {};
        const auto begin = shapes_.begin() + tail.shapesFrom;
        const auto end = begin + tail.shapeCount;
        return {std::lower_bound(begin, end, BlockShape{tail.hash, rank, 0}), end};
    }

    void file(Record& record, std::int32_t place)
    {
        filings_.emplace_back(place, record.filed);
        record.filed = static_cast<std::int32_t>(filings_.size() - 1);
    }

    // Moves the places filed under record to places, the list emptied.
    void takeFiled(Record& record, std::vector<std::int32_t>& places)
    {
        places.clear();
        for (std::int32_t i = record.filed; i >= 0; i = filings_[static_cast<std::size_t>(i)].second)
            places.push_back(filings_[static_cast<std::size_t>(i)].first);
        record.filed = -1;
    }

private:
    std::size_t slotOf(std::uint64_t hash) const { return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ull) >> 20) & (records_.size() - 1); }

    Record& add(std::uint64_t hash)
    {
        std::size_t i = slotOf(hash);
        while (records_[i].used() && records_[i].hash != hash)
            i = (i + 1) & (records_.size() - 1);
        if (!records_[i].used())
            records_[i] = {hash, -1};
        return records_[i];
    }

    std::vector<BlockShape> shapes_; // sorted
    std::vector<Record> records_;
    std::vector<std::pair<std::int32_t, std::int32_t>> filings_; // (place, the filing before)
};

// The text as it is with removals made, and its marked places. A marked place is a living char
// where the begin marker starts (folded comparison); its natural block runs from there through
// the first end marker that starts after the whole begin marker. A block that starts with the
// begin marker and ends with the first such end marker occurs at a place exactly when it equals
// that place's natural block, so an index of places by the hash of their natural blocks gives each
// removal pass its occurrences.
//
// The places whose natural blocks end at one end marker form a group, ranked from that end (rank
// 0 is the place nearest it); a group's natural blocks are suffixes of one another, and its
// last place's block is the group's tail. A cut always removes a whole natural block, through its
// end marker: the places before it in its group (and those of a group whose end marker the cut
// broke) then all run on to the first end marker after the cut, and the hash of each of their
// blocks changes by one and the same affine map. So a group keeps its members' hashes in a frame
// (actual = stored * mult + add) that such a cut moves in one step, and joining two groups moves
// the members of the smaller one into the other's frame. Only the places that some block can
// equal are filed by hash: a place can match a block only when its rank is the number of places
// the block holds after its start, its group's tail is the block's own last part and its block
// is as long, all known from the blocks before the first pass (BlockIndex); a join files the
// places at such ranks among those it moved. The few places within the markers' reach of a cut
// (whose begin marker or end-marker search runs across it) are worked out afresh.
class LivingText {
public:
    LivingText(std::u16string_view text, std::u16string_view beginMarker, std::u16string_view endMarker,
        const std::vector<std::u16string>& blocks)
        : text_(text), folded_(foldCase(text)), begin_(foldCase(beginMarker)), end_(foldCase(endMarker)),
          next_(text.size()), prev_(text.size()), prefix_(text.size() + 1, 0), powerLow_(kLowPowers, 1),
          powerHigh_(text.size() / kLowPowers + 2, 1), members_(text.size()), groupAt_(text.size(), -1),
          index_(indexOf(blocks, begin_, end_, blockHashes_))
    {
        for (std::size_t i = 0; i < text.size(); ++i) {
            next_[i] = static_cast<std::int32_t>(i) + 1;
            prev_[i] = static_cast<std::int32_t>(i) - 1;
            prefix_[i + 1] = addMod(mulMod(prefix_[i], kBase), text[i]);
        }
        for (std::size_t i = 1; i < powerLow_.size(); ++i)
            powerLow_[i] = mulMod(powerLow_[i - 1], kBase);
        const std::uint64_t step = mulMod(powerLow_.back(), kBase);
        for (std::size_t i = 1; i < powerHigh_.size(); ++i)
            powerHigh_[i] = mulMod(powerHigh_[i - 1], step);
        fileAllPlaces();
    }

    // Each block in turn (the blocks the index was made of) removed.
    void removeInTurn(const std::vector<std::u16string>& blocks)
    {
        for (std::size_t turn = 0; turn < blocks.size(); ++turn)
            if (!blocks[turn].empty())
                removeAll(blocks[turn], {blockHashes_[turn], static_cast<std::int64_t>(blocks[turn].size())});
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
    // Every occurrence of block (whose hash is hash) in the living text, left to right without
    // overlap, removed.
    void removeAll(std::u16string_view block, Hashed hash)
    {
        BlockIndex::Record* record = index_.find(hash.hash);
        if (!record)
            return;
        // Places are filed on a change and dropped only here: keep those of members whose natural
        // block still has this hash.
        std::vector<std::int32_t>& living = scratch_.living;
        index_.takeFiled(*record, living);
        std::sort(living.begin(), living.end());
        living.erase(std::unique(living.begin(), living.end()), living.end());
        std::erase_if(living, [&](std::int32_t place) { return !naturalHashIs(place, hash.hash); });
        std::vector<std::pair<std::int64_t, std::int64_t>>& runs = scratch_.runs;
        runs.clear();
        std::int64_t barrier = -1;
        for (const std::int32_t place : living) {
            index_.file(*record, place);
            if (place > barrier)
                if (const std::int64_t last = lastOfMatch(place, block); last >= 0) {
                    runs.emplace_back(place, last);
                    barrier = last;
                }
        }
        for (const auto& [first, last] : runs)
            cut(first, last, hash);
    }

    static constexpr std::size_t kLowPowers = 1024;

    // A member's natural block as its group keeps it.
    struct Entry {
        std::int32_t place;
        std::uint64_t stored;
        std::int64_t storedLength;
    };

    struct Group {
        TwoEnded<Entry> members; // by rank
        std::uint64_t mult = 1;  // actual hash = stored * mult + add
        std::uint64_t inverseMult = 1;
        std::uint64_t add = 0;
        std::int64_t lengthShift = 0; // actual length = stored length + lengthShift
        std::int64_t offset = 0;      // a member's rank = its slot + offset
        std::int64_t endLast = -1;    // the last char of the end marker
        BlockIndex::Record* tail = nullptr; // the rank 0 member's natural block, if a block has it
    };

    struct Member {
        std::int32_t group = -1; // -1: no place starts here
        std::int32_t slot = 0;
    };

    // A group whose end marker a cut removed, with the hash of the cut's text through that marker.
    struct Ending {
        std::int32_t group;
        Hashed cutPart;
    };

    // A place within the markers' reach of a cut, with its natural block worked out afresh.
    struct Arrival {
        std::int64_t place;
        Hashed natural;
        std::int64_t endLast;
    };

    // Where the places before a cut now end (-1: nowhere), and the hash of the living chars from
    // the cut through there.
    struct RunOn {
        std::int64_t endLast = -1;
        Hashed rest;
    };

    static std::size_t at(std::int64_t i) { return static_cast<std::size_t>(i); }
    std::int64_t end() const { return static_cast<std::int64_t>(text_.size()); }

    Hashed joined(Hashed left, Hashed right) const
    {
        return {addMod(mulMod(left.hash, power(at(right.length))), right.hash), left.length + right.length};
    }

    static Hashed hashOf(std::u16string_view piece)
    {
        Hashed h;
        for (const char16_t c : piece)
            h = {addMod(mulMod(h.hash, kBase), c), h.length + 1};
        return h;
    }

    // kBase to the power n, from a table of the low powers and one of every kLowPowers-th.
    std::uint64_t power(std::size_t n) const { return mulMod(powerLow_[n % kLowPowers], powerHigh_[n / kLowPowers]); }

    // kBase to the power exponent, which may be negative.
    std::uint64_t powerOf(std::int64_t exponent) const
    {
        return exponent >= 0 ? power(at(exponent)) : powMod(kInverseBase, static_cast<std::uint64_t>(-exponent));
    }

    // The hash of the original chars from..to, both included.
    Hashed rangeHash(std::int64_t from, std::int64_t to) const
    {
        const std::size_t length = at(to - from + 1);
        const std::uint64_t h = subMod(prefix_[at(to + 1)], mulMod(prefix_[at(from)], power(length)));
        return {h, static_cast<std::int64_t>(length)};
    }

    // The hash of the living chars from..to, both included: one piece per stretch between cuts.
    Hashed livingHash(std::int64_t from, std::int64_t to) const
    {
        Hashed h;
        for (std::int64_t start = from;;) {
            const auto cutAfter = cutAfter_.lower_bound(start);
            const std::int64_t stop = cutAfter == cutAfter_.end() ? to : std::min(*cutAfter, to);
            h = joined(h, rangeHash(start, stop));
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

    // The living char up to count steps before living char i (fewer at the start of the text).
    std::int64_t retreat(std::int64_t i, std::size_t steps) const
    {
        for (; steps > 0 && prev_[at(i)] >= 0; --steps)
            i = prev_[at(i)];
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

    // The last char of the natural block of the place at living char place, or -1 when no end
    // marker follows. An empty end marker ends the block with the begin marker.
    std::int64_t naturalEnd(std::int64_t place) const
    {
        const std::int64_t from = advance(place, begin_.size());
        if (end_.empty())
            return from < end() ? prev_[at(from)] : tail_;
        const auto found = endStarts_.lower_bound(static_cast<std::int32_t>(from));
        return found == endStarts_.end() ? -1 : advance(*found, end_.size() - 1);
    }

    // The index of the blocks: each block's hash (also kept in hashes, in turn order) and shape.
    static BlockIndex indexOf(const std::vector<std::u16string>& blocks, const std::u16string& begin, const std::u16string& end,
        std::vector<std::uint64_t>& hashes)
    {
        std::vector<BlockShape> shapes;
        std::u16string folded;
        for (const std::u16string& block : blocks) {
            hashes.push_back(hashOf(block).hash);
            if (block.size() < begin.size() + end.size())
                continue;
            folded.resize(block.size());
            std::transform(block.begin(), block.end(), folded.begin(), [](char16_t c) { return foldCase(c); });
            const std::size_t endAt = block.size() - end.size();
            std::size_t places = 0;
            std::size_t lastPlace = 0;
            for (std::size_t b = folded.find(begin); b != npos && b + begin.size() <= endAt; b = folded.find(begin, b + 1)) {
                ++places;
                lastPlace = b;
            }
            if (places > 0)
                shapes.push_back({lastPlace == 0 ? hashes.back() : hashOf(std::u16string_view(block).substr(lastPlace)).hash, places - 1,
                    static_cast<std::int64_t>(block.size())});
        }
        return BlockIndex(hashes, std::move(shapes));
    }

    void fileAllPlaces()
    {
        std::vector<std::int64_t> endStarts;
        if (!end_.empty())
            for (std::size_t e = folded_.find(end_); e != npos; e = folded_.find(end_, e + 1)) {
                endStarts.push_back(static_cast<std::int64_t>(e));
                endStarts_.insert(endStarts_.end(), static_cast<std::int32_t>(e));
            }
        std::vector<std::int64_t> group; // places sharing the end groupEnd, in text order
        std::int64_t groupEnd = -1;
        const auto fileGroup = [&] {
            if (!group.empty() && groupEnd >= 0) {
                const std::int32_t id = newGroup(groupEnd);
                for (auto place = group.rbegin(); place != group.rend(); ++place)
                    pushBack(id, *place, rangeHash(*place, groupEnd));
                fileFrom(id, 0);
            }
            group.clear();
        };
        std::vector<std::int64_t> places;
        for (std::size_t b = folded_.find(begin_); b != npos; b = folded_.find(begin_, b + 1))
            places.push_back(static_cast<std::int64_t>(b));
        groups_.reserve(places.size());
        auto nextEnd = endStarts.begin();
        for (const std::int64_t b : places) {
            const std::int64_t from = b + static_cast<std::int64_t>(begin_.size());
            std::int64_t last = -1;
            if (end_.empty()) {
                last = from - 1;
            } else {
                nextEnd = std::lower_bound(nextEnd, endStarts.end(), from);
                if (nextEnd != endStarts.end())
                    last = *nextEnd + static_cast<std::int64_t>(end_.size()) - 1;
            }
            if (last != groupEnd)
                fileGroup();
            groupEnd = last;
            group.push_back(b);
        }
        fileGroup();
    }

    std::int32_t newGroup(std::int64_t endLast)
    {
        std::int32_t id;
        if (freeGroups_.empty()) {
            id = static_cast<std::int32_t>(groups_.size());
            groups_.emplace_back();
        } else {
            id = freeGroups_.back();
            freeGroups_.pop_back();
            groups_[at(id)] = Group();
        }
        groups_[at(id)].endLast = endLast;
        groupAt_[at(endLast)] = id;
        return id;
    }

    void dropGroup(std::int32_t id)
    {
        const std::int64_t endLast = groups_[at(id)].endLast;
        if (endLast >= 0 && groupAt_[at(endLast)] == id)
            groupAt_[at(endLast)] = -1;
        groups_[at(id)] = Group();
        freeGroups_.push_back(id);
    }

    static Hashed actualOf(const Group& group, const Entry& entry)
    {
        return {addMod(mulMod(entry.stored, group.mult), group.add), entry.storedLength + group.lengthShift};
    }

    // Adds place with its natural block as the group's new last rank (the place comes before all
    // its members).
    void pushBack(std::int32_t id, std::int64_t place, Hashed natural)
    {
        Group& group = groups_[at(id)];
        const std::int64_t rank = static_cast<std::int64_t>(group.members.size());
        group.members.pushBack(
            {static_cast<std::int32_t>(place), mulMod(subMod(natural.hash, group.add), group.inverseMult), natural.length - group.lengthShift});
        members_[at(place)] = {id, static_cast<std::int32_t>(rank - group.offset)};
    }

    // Adds place with its natural block as the group's rank 0 (the place comes after all its
    // members).
    void pushFront(std::int32_t id, std::int64_t place, Hashed natural)
    {
        Group& group = groups_[at(id)];
        group.offset += 1;
        group.members.pushFront(
            {static_cast<std::int32_t>(place), mulMod(subMod(natural.hash, group.add), group.inverseMult), natural.length - group.lengthShift});
        members_[at(place)] = {id, static_cast<std::int32_t>(-group.offset)};
    }

    void popFront(std::int32_t id)
    {
        Group& group = groups_[at(id)];
        members_[at(group.members.front().place)] = {};
        group.members.popFront();
        group.offset -= 1;
    }

    std::int64_t rankOf(const Member& member) const { return member.slot + groups_[at(member.group)].offset; }

    // Files under their hashes the members of rank from and up that a block can equal.
    void fileFrom(std::int32_t id, std::size_t from)
    {
        const Group& group = groups_[at(id)];
        if (from == 0 && group.members.size() > 0)
            groups_[at(id)].tail = index_.find(actualOf(group, group.members.front()).hash);
        if (!group.tail)
            return;
        for (const BlockShape& shape : index_.shapesFrom(*group.tail, from)) {
            if (shape.rank >= group.members.size())
                break;
            const Hashed natural = actualOf(group, group.members.at(shape.rank));
            if (natural.length != shape.length)
                continue;
            // The block of rank 0 is the tail itself.
            if (BlockIndex::Record* record = shape.rank == 0 ? group.tail : index_.find(natural.hash))
                index_.file(*record, group.members.at(shape.rank).place);
        }
    }

    bool naturalHashIs(std::int32_t place, std::uint64_t hash) const
    {
        const Member& member = members_[at(place)];
        if (member.group < 0)
            return false;
        const Group& group = groups_[at(member.group)];
        const std::int64_t rank = rankOf(member);
        return rank >= 0 && at(rank) < group.members.size() && group.members.at(at(rank)).place == place
            && actualOf(group, group.members.at(at(rank))).hash == hash;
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

    // Removes the living run first..last, the natural block of first (whose hash is block), then
    // moves the places whose natural block ran into it on to their new ends.
    void cut(std::int64_t first, std::int64_t last, Hashed block)
    {
        const std::int64_t left = prev_[at(first)];
        const std::int64_t right = next_[at(last)];
        const std::int64_t nearFrom = retreat(first, begin_.size() + end_.size());
        const std::int64_t seamFrom = retreat(first, begin_.size() - 1);
        const std::int64_t endFrom = retreat(first, end_.empty() ? 0 : end_.size() - 1);
        std::vector<std::int64_t>& near = scratch_.near;
        std::vector<Ending>& bulks = scratch_.bulks;
        near.clear();
        takeApart(first, last, block, nearFrom, near, bulks);
        unlink(first, last, left, right);
        mendEndMarkers(endFrom, first, last, left);
        for (std::int64_t s = seamFrom; s < first; s = next_[at(s)]) {
            near.push_back(s); // a begin marker may now run across the cut
            if (s == left)
                break;
        }
        // Every natural block is worked out before anyone moves: each rest is read from its
        // group as it stands.
        std::vector<Arrival>& arrivals = scratch_.arrivals;
        arrivalsAt(near, left, right, arrivals);
        RunOn bulksRunOn;
        if (const auto found = endStarts_.lower_bound(static_cast<std::int32_t>(endFrom)); !bulks.empty() && found != endStarts_.end()) {
            bulksRunOn.endLast = advance(*found, end_.size() - 1);
            bulksRunOn.rest = rest(bulksRunOn.endLast, right);
        }
        settle(arrivals, bulks, bulksRunOn);
    }

    // The end markers that ran into the cut first..last go; those now running across it come.
    void mendEndMarkers(std::int64_t endFrom, std::int64_t first, std::int64_t last, std::int64_t left)
    {
        if (end_.empty())
            return;
        endStarts_.erase(endStarts_.lower_bound(static_cast<std::int32_t>(endFrom)), endStarts_.upper_bound(static_cast<std::int32_t>(last)));
        for (std::int64_t s = endFrom; s < first; s = next_[at(s)]) {
            if (markerAt(s, end_))
                endStarts_.insert(static_cast<std::int32_t>(s));
            if (s == left)
                break;
        }
    }

    // Files the arrivals with their groups, then joins each group of bulks (in text order), run on
    // through runOn.rest, to the group that ends there; files what a block can now equal.
    void settle(const std::vector<Arrival>& arrivals, const std::vector<Ending>& bulks, const RunOn& runOn)
    {
        std::vector<std::pair<std::int64_t, std::int64_t>>& touched = scratch_.touched; // end, size before (-1: new group)
        touched.clear();
        const auto groupOfEnd = [&](std::int64_t endLast) {
            const std::int32_t found = groupAt_[at(endLast)];
            if (found < 0) {
                touched.emplace_back(endLast, -1);
                return newGroup(endLast);
            }
            if (std::find_if(touched.begin(), touched.end(), [&](const auto& t) { return t.first == endLast; }) == touched.end())
                touched.emplace_back(endLast, static_cast<std::int64_t>(groups_[at(found)].members.size()));
            return found;
        };
        for (auto arrival = arrivals.rbegin(); arrival != arrivals.rend(); ++arrival)
            pushBack(groupOfEnd(arrival->endLast), arrival->place, arrival->natural);
        for (auto bulk = bulks.rbegin(); bulk != bulks.rend(); ++bulk) {
            if (runOn.endLast < 0) { // no end marker follows: no natural block any more
                while (groups_[at(bulk->group)].members.size() > 0)
                    popFront(bulk->group);
                dropGroup(bulk->group);
                continue;
            }
            reframe(bulk->group, bulk->cutPart, runOn.rest);
            mergeInto(groupOfEnd(runOn.endLast), bulk->group);
        }
        for (const auto& [endLast, before] : touched)
            fileFrom(groupAt_[at(endLast)], at(std::max<std::int64_t>(before, 0)));
    }

    // Takes the members of the cut first..last (the natural block of first, whose hash is block)
    // out of their groups, and the groups whose end marker lies in the cut out of the index; their
    // members from nearFrom on go to near, the rest are returned with their group.
    void takeApart(std::int64_t first, std::int64_t last, Hashed block, std::int64_t nearFrom, std::vector<std::int64_t>& near,
        std::vector<Ending>& bulks)
    {
        // The places of the cut are those of first's group from first on (its first ranks), and
        // the first places of a later group, whose begin marker runs into the cut's end marker.
        const Member cutMember = members_[at(first)];
        for (std::int64_t rank = rankOf(cutMember); rank >= 0; --rank)
            popFront(cutMember.group);
        if (groups_[at(cutMember.group)].members.size() == 0)
            dropGroup(cutMember.group);
        const std::size_t reach = begin_.size() + end_.size();
        for (std::int64_t i = std::max(first, retreat(last, reach));; i = next_[at(i)]) {
            if (folded_[at(i)] == begin_.front()) {
                if (const Member member = members_[at(i)]; member.group >= 0) {
                    const std::int32_t id = member.group;
                    if (at(rankOf(member)) + 1 != groups_[at(id)].members.size())
                        throw std::logic_error("block removal: a place of the cut is inside its group");
                    members_[at(i)] = {};
                    groups_[at(id)].members.popBack();
                    if (groups_[at(id)].members.size() == 0)
                        dropGroup(id);
                }
            }
            if (i == last)
                break;
        }
        // The end markers in the cut: its own, and those that begin within the begin marker.
        std::vector<Ending>& endings = scratch_.endings;
        endings.clear();
        Hashed cutPart;
        const char16_t lastOfEnd = end_.empty() ? begin_.back() : end_.back();
        for (std::int64_t i = first, step = 0; i < last && at(step) < reach; i = next_[at(i)], ++step) {
            cutPart = {addMod(mulMod(cutPart.hash, kBase), text_[at(i)]), cutPart.length + 1};
            if (folded_[at(i)] == lastOfEnd)
                if (groupAt_[at(i)] >= 0)
                    endings.push_back({groupAt_[at(i)], cutPart});
        }
        if (groupAt_[at(last)] >= 0)
            endings.push_back({groupAt_[at(last)], block});
        bulks.clear();
        for (const Ending& ending : endings) {
            groupAt_[at(groups_[at(ending.group)].endLast)] = -1;
            while (groups_[at(ending.group)].members.size() > 0 && groups_[at(ending.group)].members.front().place >= nearFrom) {
                near.push_back(groups_[at(ending.group)].members.front().place);
                popFront(ending.group);
            }
            if (groups_[at(ending.group)].members.size() == 0)
                dropGroup(ending.group);
            else
                bulks.push_back(ending);
        }
    }

    void unlink(std::int64_t first, std::int64_t last, std::int64_t left, std::int64_t right)
    {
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
    }

    // The places among candidates (living chars up to left, just before a cut) that start a begin
    // marker, with their natural blocks, which all run across the cut; in text order.
    void arrivalsAt(std::vector<std::int64_t>& candidates, std::int64_t left, std::int64_t right, std::vector<Arrival>& arrivals) const
    {
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        arrivals.clear();
        for (const std::int64_t place : candidates) {
            if (members_[at(place)].group >= 0 || !markerAt(place, begin_))
                continue;
            const std::int64_t endLast = naturalEnd(place);
            if (endLast >= 0)
                arrivals.push_back({place, joined(livingHash(place, left), rest(endLast, right)), endLast});
        }
    }

    // The hash of the living chars right..endLast: the text up to the first member of endLast's
    // group and that member's natural block, or the chars themselves when no group ends there.
    Hashed rest(std::int64_t endLast, std::int64_t right) const
    {
        if (const std::int32_t found = groupAt_[at(endLast)]; found >= 0) {
            const Group& group = groups_[at(found)];
            const Entry& firstMember = group.members.at(group.members.size() - 1);
            const Hashed natural = actualOf(group, firstMember);
            if (firstMember.place == right)
                return natural;
            if (firstMember.place > right)
                return joined(livingHash(right, prev_[at(firstMember.place)]), natural);
        }
        return livingHash(right, endLast);
    }

    // The members of group, whose natural blocks were their text up to a cut and then cutPart,
    // now run on after the cut through rest.
    void reframe(std::int32_t id, Hashed cutPart, Hashed rest)
    {
        Group& group = groups_[at(id)];
        const std::int64_t shift = rest.length - cutPart.length;
        const std::uint64_t factor = powerOf(shift);
        group.mult = mulMod(group.mult, factor);
        group.inverseMult = mulMod(group.inverseMult, powerOf(-shift));
        group.add = subMod(addMod(mulMod(group.add, factor), rest.hash), mulMod(cutPart.hash, factor));
        group.lengthShift += shift;
    }

    // Joins group from, whose members all come before those of group into, to it; the members of
    // the smaller one move into the other's frame. The joined group keeps into's end and tail.
    void mergeInto(std::int32_t into, std::int32_t from)
    {
        if (groups_[at(from)].members.size() <= groups_[at(into)].members.size()) {
            for (std::size_t rank = 0; rank < groups_[at(from)].members.size(); ++rank) {
                const Entry entry = groups_[at(from)].members.at(rank);
                pushBack(into, entry.place, actualOf(groups_[at(from)], entry));
            }
            dropGroup(from);
            return;
        }
        for (std::size_t rank = groups_[at(into)].members.size(); rank-- > 0;) {
            const Entry entry = groups_[at(into)].members.at(rank);
            pushFront(from, entry.place, actualOf(groups_[at(into)], entry));
        }
        groups_[at(from)].endLast = groups_[at(into)].endLast;
        groups_[at(from)].tail = groups_[at(into)].tail;
        groupAt_[at(groups_[at(from)].endLast)] = from;
        dropGroup(into);
    }

    std::u16string_view text_;
    std::u16string folded_;
    std::u16string begin_;
    std::u16string end_;
    std::vector<std::int32_t> next_, prev_; // texts handled are far below 2^31 chars
    std::vector<std::uint64_t> prefix_, powerLow_, powerHigh_;
    std::set<std::int64_t> cutAfter_; // living chars followed by a cut
    std::set<std::int32_t> endStarts_; // living chars where the end marker starts
    std::vector<Group> groups_;
    std::vector<std::int32_t> freeGroups_;
    std::vector<Member> members_;      // by char
    std::vector<std::int32_t> groupAt_; // by char: the group whose end marker ends there, or -1
    std::vector<std::uint64_t> blockHashes_; // in turn order
    BlockIndex index_; // may hold stale places
    struct {
        std::vector<std::int32_t> living;
        std::vector<std::pair<std::int64_t, std::int64_t>> runs;
        std::vector<std::int64_t> near;
        std::vector<Ending> endings, bulks;
        std::vector<Arrival> arrivals;
        std::vector<std::pair<std::int64_t, std::int64_t>> touched;
    } scratch_; // reused by each removal and cut, so they allocate nothing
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
    LivingText living(text, beginMarker, endMarker, blocks);
    living.removeInTurn(blocks);
    text = living.living();
}

} // namespace tarnix
