// The two decisions taken for each article before it is saved: its date, read from its own
// address, and its favourite category, chosen by the user's keyword lists. Both are pure text
// tests: the date walks the days of the window (today first) and, for each day, the patterns
// in order; keywords are space-separated and found without regard to letter case.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// The days of a fetch window (today first) with each day's text in every pattern, written once
// per harvest so that each article only searches its address for them.
class FetchWindow {
public:
    FetchWindow(long fetchDays, const QStringList& patterns, const QDateTime& now);
    // The most recent day whose text, in one of the patterns (in order), occurs in url with exact
    // letter case; none when no day matches.
    std::optional<QDate> dayIn(const QString& url) const;

private:
    struct Day {
        QDate date;
        QStringList texts; // one per pattern
    };
    QList<Day> days_;
};

// FetchWindow(fetchDays, patterns, now).dayIn(url), for a single address.
std::optional<QDate> articleDate(const QString& url, long fetchDays, const QStringList& patterns,
                                 const QDateTime& now);

// The keywords of a keyword column: split at single spaces, each trimmed, empty parts dropped.
QStringList keywordList(const QString& column);

// A text to test keywords against without regard to letter case: folded once, so that each
// keyword then costs one exact search (a page is searched for many keywords).
class KeywordHaystack {
public:
    explicit KeywordHaystack(const QString& text) : folded_(text.toCaseFolded()) {}
    // Whether some keyword occurs in the text.
    bool containsAny(const QStringList& keywords) const;

private:
    QString folded_;
};
