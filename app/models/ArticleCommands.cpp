/*
 * Builds the id-list SQL tails and runs the article statements on the shared connection. A move
 * opens an updatable recordset and writes each row separately.
 */
#include "models/ArticleCommands.h"

#include "definitions/NewsConnection.h"

QString idList(const QList<long>& ids)
{
    QString list = QStringLiteral("(");
    for (const long id : ids)
        list += QString::number(id) + QLatin1Char(',');
    // Every id is followed by a comma, and the last comma becomes the closing bracket.
    list[list.size() - 1] = QLatin1Char(')');
    return list;
}

// Used as the tail after the statement's "newsid" column, like isId.
QString inIds(const QList<long>& ids) { return QStringLiteral(" in ") + idList(ids); }

QString isId(long id) { return QLatin1Char('=') + QString::number(id); }

QStringList articleTitles(const QList<long>& ids)
{
    QStringList titles;
    Recordset rs = newsConnection().execute(QStringLiteral("select newstitle from news where newsid in ") + idList(ids));
    for (; !rs.isEOF(); rs.moveNext())
        titles.append(rs.field(QStringLiteral("newsTitle")).value().toString());
    return titles;
}

void deleteArticles(const QList<long>& ids)
{
    // now() stamps the deletion so the recycle-bin purge can age it.
    newsConnection().execute(QStringLiteral("update news set isdeleted=1 ,datedeleted=now() where newsID in ") + idList(ids));
}

void restoreArticles(const QString& which)
{
    // Only the flag is cleared; datedeleted keeps its value.
    newsConnection().execute(QStringLiteral("update news set isdeleted=0 where newsid") + which);
}

void moveArticles(const QString& which, const QString& favourite)
{
    Recordset rs;
    rs.open(QStringLiteral("select * from news where newsID") + which, newsConnection(), CursorType::Dynamic,
            LockType::Optimistic);
    for (; !rs.isEOF(); rs.moveNext()) {
        // Each row becomes a favourite in that category, is taken out of the recycle bin, and is
        // saved on its own.
        rs.field(QStringLiteral("favoratecategory")).setValue(favourite);
        rs.field(QStringLiteral("isDeleted")).setValue(false);
        rs.field(QStringLiteral("isFavorate")).setValue(true);
        rs.update();
    }
}
