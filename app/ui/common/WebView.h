// The web views behind Browser: the article viewer WB and the advert browsers. A local file is
// served through the "velmora-page" scheme as UTF-8 (the stored pages are Unicode whatever
// charset their <meta> still declares; the file itself is not touched), an address opens as it
// is. The view never leaves the page it was sent to on its own: a clicked link, also one meant
// for a new window, opens in the desktop's browser, and redirects of the main frame are refused.
// Article pages run without JavaScript. A view stays hidden until it is first sent to a page.
#pragma once

#include "models/ShowHtmlInBrowser.h"

#include <QUrl>
#include <QWebEngineView>

class WebView : public QWebEngineView, public Browser {
    Q_OBJECT
public:
    enum class Scripts { Off, On };
    explicit WebView(Scripts scripts, QWidget* parent = nullptr);

    // An address ("http://…") or a local file's path.
    void navigate(const QString& address) override;
    void setPageAddress(const QString& address) override { pageAddress_ = address; }
    // Where navigate sent the view last (the page file's path or the address).
    const QString& lastAddress() const { return last_; }

protected:
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;

private:
    QString last_;
    QString pageAddress_;
    bool servingArticles_ = false;
};

// The URL the view loads for an address or a local file's path.
QUrl viewUrl(const QString& address);
