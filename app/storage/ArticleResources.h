// The pictures and style sheets kept with the articles: table resource holds each fetched
// address once (its content type and bytes), table newsresource links an article (newsID) to
// the resources its page uses. When an article row goes (the recycle-bin purge, or any other
// delete), a trigger removes its links and every resource that no other article links, so no
// resource outlives its last article. The stored article page is never changed. Lookups go by
// the unique index on URL and the link keys: one probe each; the delete trigger costs one probe
// per link of the article deleted.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class Connection;
class QUrl;

struct StoredResource {
    QString contentType;
    QByteArray body;
};

// The address under which a resource is stored and looked up: the URL without fragment, dot
// segments removed, the scheme's default port dropped, fully percent-encoded (as a browser
// asks for it).
QString canonicalResourceUrl(const QUrl& url);

// Creates the two tables, their index and the delete trigger when the database lacks them; an
// existing database keeps all its rows.
void ensureArticleResourceTables(Connection& cn);

// The resourceID stored for the address, if any.
std::optional<qint64> storedResourceID(Connection& cn, const QString& url);
// Stores the resource unless its address is stored already; its resourceID either way.
qint64 storeResource(Connection& cn, const QString& url, const QString& contentType, const QByteArray& body);
// Links the article to the resource (once).
void linkResource(Connection& cn, qint64 newsID, qint64 resourceID);
// The stored resource of an address, if any.
std::optional<StoredResource> findStoredResource(Connection& cn, const QString& url);
// The newsID of the stored article with this address, if any.
std::optional<qint64> newsIDOfUrl(Connection& cn, const QString& url);
