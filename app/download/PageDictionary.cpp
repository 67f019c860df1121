/*
 * Stores each page in whichever of its UTF-8 and UTF-16 forms takes fewer bytes. Keys are kept in
 * insertion order in a list beside the hash of pages.
 */
#include "download/PageDictionary.h"

#include "platform/ErrorStyles.h"
#include "platform/TextDictionary.h"

#include <optional>

namespace {

// The length of text in UTF-8, without encoding it; none when UTF-8 cannot hold it exactly (a
// surrogate without its partner).
std::optional<qsizetype> utf8Length(const QString& text)
{
    // Counts UTF-8 bytes per UTF-16 unit: a valid surrogate pair is 4, below U+0080 is 1, below
    // U+0800 is 2, anything else is 3. For example, "aé中" gives 1 + 2 + 3 = 6.
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else if (c.isSurrogate()) {
            return std::nullopt;
        } else {
            bytes += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : 3;
        }
    }
    return bytes;
}

} // namespace

CompactPage::CompactPage(const QString& text)
{
    const std::optional<qsizetype> utf8Bytes = utf8Length(text);
    // UTF-8 wins ties: "aé中" takes 6 bytes against 3 × 2 = 6, so it is stored as UTF-8. A lone
    // surrogate makes utf8Length fail, which forces the UTF-16 form.
    if (utf8Bytes && *utf8Bytes <= text.size() * 2)
        utf8_ = text.toUtf8();
    else
        utf16_ = text;
}

// A null utf16_ marks the UTF-8 form, including for a default-constructed page.
QString CompactPage::text() const { return utf16_.isNull() ? QString::fromUtf8(utf8_) : utf16_; }

void PageDictionary::add(const QString& key, const CompactPage& page)
{
    // Checked before anything is appended, so a duplicate leaves both the key list and the hash
    // unchanged.
    if (pages_.contains(key))
        throw duplicateKeyError();
    keys_.append(key);
    pages_.insert(key, page);
}

void PageDictionary::setItem(const QString& key, const QString& page)
{
    if (!pages_.contains(key))
        keys_.append(key);
    CompactPage& held = pages_[key];
    held = CompactPage(); // the old form goes before the new one is made
    held = CompactPage(page);
}

void PageDictionary::clear()
{
    keys_.clear();
    pages_.clear();
}

qsizetype PageDictionary::byteSize() const
{
    qsizetype bytes = 0;
    for (const CompactPage& page : pages_)
        bytes += page.size();
    return bytes;
}
