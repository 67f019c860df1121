/*
 * Gives each test its own news database: SetUp selects a fresh temporary program folder, creates
 * the delivered database at the news path, opens it and shares the connection as gbl::cnNews, and
 * TearDown clears that pointer and the date patterns and gives now() back the real clock. add
 * stores an article through a parameterised insert, and scalar reads the single value of a query.
 */
#include "support/NewsDbFixture.h"

void NewsDbTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    gbl::setProgramFolder(dir.path());
    createDeliveredDatabase(newsdb::path());
    OpenNewsDatabase(cn);
    gbl::cnNews = &cn;
    gbl::dateFormatDict.clear();
}

void NewsDbTest::TearDown()
{
    gbl::cnNews = nullptr;
    gbl::dateFormatDict.clear();
    jet::setClock({});
}

int NewsDbTest::add(const Article& a)
{
    Command insert(cn, QStringLiteral("insert into news (category_ID, URL, NewsTitle, NewsDate, DownloadDate, "
                                      "NewsContent, favoratecategory, isFavorate, isNew) values (?,?,?,?,?,?,?,?,?)"));
    const QString url = a.url.isEmpty() ? QStringLiteral("http://site/%1.htm").arg(++counter) : a.url;
    // The download time is the news day at 08:00, and isFavorate is true for any favourite other
    // than "<Default>".
    for (const QVariant& v : QVariantList{a.categoryId, url, a.title, a.newsDate, QDateTime(a.newsDate, QTime(8, 0)),
                                          a.content, a.favourite, a.favourite != QLatin1String("<Default>"), a.isNew ? 1 : 0})
        insert.appendParameter(QString(), v);
    insert.execute();
    // The newest row has the highest newsID, so max(newsID) identifies the article just inserted.
    return scalar(QStringLiteral("select max(newsID) from news")).toInt();
}

QVariant NewsDbTest::scalar(const QString& sql) { return cn.execute(sql).field(0).value(); }
