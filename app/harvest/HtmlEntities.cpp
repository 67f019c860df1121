#include "harvest/HtmlEntities.h"

#include <QHash>

#include <array>
#include <optional>

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr qsizetype kLongestName = 8;

// The Latin-1 entities, U+00A0 to U+00FF in order.
constexpr std::array<const char*, 96> kLatin1Names = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

struct NamedEntity {
    const char* name;
    char32_t character;
};

// Markup characters, typography and a few signs beyond Latin-1.
constexpr NamedEntity kOtherNames[] = {
    {"quot", 0x22},     {"amp", 0x26},      {"apos", 0x27},    {"lt", 0x3C},      {"gt", 0x3E},
    {"OElig", 0x152},   {"oelig", 0x153},   {"Scaron", 0x160}, {"scaron", 0x161}, {"Yuml", 0x178},
    {"fnof", 0x192},    {"circ", 0x2C6},    {"tilde", 0x2DC},  {"ensp", 0x2002},  {"emsp", 0x2003},
    {"thinsp", 0x2009}, {"zwnj", 0x200C},   {"zwj", 0x200D},   {"ndash", 0x2013}, {"mdash", 0x2014},
    {"lsquo", 0x2018},  {"rsquo", 0x2019},  {"sbquo", 0x201A}, {"ldquo", 0x201C}, {"rdquo", 0x201D},
    {"bdquo", 0x201E},  {"dagger", 0x2020}, {"Dagger", 0x2021}, {"bull", 0x2022}, {"hellip", 0x2026},
    {"permil", 0x2030}, {"prime", 0x2032},  {"Prime", 0x2033}, {"lsaquo", 0x2039}, {"rsaquo", 0x203A},
    {"euro", 0x20AC},   {"trade", 0x2122},  {"larr", 0x2190},  {"uarr", 0x2191},  {"rarr", 0x2192},
    {"darr", 0x2193},   {"hearts", 0x2665}};

// What windows-1252 puts at 128..159 (0 where it has nothing).
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

const QHash<QString, char32_t>& namedEntities()
{
    static const QHash<QString, char32_t> table = [] {
        QHash<QString, char32_t> names;
        for (std::size_t i = 0; i < kLatin1Names.size(); ++i)
            names.insert(QLatin1String(kLatin1Names[i]), char32_t(0xA0 + i));
        for (const NamedEntity& e : kOtherNames)
            names.insert(QLatin1String(e.name), e.character);
        return names;
    }();
    return table;
}

bool isAsciiAlnum(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

// The character a reference's number names, as browsers map it.
char32_t characterOfNumber(char32_t n)
{
    if (n >= 0x80 && n <= 0x9F)
        return kWindows1252High[n - 0x80] ? char32_t(kWindows1252High[n - 0x80]) : n;
    if (n == 0 || n > 0x10FFFF || (n >= 0xD800 && n <= 0xDFFF))
        return kReplacement;
    return n;
}

// The value of one digit of a reference's number; -1 when c is no such digit.
int digitValue(QChar c, bool hex)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (hex && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (hex && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Takes "#123;" or "#x1F;" at pos (just past the "&"), the ";" optional; returns the character
// and moves pos past the reference, or leaves pos when there are no digits.
std::optional<char32_t> takeNumeric(const QString& text, qsizetype& pos)
{
    qsizetype p = pos + 1; // past "#"
    const bool hex = p < text.size() && (text.at(p) == u'x' || text.at(p) == u'X');
    if (hex)
        ++p;
    const qsizetype digitsStart = p;
    char32_t value = 0;
    for (int digit; p < text.size() && (digit = digitValue(text.at(p), hex)) >= 0; ++p)
        value = value > 0x10FFFF ? value : value * (hex ? 16 : 10) + char32_t(digit); // stays past the range
    if (p == digitsStart)
        return std::nullopt;
    if (p < text.size() && text.at(p) == u';')
        ++p;
    pos = p;
    return characterOfNumber(value);
}

// Takes "name;" at pos (just past the "&"), or one of the five names that browsers take
// without ";" (then also followed by other letters: "&ampx" is "&x"). Returns the character and
// moves pos past the reference.
std::optional<char32_t> takeNamed(const QString& text, qsizetype& pos)
{
    qsizetype end = pos;
    while (end < text.size() && end - pos < kLongestName && isAsciiAlnum(text.at(end)))
        ++end;
    if (end < text.size() && text.at(end) == u';') {
        const auto found = namedEntities().constFind(text.mid(pos, end - pos));
        if (found != namedEntities().cend()) {
            pos = end + 1;
            return *found;
        }
    }
    for (const char* legacy : {"nbsp", "quot", "amp", "lt", "gt"}) {
        const QLatin1String name(legacy);
        if (QStringView(text).mid(pos).startsWith(name)) {
            pos += name.size();
            return namedEntities().value(name);
        }
    }
    return std::nullopt;
}

} // namespace

QString decodeHtmlEntities(const QString& text)
{
    qsizetype amp = text.indexOf(u'&');
    if (amp < 0)
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    for (; amp >= 0; amp = text.indexOf(u'&', copied)) {
        out.append(QStringView(text).mid(copied, amp - copied));
        qsizetype pos = amp + 1;
        const std::optional<char32_t> c =
            pos < text.size() && text.at(pos) == u'#' ? takeNumeric(text, pos) : takeNamed(text, pos);
        if (c) {
            const char32_t ch = *c;
            out.append(QString::fromUcs4(&ch, 1));
        } else {
            out.append(u'&');
        }
        copied = c ? pos : amp + 1;
    }
    out.append(QStringView(text).mid(copied));
    return out;
}
