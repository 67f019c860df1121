// An article of the demo news world shown in the viewer with the news world stopped: with its
// resources stored it shows every picture and its style sheet; without them (a harvest with
// "SaveImages" 0) the same page shows none, so the first result comes from the store. With the
// world running, what is not stored comes from the network.
#include "WindowFixture.h"

#include "download/DownloadScheduler.h"
#include "download/GetPageText.h"
#include "download/RecordingProgressView.h"
#include "harvest/ResourceStage.h"
#include "support/NewsWorld.h"
#include "ui/common/WebView.h"

#include <QJsonArray>
#include <QWebEngineScript>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

namespace {

// Runs a script beside the page's own (which may not run) and gives its result.
QVariant evaluate(QWebEngineView* view, const QString& script)
{
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        ADD_FAILURE() << "the page did not answer the script";
    return result;
}

struct OfflineCase {
    const char* name;
    bool resourcesStored;
    bool worldStopped;
    bool picturesShown;
};

} // namespace

TEST_F(WindowTest, ArticleShowsItsStoredPicturesWithTheNewsWorldStopped)
{
    for (const OfflineCase& c : {OfflineCase{"stored, offline", true, true, true}, OfflineCase{"not stored, offline", false, true, false},
                                 OfflineCase{"not stored, online", false, false, true}}) {
        SCOPED_TRACE(c.name);
        auto world = std::make_unique<NewsWorld>();
        QString manifest, url, html;
        ASSERT_TRUE(GetPageText(world->address() + "manifest.json", 0, manifest));
        url = QJsonDocument::fromJson(manifest.toUtf8()).object()["categories"].toArray()[0].toObject()["articles"]
                  .toArray()[0].toObject()["url"].toString();
        ASSERT_TRUE(GetPageText(url, 0, html));
        const QString title = QStringLiteral("图片新闻 ") + c.name;
        add({title, dayTwo, true, categoryOf(soccerKey), QStringLiteral("<Default>"), html, url});
        if (c.resourcesStored) {
            RecordingProgressView view;
            DownloadScheduler scheduler(view);
            PageDictionary pages;
            TextDictionary titles;
            pages.add(url, html);
            titles.add(url, title);
            SaveNewsResources(scheduler, pages, titles);
        }
        if (c.worldStopped) {
            ASSERT_TRUE(world->stop());
            world.reset();
        }
        if (!c.resourcesStored)
            cn.execute("delete from resource"); // the world may have come back on the same port

        auto* WB = window->findChild<WebView*>(QStringLiteral("WB"));
        QSignalSpy loaded(WB, &QWebEngineView::loadFinished);
        clickNode(soccerKey);
        const int row = int(titles().indexOf(title));
        ASSERT_GE(row, 0);
        clickRow(row);
        ASSERT_TRUE(loaded.wait(20000));
        const QVariantList widths = evaluate(WB, "Array.from(document.images).map(i => i.naturalWidth)").toList();
        ASSERT_EQ(widths.size(), 2); // the site's logo and the article's photo
        for (const QVariant& w : widths)
            EXPECT_EQ(w.toInt() > 0, c.picturesShown) << w.toInt();
        // The style sheet colours the headline in the site's colour.
        EXPECT_EQ(evaluate(WB, "getComputedStyle(document.querySelector('h1')).color").toString() == "rgb(0, 102, 204)",
                  c.picturesShown);
        EXPECT_EQ(evaluate(WB, "document.baseURI").toString(), QString(url).replace("http://", "velmora-http://"));
    }
}
