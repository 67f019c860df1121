/*
 * Counts unread articles for one tree node kind, for every date at once, and in total. Every query
 * runs on the shared connection inside an error guard. A failure therefore reads as 0 or as an
 * empty table rather than reaching the tree.
 */
#include "models/CountNewNews.h"

#include "definitions/ChangeSql.h"
#include "definitions/NewsConnection.h"
#include "platform/Command.h"

namespace {

// An empty result counts 0; the count is the first column.
long firstCount(Recordset rs) { return rs.isEOF() ? 0 : long(rs.field(0).value().toLongLong()); }

long countOf(const QString& sql)
{
    long count = 0;
    // On any error the count stays 0.
    ignoringErrors([&] { count = firstCount(newsConnection().execute(sql)); });
    return count;
}

long dateCount(const QDate& date)
{
    long count = 0;
    ignoringErrors([&] {
        Command cmd(newsConnection(), QStringLiteral("select count(1) from news where isnew<>0 and newsdate=?"));
        // The date is bound as a parameter rather than placed in the text.
        cmd.appendParameter(QStringLiteral("dteDate"), date);
        count = firstCount(cmd.execute());
    });
    return count;
}

} // namespace

long CountNewNews(NewCountOf what, const QString& keyURL, const QDate& date, const QString& favourite)
{
    switch (what) {
    case NewCountOf::Favourite:
        return countOf(QStringLiteral("select count(1) from news where isnew<>0 and isFavorate<>0 and isDeleted=0 "
                                      "and favoratecategory='")
                       + changeSql(favourite) + QLatin1Char('\''));
    case NewCountOf::RecycleBin:
        // Deleted articles count here whether or not they are favourites.
        return countOf(QStringLiteral("select count(1) from news where isnew<>0 and isDeleted<>0 "));
    case NewCountOf::DownloadCategory:
        // Favourites and deleted articles are excluded, so each article counts under just one of
        // its nodes.
        return countOf(QStringLiteral("select count(1) from news where isnew<>0 and isFavorate=0 and isdeleted=0 "
                                      "and category_ID=(select category_ID from category where keyUrl='")
                       + changeSql(keyURL) + QStringLiteral("')"));
    case NewCountOf::Date:
        return dateCount(date);
    }
    // Reached only for a value outside the listed cases.
    return 0;
}

QHash<double, long> newCountsByDate()
{
    QHash<double, long> counts;
    ignoringErrors([&] {
        // The serial as stored (an expression is read as the number it is, not as a date).
        Recordset rs = newsConnection().execute(QStringLiteral(
            "select newsdate+0, count(1) from news where isnew<>0 and typeof(newsdate) in ('integer','real') group by newsdate"));
        for (; !rs.isEOF(); rs.moveNext())
            counts.insert(rs.field(0).value().toDouble(), long(rs.field(1).value().toLongLong()));
    });
    return counts;
}

// Favourites count toward the total, but deleted articles do not.
long totalNewCount() { return countOf(QStringLiteral("Select count(1) from news where isnew<>0 and isdeleted=0")); }
