// The program's trim: removes leading and trailing blanks (the space character only; tabs and
// line breaks stay), as every "trimmed" test of a definition value, link or keyword means.
#pragma once

#include <QString>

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
