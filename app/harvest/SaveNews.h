// The last stage of a harvest: one row of table news per processed article whose address
// carries a day of the fetch window, filed into a favourite category by the user's keyword
// lists. Each saved article costs one category lookup, one scan of the auto-filing categories
// and one insert through a recordset opened empty, so no existing article is read.
#pragma once

#include "download/PageDictionary.h"
#include "harvest/ArticleFiling.h"
#include "platform/TextDictionary.h"

#include <QString>

class Connection;
class ProgressView;

// Saves every article of dictNewsPage in its order and shows the saved count; only saved
// articles move the display. Its own failures report "SaveNews()" and it goes on.
void SaveNews(const TextDictionary& dictNewsCategory, const TextDictionary& dictNewsDesc,
              const PageDictionary& dictNewsPage, Connection& connection, ProgressView& view);

// Writes the row of one article, titled by its link text or, when that holds nothing readable,
// by its page (articleTitle); false when its address holds no day of the window, or on a
// failure (reported as "SaveOneNews", for instance when its category is gone).
bool SaveOneNews(const TextDictionary& dictNewsCategory, const TextDictionary& dictNewsDesc,
                 const PageDictionary& dictNewsPage, Connection& connection, const QString& url,
                 const FetchWindow& window);

// The first auto-filing favourite category whose title keywords occur in title or whose content
// keywords occur in pageText; "<Default>" when none does (or on a failure, reported as
// "FindWhichFavorateCategory"). A keyword column without a value holds no keywords.
QString FindWhichFavorateCategory(const QString& title, const QString& pageText);
