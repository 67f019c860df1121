/*
 * Writes each day's texts once per window, then answers each address by plain substring tests.
 */
#include "harvest/ArticleFiling.h"

#include "platform/TrimBlanks.h"
#include "harvest/DatePattern.h"

FetchWindow::FetchWindow(long fetchDays, const QStringList& patterns, const QDateTime& now)
{
    // A fetchDays of zero or less leaves no days, so dayIn then finds nothing.
    for (long i = 0; i < fetchDays; ++i) {
        // With fetchDays 3 the days are now, now minus one day and now minus two days.
        const QDateTime day = now.addDays(-i);
        Day written{day.date(), {}};
        for (const QString& pattern : patterns)
            written.texts.append(formatDatePattern(day, pattern));
        days_.append(written);
    }
}

std::optional<QDate> FetchWindow::dayIn(const QString& url) const
{
    // Days form the outer loop, so a newer day matched by its last pattern wins over an older day
    // matched by its first.
    for (const Day& day : days_)
        for (const QString& text : day.texts)
            if (url.contains(text, Qt::CaseSensitive))
                return day.date;
    return std::nullopt;
}

std::optional<QDate> articleDate(const QString& url, long fetchDays, const QStringList& patterns,
                                 const QDateTime& now)
{
    return FetchWindow(fetchDays, patterns, now).dayIn(url);
}

QStringList keywordList(const QString& column)
{
    QStringList keywords;
    // A column of blanks alone gives an empty list.
    if (trimBlanks(column).isEmpty())
        return keywords;
    // Two blanks in a row give an empty part, which the check below drops.
    for (const QString& part : column.split(QLatin1Char(' '))) {
        const QString keyword = trimBlanks(part);
        if (!keyword.isEmpty())
            keywords.append(keyword);
    }
    return keywords;
}

bool KeywordHaystack::containsAny(const QStringList& keywords) const
{
    for (const QString& keyword : keywords)
        if (folded_.contains(keyword.toCaseFolded(), Qt::CaseSensitive))
            return true;
    return false;
}
