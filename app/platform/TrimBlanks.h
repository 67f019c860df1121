// The program's blanks: a blank is the space character only; tabs and line breaks are text. The
// trim removes leading and trailing blanks, as every "trimmed" test of a definition value, link,
// keyword, page or queued URL means. One pass over the text.
#pragma once

#include <QString>

#include <algorithm>

inline QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

// True when the text is empty or made of blanks only.
inline bool isBlank(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == QLatin1Char(' '); });
}
