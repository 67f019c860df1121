#include "CaseFold.h"

#include <array>
#include <locale.h>
#include <wctype.h>

namespace tarnix {

namespace {

// A UTF-8 locale for the case tables: the built-in C.UTF-8 where present, else the user's locale.
locale_t caseLocale()
{
    for (const char* name : {"C.UTF-8", "C.utf8", ""})
        if (locale_t found = ::newlocale(LC_CTYPE_MASK, name, locale_t(nullptr)))
            return found;
    return locale_t(nullptr);
}

// Capitals of ASCII, Latin-1 and the full-width forms, folded even by a locale without tables.
bool isBasicCapital(unsigned c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0xFF21 && c <= 0xFF3A);
}

// Both letters of a case pair map to the lower-case form of the upper-case one, so pairs that
// are not plain inverses (long s, Kelvin sign, final sigma) meet on one key.
std::array<char16_t, 65536> buildTable()
{
    std::array<char16_t, 65536> table {};
    const locale_t locale = caseLocale();
    for (unsigned c = 0; c < table.size(); ++c) {
        wint_t key = c;
        if (locale && (c < 0xD800 || c > 0xDFFF))
            key = ::towlower_l(::towupper_l(c, locale), locale);
        if (key == c && isBasicCapital(c)) // a locale without case tables still folds these
            key = c + 32;
        table[c] = key <= 0xFFFF && (key < 0xD800 || key > 0xDFFF) ? static_cast<char16_t>(key) : static_cast<char16_t>(c);
    }
    if (locale)
        ::freelocale(locale);
    return table;
}

const std::array<char16_t, 65536>& table()
{
    static const std::array<char16_t, 65536> folded = buildTable();
    return folded;
}

} // namespace

char16_t foldCase(char16_t c) { return table()[c]; }

std::u16string foldCase(std::u16string_view text)
{
    const auto& folded = table();
    std::u16string out(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = folded[text[i]];
    return out;
}

bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    const auto& folded = table();
    for (std::size_t i = 0; i < a.size(); ++i)
        if (folded[a[i]] != folded[b[i]])
            return false;
    return true;
}

} // namespace tarnix
