/*
 * Replaces a pattern in text regardless of case, using an exact search for the pattern's first run
 * of non-letters as the anchor. Each hit is then checked by comparing the whole pattern around it
 * without regard to case. Output is built only when something matches.
 */
#include "harvest/ReplaceIgnoringCase.h"

namespace {

// Offset and length of the first run of non-letters in pattern.
std::pair<qsizetype, qsizetype> exactKey(QStringView pattern)
{
    qsizetype start = 0;
    // For "src=\"" the leading letters "src" are skipped, giving key "=\"" at offset 3 with length
    // 2.
    while (start < pattern.size() && pattern.at(start).isLetter())
        ++start;
    qsizetype end = start;
    while (end < pattern.size() && !pattern.at(end).isLetter())
        ++end;
    return {start, end - start};
}

} // namespace

void replaceIgnoringCase(QString& text, QStringView before, QStringView after)
{
    const auto [keyOffset, keyLength] = exactKey(before);
    // A pattern made only of letters has no key, and the search below would not work.
    Q_ASSERT(keyLength > 0);
    const QStringView key = before.mid(keyOffset, keyLength);
    QString out;
    qsizetype copied = 0; // text before this position is in out (or nothing was replaced yet)
    // Starting at keyOffset ensures every hit k is at least keyOffset, so start below is never
    // negative.
    qsizetype from = keyOffset;
    for (qsizetype k = text.indexOf(key, from); k >= 0; k = text.indexOf(key, from)) {
        const qsizetype start = k - keyOffset;
        if (start + before.size() <= text.size()
            && QStringView(text).mid(start, before.size()).compare(before, Qt::CaseInsensitive) == 0) {
            out += QStringView(text).mid(copied, start - copied);
            out += after;
            copied = start + before.size();
            // The next search begins after the replaced match, so matches never overlap.
            from = copied + keyOffset;
        } else {
            // A key hit whose surroundings do not match moves the search on by one unit.
            from = k + 1;
        }
    }
    // Nothing was replaced, since each replacement moves copied past a non-empty match; text is
    // left as it is, without a copy.
    if (copied == 0)
        return;
    out += QStringView(text).mid(copied);
    text = out;
}
