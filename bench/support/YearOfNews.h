// The news database at the size of years of use, as the database benchmarks generate it:
// 100,000 articles of 10 KB saved over the last 365 days (oldest first), 30 download categories
// on three sites, four auto-filing favourites; the last five days unread, every 33rd article in
// the recycle bin, every 20th a favourite. Built through the news view in transactions of
// 10,000 rows: a file of about a gigabyte.
#pragma once

#include "platform/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace yearOfNews {

constexpr int kArticles = 100000;
constexpr int kPageBytes = 10 * 1024;
constexpr int kCategories = 30;
constexpr int kUnreadDays = 5; // a harvest's articles stay unread for a few days
const QStringList kFavourites = {"体育", "NBA", "足球", "网球"};
const QDate kToday = QDate::currentDate();

// The list address of download category 0..kCategories-1 (site category / 10).
QString keyUrl(int category);
// The day article i was saved on.
QDate articleDay(int i);
// The address of article i.
QString articleUrl(int i);
// The page of article i: kPageBytes of UTF-8 Chinese text with its number as the heading.
QString page(int i);

// Fills a delivered database: the categories, the favourites and the articles.
void build(Connection& cn);
// Stores the navigation text of the three sites with the fixed views around them, as a refresh
// of the definitions leaves it.
void storeNavigation(Connection& cn);

} // namespace yearOfNews
