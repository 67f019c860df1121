/*
 * Serves a stored article through custom schemes that mirror web addresses. showArticleFile
 * records which page the next load stands for and returns its mirror address. MirrorHandler
 * answers each mirror request, and ArticleRequests filters and redirects the page's sub-requests.
 * The one shared state is the last shown article in shown(), read on every mirror request, so
 * after a second showArticleFile only the new article's address is answered from a page file.
 */
#include "ui/common/ArticleServing.h"

#include "definitions/NewsConnection.h"
#include "platform/ErrorStyles.h"
#include "storage/ArticleResources.h"

#include <QBuffer>
#include <QFile>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace {

const QString mirrorPrefix = QStringLiteral("velmora-");

// The mirror schemes are known to the web engine only when registered before the application
// object exists, so they are registered when the program loads.
void registerMirrorSchemes()
{
    // Default ports 80 and 443 match http and https, so a mirror address without a port names the
    // same host and port as its web address.
    for (const auto& [name, port] : {std::pair{"velmora-http", 80}, std::pair{"velmora-https", 443}}) {
        QWebEngineUrlScheme scheme(name);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::HostAndPort);
        scheme.setDefaultPort(port);
        scheme.setFlags(QWebEngineUrlScheme::CorsEnabled);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}
Q_CONSTRUCTOR_FUNCTION(registerMirrorSchemes)

bool isWebScheme(const QString& scheme) { return scheme == QLatin1String("http") || scheme == QLatin1String("https"); }

QUrl mirrorOf(const QUrl& web)
{
    QUrl mirror(web);
    mirror.setScheme(mirrorPrefix + web.scheme());
    return mirror;
}

QUrl webOf(const QUrl& mirror)
{
    QUrl web(mirror);
    web.setScheme(mirror.scheme().mid(mirrorPrefix.size()));
    return web;
}

// The article shown last: its canonical address and its page file.
struct ShownArticle {
    QString address;
    QString pageFile;
};
ShownArticle& shown()
{
    static ShownArticle article;
    return article;
}

std::optional<StoredResource> stored(const QUrl& web)
{
    std::optional<StoredResource> found;
    // found stays empty unless the lookup inside ignoringErrors completes, so a failed lookup
    // counts as not stored.
    ignoringErrors([&] { found = findStoredResource(newsConnection(), canonicalResourceUrl(web)); });
    return found;
}

// Answers the mirror addresses: the article page from its file, the rest from the store,
// else from the network.
class MirrorHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        const QUrl web = webOf(job->requestUrl());
        if (canonicalResourceUrl(web) == shown().address)
            return replyWithPage(job);
        if (const auto resource = stored(web)) {
            auto* buffer = new QBuffer(job);
            buffer->setData(resource->body);
            buffer->open(QIODevice::ReadOnly);
            // Only the media type before any ';' is passed, so "text/html; charset=gbk" becomes
            // "text/html"; the buffer is parented to the job so it goes when the job does.
            job->reply(resource->contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLatin1(), buffer);
            return;
        }
        job->redirect(web);
    }

private:
    static void replyWithPage(QWebEngineUrlRequestJob* job)
    {
        auto* file = new QFile(shown().pageFile, job);
        // The file is parented to the job, so it is closed and freed with the job whether or not
        // it opens.
        if (!file->open(QIODevice::ReadOnly))
            return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        job->reply(QByteArrayLiteral("text/html;charset=utf-8"), file);
    }
};

// On the article's page: pictures and style sheets only; stored web ones come from the mirror.
class ArticleRequests : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const auto type = info.resourceType();
        if (type == QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
            return;
        if (type != QWebEngineUrlRequestInfo::ResourceTypeImage && type != QWebEngineUrlRequestInfo::ResourceTypeStylesheet)
            return info.block(true);
        const QUrl url = info.requestUrl();
        // Only web-scheme requests from a mirror page are redirected; relative references already
        // carry the mirror scheme, and unstored ones go to the network unchanged.
        if (isWebScheme(url.scheme()) && info.firstPartyUrl().scheme().startsWith(mirrorPrefix) && stored(url))
            info.redirect(mirrorOf(url));
    }
};

} // namespace

QUrl showArticleFile(const QString& articleAddress, const QString& pageFile)
{
    const QUrl web(articleAddress.trimmed());
    shown() = {canonicalResourceUrl(web), pageFile};
    return mirrorOf(web.adjusted(QUrl::RemoveFragment));
}

void installArticleServing(QWebEnginePage* page)
{
    QWebEngineProfile* profile = page->profile();
    for (const char* scheme : {"velmora-http", "velmora-https"})
        if (!profile->urlSchemeHandler(scheme))
            profile->installUrlSchemeHandler(scheme, new MirrorHandler(profile));
    page->setUrlRequestInterceptor(new ArticleRequests(page));
}
