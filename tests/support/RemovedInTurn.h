// The deleting marker members' meaning spelled out, as the oracle of their tests and the baseline
// of their benchmark: every occurrence of each piece in turn replaced by nothing, left to right,
// with a plain search. One pass over the text per piece.
#pragma once

#include <string>
#include <vector>

inline std::u16string removedInTurn(std::u16string text, const std::vector<std::u16string>& pieces)
{
    for (const std::u16string& piece : pieces) {
        if (piece.empty())
            continue;
        std::u16string kept;
        std::size_t from = 0;
        for (std::size_t at = text.find(piece); at != std::u16string::npos; at = text.find(piece, from)) {
            kept.append(text, from, at - from);
            from = at + piece.size();
        }
        text = kept.append(text, from);
    }
    return text;
}
