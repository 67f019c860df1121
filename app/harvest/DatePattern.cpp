/*
 * Scans the pattern once from left to right. Escaped and quoted text is copied, and "/" becomes
 * kDateSeparator. Each run of one letter is measured by runLength, then consumed by writeToken,
 * which appends the token's text and returns how many letters it used. A letter writeToken does
 * not know is copied as it stands. formatDatePattern calls generalDateTimeText only for an empty
 * pattern, and that function calls back with non-empty patterns, so the recursion stops after one
 * level.
 */
#include "harvest/DatePattern.h"

namespace {

// Indexed by month minus one.
const char* const kMonthNames[] = {"January", "February", "March", "April", "May", "June", "July",
                                   "August", "September", "October", "November", "December"};
// Indexed by the Sunday-based weekday, 0 to 6.
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

QString twoDigits(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

// Length of the run of letter c (either case) starting at i.
int runLength(const QString& pattern, int i, QChar c)
{
    int n = 0;
    // c must already be lower case; the pattern side is lowered here.
    while (i + n < pattern.size() && pattern.at(i + n).toLower() == c)
        ++n;
    return n;
}

// Qt numbers Monday 1 to Sunday 7, so the % 7 turns Sunday into 0.
int sundayBasedWeekday(const QDate& d) { return d.dayOfWeek() % 7; } // Sunday 0 .. Saturday 6

int weekOfYear(const QDate& d)
{
    const int firstWeekday = sundayBasedWeekday(QDate(d.year(), 1, 1));
    // If 1 January falls on a Wednesday (3), then 5 January, a Sunday, gives (4 + 3) / 7 + 1 = 2
    // and opens week 2.
    return (d.dayOfYear() - 1 + firstWeekday) / 7 + 1;
}

// The text of one token: letter c repeated `width` times. Returns the number of pattern
// characters it takes (a long run is read as its widest token followed by the rest).
int writeToken(const QDateTime& moment, QChar c, int run, QString& out)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    switch (c.unicode()) {
    case 'y':
        // "yyyyy" is read as yyyy followed by y.
        if (run >= 4) { out += QString::number(d.year()).rightJustified(4, QLatin1Char('0')); return 4; }
        if (run >= 2) { out += twoDigits(d.year() % 100); return 2; }
        // A single y writes the day of the year, not the year.
        out += QString::number(d.dayOfYear());
        return 1;
    case 'm':
        if (run >= 4) { out += QLatin1String(kMonthNames[d.month() - 1]); return 4; }
        if (run == 3) { out += QLatin1String(kMonthNames[d.month() - 1]).left(3); return 3; }
        out += run == 2 ? twoDigits(d.month()) : QString::number(d.month());
        return run;
    case 'd':
        if (run >= 4) { out += QLatin1String(kDayNames[sundayBasedWeekday(d)]); return 4; }
        if (run == 3) { out += QLatin1String(kDayNames[sundayBasedWeekday(d)]).left(3); return 3; }
        out += run == 2 ? twoDigits(d.day()) : QString::number(d.day());
        return run;
    case 'w':
        // "www" is read as ww followed by w.
        if (run >= 2) { out += QString::number(weekOfYear(d)); return 2; }
        out += QString::number(sundayBasedWeekday(d) + 1);
        return 1;
    case 'q':
        // Each q takes one letter, so "qq" writes the quarter twice.
        out += QString::number((d.month() - 1) / 3 + 1);
        return 1;
    case 'h':
        out += run >= 2 ? twoDigits(t.hour()) : QString::number(t.hour());
        // "hhh" is read as hh followed by h.
        return qMin(run, 2);
    case 'n':
        out += run >= 2 ? twoDigits(t.minute()) : QString::number(t.minute());
        return qMin(run, 2);
    case 's':
        out += run >= 2 ? twoDigits(t.second()) : QString::number(t.second());
        return qMin(run, 2);
    }
    // Zero tells the caller to copy the letter as it stands.
    return 0;
}

} // namespace

QString formatDatePattern(const QDateTime& moment, const QString& pattern)
{
    if (pattern.isEmpty())
        return generalDateTimeText(moment);
    QString out;
    int i = 0;
    while (i < pattern.size()) {
        const QChar ch = pattern.at(i);
        if (ch == QLatin1Char('\\')) {
            // A trailing backslash copies nothing, and i moves past the end.
            if (i + 1 < pattern.size())
                out += pattern.at(i + 1);
            i += 2;
        } else if (ch == QLatin1Char('"')) {
            const int close = pattern.indexOf(QLatin1Char('"'), i + 1);
            // An unclosed quote copies the rest of the pattern, and i = size + 1 ends the scan.
            const int end = close < 0 ? pattern.size() : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (ch == QLatin1Char('/')) {
            out += kDateSeparator;
            ++i;
        } else {
            // A run of one letter is measured once and written token by token from its start.
            const QChar c = ch.toLower();
            for (int run = runLength(pattern, i, c); run > 0;) {
                const int taken = writeToken(moment, c, run, out);
                if (taken == 0)
                    out += pattern.at(i);
                // qMax keeps the scan moving forward when writeToken returns zero.
                i += qMax(taken, 1);
                run -= qMax(taken, 1);
            }
        }
    }
    return out;
}

QString generalDateTimeText(const QDateTime& moment)
{
    const QString date = formatDatePattern(moment, QStringLiteral("yyyy/m/d"));
    // Only exact midnight drops the time.
    if (moment.time() == QTime(0, 0))
        return date;
    // 9:05:07 writes "9:05:07"; the hour has no leading zero.
    return date + QLatin1Char(' ') + formatDatePattern(moment, QStringLiteral("h:nn:ss"));
}
