/*
 * Stores fetched resources once per address in the resource table and links them to articles in
 * newsresource. Callers create the tables with ensureArticleResourceTables first, turn an address
 * into its stored form with canonicalResourceUrl, store the bytes with storeResource and link the
 * returned id with linkResource. findStoredResource and storedResourceID later read by that same
 * canonical address, with the address bound as a query parameter.
 */
#include "storage/ArticleResources.h"

#include "platform/Command.h"
#include "platform/Connection.h"

#include <QUrl>

namespace {

// Each statement uses "if not exists", and the trigger is attached to news_row, so that table must
// already exist when it is created.
const char* const resourceSchema[] = {
    "create table if not exists resource (resourceID integer primary key autoincrement, "
    "URL text not null unique, ContentType text, Body blob)",
    "create table if not exists newsresource (newsID integer not null, resourceID integer not null, "
    "primary key (newsID, resourceID))",
    "create index if not exists newsresource_by_resource on newsresource (resourceID)",
    // Resources of the deleted article that no other article links go first, then its links.
    "create trigger if not exists news_row_resources after delete on news_row begin "
    "delete from resource where resourceID in (select resourceID from newsresource where newsID = old.newsID) "
    "and not exists (select 1 from newsresource l where l.resourceID = resource.resourceID and l.newsID <> old.newsID); "
    "delete from newsresource where newsID = old.newsID; end",
};

// The first field of the first row of a one-parameter query, if there is a row.
std::optional<QVariant> firstValue(Connection& cn, const QString& sql, const QVariant& parameter)
{
    Command query(cn, sql);
    query.appendParameter(QStringLiteral("p"), parameter);
    Recordset rs = query.execute();
    // No row gives nullopt, which stays distinct from a row whose field is NULL.
    if (rs.isEOF())
        return std::nullopt;
    return rs.field(0).value();
}

} // namespace

QString canonicalResourceUrl(const QUrl& url)
{
    // Resolving against itself removes the dot segments as a browser does.
    QUrl clean = url.resolved(QUrl(url.path(QUrl::FullyEncoded), QUrl::StrictMode)).adjusted(QUrl::RemoveFragment);
    clean.setQuery(url.query(QUrl::FullyEncoded), QUrl::StrictMode);
    if ((clean.scheme() == QLatin1String("http") && clean.port() == 80)
        || (clean.scheme() == QLatin1String("https") && clean.port() == 443))
        clean.setPort(-1);
    return clean.toString(QUrl::FullyEncoded);
}

void ensureArticleResourceTables(Connection& cn)
{
    for (const char* statement : resourceSchema)
        cn.execute(QString::fromLatin1(statement));
}

std::optional<qint64> storedResourceID(Connection& cn, const QString& url)
{
    const auto id = firstValue(cn, QStringLiteral("select resourceID from resource where URL=?"), url);
    return id ? std::optional<qint64>(id->toLongLong()) : std::nullopt;
}

qint64 storeResource(Connection& cn, const QString& url, const QString& contentType, const QByteArray& body)
{
    // An address already stored returns its id without inserting, since URL is unique and a second
    // insert would fail.
    if (const auto id = storedResourceID(cn, url))
        return *id;
    Command insert(cn, QStringLiteral("insert into resource (URL, ContentType, Body) values (?,?,?)"));
    insert.appendParameter(QStringLiteral("url"), url);
    insert.appendParameter(QStringLiteral("type"), contentType);
    insert.appendParameter(QStringLiteral("body"), body);
    insert.execute();
    // The id is read back by URL, and the row was just inserted, so the lookup finds it.
    return *storedResourceID(cn, url);
}

void linkResource(Connection& cn, qint64 newsID, qint64 resourceID)
{
    // Both ids are numbers formatted into the text, and "insert or ignore" makes a repeated link a
    // no-op under the composite primary key.
    cn.execute(QStringLiteral("insert or ignore into newsresource (newsID, resourceID) values (%1, %2)")
                   .arg(newsID).arg(resourceID));
}

std::optional<StoredResource> findStoredResource(Connection& cn, const QString& url)
{
    Command query(cn, QStringLiteral("select ContentType, Body from resource where URL=?"));
    query.appendParameter(QStringLiteral("url"), url);
    Recordset rs = query.execute();
    if (rs.isEOF())
        return std::nullopt;
    // A NULL content type reads as an empty string.
    return StoredResource{rs.field(0).value().toString(), rs.field(1).value().toByteArray()};
}

std::optional<qint64> newsIDOfUrl(Connection& cn, const QString& url)
{
    const auto id = firstValue(cn, QStringLiteral("select newsID from news where URL=?"), url);
    return id ? std::optional<qint64>(id->toLongLong()) : std::nullopt;
}
