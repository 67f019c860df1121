// The article viewer WB: a page stored from a GBK-declared source shows its Chinese text, a
// script in a stored page does not run, and the page file keeps the stored text byte for byte.
#include "WindowFixture.h"

#include "ui/common/WebView.h"

#include <QFile>
#include <QSignalSpy>

namespace {

// The page's text as the view renders it.
QString plainText(QWebEngineView* view)
{
    QString text;
    bool done = false;
    view->page()->toPlainText([&](const QString& t) {
        text = t;
        done = true;
    });
    QTest::qWaitFor([&] { return done; }, 10000);
    return text;
}

} // namespace

TEST_F(WindowTest, GbkDeclaredPageShowsItsChineseAndRunsNoScript)
{
    const QString page = QStringLiteral(
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"><title>t</title></head>"
        "<body><p>中超联赛：申花主场战胜国安</p>"
        "<script>document.body.appendChild(document.createTextNode('SCRIPT-RAN'));</script></body></html>");
    const int id = add({QStringLiteral("申花胜国安"), dayTwo, true, categoryOf(cslKey), QStringLiteral("<Default>"), page});
    auto* WB = window->findChild<WebView*>(QStringLiteral("WB"));
    QSignalSpy loaded(WB, &QWebEngineView::loadFinished);
    clickNode(cslKey);
    const int row = int(titles().indexOf(QStringLiteral("申花胜国安")));
    ASSERT_GE(row, 0);
    clickRow(row);
    ASSERT_TRUE(loaded.wait(20000));
    EXPECT_TRUE(loaded.last().at(0).toBool());
    const QString text = plainText(WB);
    EXPECT_TRUE(text.contains(QStringLiteral("中超联赛：申花主场战胜国安"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("SCRIPT-RAN")));

    QFile file(WB->lastAddress());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), page.toUtf8());
    EXPECT_EQ(scalar(QStringLiteral("select isnew from news where newsid=%1").arg(id)).toInt(), 0);
}

TEST(WebViewAddress, LocalPathsGoThroughThePageSchemeAndAddressesStay)
{
    EXPECT_EQ(viewUrl(QStringLiteral("/tmp/x/page.html")).toString(), QStringLiteral("velmora-page:/tmp/x/page.html"));
    EXPECT_EQ(viewUrl(QStringLiteral("http://a.test/ad.htm")).toString(), QStringLiteral("http://a.test/ad.htm"));
}
