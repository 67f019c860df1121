// The statements behind the article commands, on the shared connection, for a list of article
// ids: to the recycle bin (stamped now, so the purge can count its ten days), back out of it
// (the deletion date stays), and into a favourite category (which also takes an article out of
// the recycle bin). Each is one statement over the ids, or one pass over their rows for a move.
// Failures are thrown to the calling command, which handles them in its own style.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// "(" + each id + "," with the last "," replaced by ")": ids 7, 9 and 12 give "(7,9,12)".
QString idList(const QList<long>& ids);
// Which articles a statement names after its "newsID" column: " in (7,9,12)" for the selected
// ones, "=7" for the current one alone.
QString inIds(const QList<long>& ids);
QString isId(long id);

// The titles of the articles, in the order the database returns them.
QStringList articleTitles(const QList<long>& ids);
void deleteArticles(const QList<long>& ids);
void restoreArticles(const QString& which);
void moveArticles(const QString& which, const QString& favourite);
