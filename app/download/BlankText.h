// Blank text in the download engine: a page or a queued URL is blank when it is empty or made of
// blanks only. A blank is the space character; tabs and line breaks are not blanks, so a page of
// line breaks is a page, and a URL of a tab is fetched (and fails like any bad URL). One pass.
#pragma once

#include <QString>

#include <algorithm>

inline bool isBlank(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == QLatin1Char(' '); });
}
