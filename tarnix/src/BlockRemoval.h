// Removing marked blocks from a text: each block in turn has every one of its occurrences
// replaced by nothing (exact comparison, left to right, as one replace-all per block), so a removal
// that joins text into a new occurrence of a later block feeds that later block's pass.
// In general each pass is a Boyer-Moore-Horspool scan, about text length / block length steps, and
// a block proven absent (an equal block was removed before and no later cut can have formed it
// again) costs no pass. A few blocks whose places in the text are apart and whose removals form
// nothing new cost one pass per distinct block and one copy of the text. The blocks of a marker
// search are found through an index of the places where the begin marker starts, filed by the
// hash of the block that starts there (through the first end marker), so a pass costs about the
// number of its own occurrences. The places whose blocks end at one end marker are kept together,
// their hashes relative to the group, so a cut that sends them all on to the next end marker
// moves them in one step, and two groups join by moving the smaller. A cut costs a few
// logarithmic steps, the chars within the markers' reach of it, and one look per depth (the places
// a block holds after its start) that blocks ending like the joined group have, mostly one or two:
// near-linear in the text (the index takes some 30 bytes per character and a few hundred per
// place).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnix {

// The text after replacing every occurrence of blocks[0] by nothing, then of blocks[1], and so on.
// Empty blocks remove nothing. The text is only changed by whole passes.
void removeEachInTurn(std::u16string& text, const std::vector<std::u16string>& blocks);
// The same for the blocks of a marker search: each starts with beginMarker and ends with the
// first endMarker after it (both compared without regard to letter case). Other blocks are
// removed as removeEachInTurn does.
void removeMarkedBlocksInTurn(std::u16string& text, const std::vector<std::u16string>& blocks,
    std::u16string_view beginMarker, std::u16string_view endMarker);

} // namespace tarnix
