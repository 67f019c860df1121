// The resource tables in a database from before pictures were kept: its first open adds them and
// keeps every row; the link trigger then removes a resource only with its last article.
#include "platform/Command.h"
#include "storage/ArticleResources.h"
#include "support/NewsDbFixture.h"

#include <QUrl>

namespace {

// Each test opens the delivered database, which already has the resource tables and the link
// trigger.
class ArticleResourcesTest : public NewsDbTest {
protected:
    int count(const QString& sql) { return scalar(sql).toInt(); }
};

TEST_F(ArticleResourcesTest, AnOlderDatabaseGetsTheTablesAtOpenAndKeepsItsRows)
{
    const int id = add({QStringLiteral("旧新闻")});
    // Dropping the trigger and both tables and closing the connection leaves a database shaped
    // like an older one.
    cn.execute(QStringLiteral("drop trigger news_row_resources"));
    cn.execute(QStringLiteral("drop table newsresource"));
    cn.execute(QStringLiteral("drop table resource"));
    cn.close();

    // This open recreates the tables and keeps the existing article.
    OpenNewsDatabase(cn);
    EXPECT_EQ(count(QStringLiteral("select count(1) from news where newsID=%1").arg(id)), 1);
    EXPECT_EQ(count(QStringLiteral("select count(1) from resource")), 0);
    linkResource(cn, id, storeResource(cn, QStringLiteral("http://s.cn/a.png"), QStringLiteral("image/png"), QByteArray("\x89PNG", 4)));
    cn.close();
    OpenNewsDatabase(cn); // a second open changes nothing
    EXPECT_EQ(count(QStringLiteral("select count(1) from newsresource where newsID=%1").arg(id)), 1);
    EXPECT_EQ(findStoredResource(cn, QStringLiteral("http://s.cn/a.png"))->body, QByteArray("\x89PNG", 4));
}

TEST_F(ArticleResourcesTest, AResourceGoesWithItsLastArticle)
{
    const int first = add({}), second = add({});
    const qint64 shared = storeResource(cn, QStringLiteral("http://s.cn/logo.png"), QStringLiteral("image/png"), "L");
    const qint64 own = storeResource(cn, QStringLiteral("http://s.cn/p1.png"), QStringLiteral("image/png"), "P");
    // Storing the same address again returns the existing id.
    EXPECT_EQ(storeResource(cn, QStringLiteral("http://s.cn/logo.png"), QStringLiteral("image/png"), "other"), shared);
    linkResource(cn, first, shared);
    linkResource(cn, first, own);
    linkResource(cn, second, shared);
    linkResource(cn, second, shared); // once
    // Three links remain: the first article has two and the second has one, because the repeated
    // link was not stored again.
    EXPECT_EQ(count(QStringLiteral("select count(1) from newsresource")), 3);

    // Deleting the first article removes its own resource, which had no other link, and keeps the
    // shared one.
    cn.execute(QStringLiteral("delete from news where newsID=%1").arg(first));
    EXPECT_FALSE(storedResourceID(cn, QStringLiteral("http://s.cn/p1.png")).has_value());
    EXPECT_EQ(storedResourceID(cn, QStringLiteral("http://s.cn/logo.png")), shared);
    // With its last article gone the shared resource goes too, along with every link.
    cn.execute(QStringLiteral("delete from news where newsID=%1").arg(second));
    EXPECT_EQ(count(QStringLiteral("select count(1) from resource")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(1) from newsresource")), 0);
}

TEST(CanonicalResourceUrl, IsTheAddressABrowserAsksFor)
{
    // Default ports and fragments are dropped, the host is lower-cased, dot segments are resolved,
    // and spaces and non-ASCII path text are percent-encoded. A query and a non-default port are
    // kept.
    const QList<std::pair<QString, QString>> cases = {
        {"http://S.cn:80/a/./b/../c.png#x", "http://s.cn/a/c.png"},
        {"https://s.cn:443/a.png", "https://s.cn/a.png"},
        {"http://s.cn:8080/a b.png?q=1", "http://s.cn:8080/a%20b.png?q=1"},
        {"http://s.cn/图/1.png", "http://s.cn/%E5%9B%BE/1.png"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(canonicalResourceUrl(QUrl(in)), out) << in.toStdString();
}

} // namespace
