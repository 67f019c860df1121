// The delivered database: a new sports.inf with the four tables news, category,
// favoratecategory and BaseInfo, the single BaseInfo row holding the shipped definition texts
// and the built-in favourite category "<Default>", protected by the program's password.
//
// news is a view over news_row (every column but the page) and news_content (the pages), so
// the counts and lists, which never read the page, scan only small rows and their indexes; its
// INSTEAD OF triggers make "insert into news", "update news set …" and "delete from news …"
// work as written. Yes/no columns hold -1 or 0 whatever a statement writes (AFTER triggers turn
// any other value into -1, NULL into 0). Dates are date serials. The file carries planner
// statistics for a database of years of use, so the counts keep to their partial indexes.
// Writes that touch only news_row's columns run on news_row itself (newsViewOverTable), and a
// row deleted there takes its page with it. The text columns that statements compare (URL,
// keyURL, the site, category and favourite names) compare and sort without regard to ASCII
// letter case; the file's user_version says so (1), and a file of an earlier build (0) is
// rebuilt to it once, at its first open, in one transaction: O(rows) then, nothing afterwards.
#pragma once

#include "platform/SelectStatement.h"

#include <QString>

class Connection;

// The news view over its row table, for the connection's writes.
inline const ViewOverTable newsViewOverTable{QStringLiteral("news"), QStringLiteral("news_row"), QStringLiteral("newsID"),
                                            {QStringLiteral("NewsContent")}};

// Creates the file from the embedded schema; AppError when the file exists or cannot be written.
void createDeliveredDatabase(const QString& path);
// Brings a database made by an earlier build up to the current schema, in place and in one
// transaction, keeping every row and id; a current database is left as it is. On failure
// nothing is changed and the error is raised.
void upgradeNewsDatabase(Connection& cn);
