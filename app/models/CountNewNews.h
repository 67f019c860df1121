// Counts of unread articles, as the tree paints them. An unread article in the recycle bin
// counts only there; one filed in a favourite category counts there and not for its download
// category; a day counts every unread article of that date, deleted or not. Each count is one
// indexed count query; a count that cannot be read is 0.
#pragma once

#include <QDate>
#include <QHash>
#include <QString>

// Which count CountNewNews makes (exactly one of the four).
enum class NewCountOf { Favourite, RecycleBin, DownloadCategory, Date };

// The unread articles of the favourite category favourite, of the recycle bin, of the download
// category keyURL, or of the date (through a command with the date parameter "dteDate").
long CountNewNews(NewCountOf what, const QString& keyURL, const QDate& date, const QString& favourite);

// The unread articles of every date that has any, by the date's serial, each as CountNewNews
// counts that date: one pass over the unread articles for a whole tree of dates. Empty when it
// cannot be read.
QHash<double, long> newCountsByDate();

// Unread articles outside the recycle bin; 0 when it cannot be read.
long totalNewCount();
