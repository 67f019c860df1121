/*
 * Fetches and stores the pictures and style sheets of the articles saved in this harvest.
 * savedArticles collects each saved article's page references. fetchMissing downloads the
 * addresses that are neither fetched nor stored into a ResourcePool. addStyleSheetPictures then
 * reads the style sheets in the pool and appends the pictures they name. A second fetchMissing
 * gets those pictures, and storeAll writes everything in one transaction. The pool is the shared
 * state that every step queries.
 */
#include "harvest/ResourceStage.h"

#include "definitions/NewsConnection.h"
#include "download/DownloadScheduler.h"
#include "harvest/MainDownProc.h"
#include "harvest/PageResources.h"
#include "storage/ArticleResources.h"

#include <QHash>

namespace {

struct ArticleResources {
    qint64 newsID;
    QString title;
    QStringList urls; // page order; style sheets' pictures follow their sheet's run
};

// What the stage knows of each address: fetched in this harvest, or already stored.
class ResourcePool {
public:
    explicit ResourcePool(Connection& cn) : cn_(cn) { }

    // The stored-address lookup is cached, so each address costs at most one query.
    bool known(const QString& url) { return fetched_.contains(url) || storedID(url).has_value(); }
    void take(const QHash<QString, DownloadScheduler::Resource>& arrived)
    {
        for (auto it = arrived.begin(); it != arrived.end(); ++it)
            if (isKeptContentType(it->contentType))
                fetched_.insert(it.key(), *it);
    }
    // The resource's content type and bytes, fetched or stored; none when neither.
    std::optional<DownloadScheduler::Resource> get(const QString& url)
    {
        if (const auto it = fetched_.find(url); it != fetched_.end())
            return *it;
        // The cached ID check comes first, so an address that is not stored never loads a body.
        if (!storedID(url))
            return std::nullopt;
        const auto stored = findStoredResource(cn_, url);
        if (!stored)
            return std::nullopt;
        return DownloadScheduler::Resource{stored->contentType.toUtf8(), stored->body};
    }

private:
    std::optional<qint64> storedID(const QString& url)
    {
        // A missing ID is cached as well, so an address that is not stored is also queried only
        // once.
        if (!storedIDs_.contains(url))
            storedIDs_.insert(url, storedResourceID(cn_, url));
        return storedIDs_.value(url);
    }

    Connection& cn_;
    QHash<QString, DownloadScheduler::Resource> fetched_;
    QHash<QString, std::optional<qint64>> storedIDs_;
};

// The saved articles of the harvest with the addresses their pages name.
QList<ArticleResources> savedArticles(Connection& cn, const PageDictionary& dictNewsPage,
                                     const TextDictionary& dictNewsDesc)
{
    QList<ArticleResources> articles;
    for (const QString& url : dictNewsPage.keys())
        if (const auto id = newsIDOfUrl(cn, url))
            articles.append({*id, dictNewsDesc.item(url), pageResourceUrls(dictNewsPage.item(url), url)});
    return articles;
}

// One download run of the addresses not yet known; the arrivals join the pool.
void fetchMissing(DownloadScheduler& scheduler, ResourcePool& pool, const QList<ArticleResources>& articles)
{
    TextDictionary queue;
    for (const ArticleResources& a : articles)
        for (const QString& url : a.urls)
            if (!pool.known(url))
                queue.addIfAbsent(url, a.title);
    if (queue.count() == 0)
        return;
    for (const QString& url : queue.keys())
        scheduler.AddSingleUrl(url, queue.item(url));
    // Each resource of this run is limited to maxResourceBytes.
    scheduler.StartResourceDownload(maxResourceBytes);
    waitForBatch(scheduler);
    pool.take(scheduler.DownloadedResources());
    // The pool already holds the arrivals; clearing keeps them from mixing with the next run's.
    scheduler.DownloadedResources().clear();
}

// Appends to each article the pictures its style sheets name.
void addStyleSheetPictures(ResourcePool& pool, QList<ArticleResources>& articles)
{
    QHash<QString, QStringList> named;
    for (ArticleResources& a : articles) {
        // The loop iterates over a copy because a.urls grows inside it.
        for (const QString& url : QStringList(a.urls)) {
            // Each sheet is read once even when several articles name it; a missing or non-CSS
            // answer names nothing.
            if (!named.contains(url)) {
                const auto r = pool.get(url);
                named.insert(url, r && isStyleSheetType(r->contentType)
                                      ? styleSheetUrls(QString::fromUtf8(r->body), url) : QStringList());
            }
            for (const QString& picture : named.value(url))
                if (!a.urls.contains(picture))
                    a.urls << picture;
        }
    }
}

// Stores and links each article's resources in order while its total stays within the cap.
void storeAll(Connection& cn, ResourcePool& pool, const QList<ArticleResources>& articles)
{
    cn.beginTrans();
    try {
        for (const ArticleResources& a : articles) {
            qsizetype total = 0;
            for (const QString& url : a.urls) {
                const auto r = pool.get(url);
                // An oversized resource is skipped without stopping the rest: with the 16 MiB cap,
                // after 10 MiB an 8 MiB item is skipped but a later 5 MiB item is stored.
                if (!r || total + r->body.size() > maxArticleResourceBytes)
                    continue;
                total += r->body.size();
                linkResource(cn, a.newsID, storeResource(cn, url, QString::fromUtf8(r->contentType), r->body));
            }
        }
        cn.commitTrans();
    } catch (...) {
        // Any failure undoes every row of the stage before the error goes on to be reported.
        cn.rollbackTrans();
        throw;
    }
}

} // namespace

void SaveNewsResources(DownloadScheduler& scheduler, const PageDictionary& dictNewsPage, const TextDictionary& dictNewsDesc)
{
    reportingErrors(QStringLiteral("SaveNewsResources"), [&] {
        Connection& cn = newsConnection();
        QList<ArticleResources> articles = savedArticles(cn, dictNewsPage, dictNewsDesc);
        ResourcePool pool(cn);
        fetchMissing(scheduler, pool, articles);
        // The first run fetched the sheets themselves; only now can their pictures be read and
        // fetched by the second run.
        addStyleSheetPictures(pool, articles);
        fetchMissing(scheduler, pool, articles);
        storeAll(cn, pool, articles);
    });
}
