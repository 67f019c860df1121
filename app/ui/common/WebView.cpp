#include "ui/common/WebView.h"

#include "ui/common/ArticleServing.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <unistd.h>

namespace {

const QByteArray pageScheme = QByteArrayLiteral("velmora-page");

// The scheme is known to the web engine only when it is registered before the application
// object exists, so it is registered when the program loads. Chromium refuses to start its
// sandbox for the root user; for root the engine runs without it.
void registerPageScheme()
{
    QWebEngineUrlScheme scheme(pageScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}
Q_CONSTRUCTOR_FUNCTION(registerPageScheme)

// Answers velmora-page:/path with the file's bytes; HTML as UTF-8, other files by their type.
class PageFileHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        auto* file = new QFile(job->requestUrl().path(), job);
        if (!file->open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        QByteArray type = QMimeDatabase().mimeTypeForFile(QFileInfo(*file), QMimeDatabase::MatchExtension).name().toLatin1();
        if (type == "text/html" || type == "text/plain")
            type += ";charset=utf-8";
        job->reply(type, file);
    }
};

void installPageHandler()
{
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    if (!profile->urlSchemeHandler(pageScheme))
        profile->installUrlSchemeHandler(pageScheme, new PageFileHandler(profile));
}

// A page that keeps its main frame where the program sent it: links open on the desktop.
class StayingPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (type == NavigationTypeLinkClicked) {
            QDesktopServices::openUrl(url);
            return false;
        }
        return !isMainFrame || type == NavigationTypeTyped || type == NavigationTypeReload;
    }
};

// The target of a link meant for a new window: hands the address to the desktop and goes.
class ExternalLinkPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        QDesktopServices::openUrl(url);
        deleteLater();
        return false;
    }
};

} // namespace

QUrl viewUrl(const QString& address)
{
    const QUrl url(address);
    if (!url.scheme().isEmpty() && url.scheme().size() > 1) // "C:" is no scheme
        return url;
    QUrl page;
    page.setScheme(QString::fromLatin1(pageScheme));
    page.setPath(QFileInfo(address).absoluteFilePath());
    return page;
}

WebView::WebView(Scripts scripts, QWidget* parent) : QWebEngineView(parent)
{
    installPageHandler();
    setPage(new StayingPage(this));
    settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, scripts == Scripts::On);
    setContextMenuPolicy(Qt::NoContextMenu);
    // Before its first page a view has nothing to draw; its container shows instead.
    setVisible(false);
}

void WebView::navigate(const QString& address)
{
    last_ = address;
    setVisible(true);
    const QUrl url = viewUrl(address);
    const QString articleAddress = std::exchange(pageAddress_, QString());
    if (url.scheme() != QString::fromLatin1(pageScheme) || !QUrl(articleAddress).scheme().startsWith(QLatin1String("http")))
        return load(url);
    if (!std::exchange(servingArticles_, true))
        installArticleServing(page());
    load(showArticleFile(articleAddress, url.path()));
}

QWebEngineView* WebView::createWindow(QWebEnginePage::WebWindowType)
{
    // The view is only a vessel for the page, which removes itself once it has the address.
    auto* vessel = new QWebEngineView(this);
    vessel->setPage(new ExternalLinkPage(vessel));
    vessel->hide();
    connect(vessel->page(), &QObject::destroyed, vessel, &QObject::deleteLater);
    return vessel;
}
