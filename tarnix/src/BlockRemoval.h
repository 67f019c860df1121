// Removing marked blocks from a text: each block in turn has every one of its occurrences
// replaced by nothing (exact comparison, left to right, as one replace-all per block), so a removal
// that joins text into a new occurrence of a later block feeds that later block's pass.
// Each pass is a Boyer-Moore-Horspool scan, about text length / block length steps; a block
// proven absent from the text (an equal block was removed before and no later cut can have
// formed it again) costs no pass at all.
#pragma once

#include <string>
#include <vector>

namespace tarnix {

// The text after replacing every occurrence of blocks[0] by nothing, then of blocks[1], and so on.
// Empty blocks remove nothing. The text is only changed by whole passes.
void removeEachInTurn(std::u16string& text, const std::vector<std::u16string>& blocks);

} // namespace tarnix
