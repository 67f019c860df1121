// Writing a day the way article addresses write it: the conventional date pattern language of
// the navigation's DateFormat elements. Tokens (any letter case): yyyy, yy, y (day of the year),
// mmmm, mmm, mm, m, dddd, ddd, dd, d, w (weekday, Sunday = 1), ww (week of the year, the week of
// 1 January is week 1, weeks start on Sunday), q, hh, h, nn, n, ss, s; "/" is the date separator;
// a backslash copies the next character and "..." copies its text; anything else is copied.
// An empty pattern gives the general date-and-time text. Linear in the pattern's length.
#pragma once

#include <QDateTime>
#include <QString>

// The system's date separator, written for "/" in date patterns.
inline constexpr QChar kDateSeparator = QLatin1Char('/');

// moment written with pattern.
QString formatDatePattern(const QDateTime& moment, const QString& pattern);

// The general date-and-time text: the short date, then the time unless it is midnight.
QString generalDateTimeText(const QDateTime& moment);
