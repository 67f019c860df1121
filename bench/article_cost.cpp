// The per-article cost of a harvest's last two stages: processing (FetchNews) and saving
// (SaveOneNews: date from the address, category lookup, keyword scan over the auto-filing
// categories, insert through a recordset opened empty) for 200 articles of 100 KB, against a
// bare prepared insert of the same rows into the same database, side by side in one run.
// Prints both per-article times and ours / bare insert.
#include "harvest/DatePattern.h"
#include "harvest/FetchNews.h"
#include "harvest/SaveNews.h"
#include "platform/Command.h"
#include "platform/Recordset.h"
#include "storage/gblModule.h"
#include "support/BenchNewsDb.h"
#include "support/BenchTiming.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr int kArticles = 200;
// The target size is counted in UTF-8 bytes, so the Chinese text counts at its encoded length
// rather than its character count.
constexpr int kPageSize = 100 * 1024;

// Appends the same paragraph until the UTF-8 size reaches kPageSize. The running size is advanced
// by the paragraph's byte length each round instead of re-encoding the page, so the body ends at
// or just past 100 KB before the closing tags.
QString articlePage(int i)
{
    QString page = "<html><head><title>第" + QString::number(i) + "篇</title></head><body bgcolor=white>\n";
    const QString paragraph = "<p>本报讯 中国队在昨晚的比赛中以二比一获胜，主教练赛后表示球队表现出色。</p>\n"
                              "<script>if(x){window.close();}</script>\n";
    const qsizetype step = paragraph.toUtf8().size();
    for (qsizetype size = page.toUtf8().size(); size < kPageSize; size += step)
        page += paragraph;
    return page + "</body></html>\n";
}

// The query's where 1=0 matches no rows, so the recordset opens empty and addNew appends the one
// category with its title and content keywords and autocategory set to 1.
void addFavourite(Connection& cn, const QString& name, const QString& keyTitle, const QString& keyContent)
{
    Recordset rs;
    rs.open("select * from favoratecategory where 1=0", cn, CursorType::Dynamic, LockType::Optimistic);
    rs.addNew();
    rs.field("favoratecategory").setValue(name);
    rs.field("autocategory").setValue(1);
    rs.field("keytitle").setValue(keyTitle);
    rs.field("keycontent").setValue(keyContent);
    rs.update();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchNewsDb db;
    Connection& cn = db.cn;
    gbl::dateFormatDict.add("yyyymmdd", "yyyymmdd");
    cn.execute("insert into category (keyURL, web, category, checked) values ('http://s.test/list.htm','S','News',1)");
    addFavourite(cn, "NBA", "NBA 湖人 火箭", "姚明 易建联");
    addFavourite(cn, "Tennis", "网球 温网", "费德勒");

    const QString today = formatDatePattern(QDateTime::currentDateTime(), "yyyymmdd");
    TextDictionary category, desc, pages;
    for (int i = 0; i < kArticles; ++i) {
        const QString url = "http://s.test/" + today + "/a" + QString::number(i) + ".htm";
        category.add(url, "http://s.test/list.htm");
        desc.add(url, "第" + QString::number(i) + "篇 中国队获胜");
        pages.add(url, articlePage(i));
    }

    int saved = 0;
    const FetchWindow window(1, gbl::dateFormatDict.keys(), QDateTime::currentDateTime());
    const double oursMs = milliseconds([&] {
        for (const QString& url : pages.keys()) {
            const QString processed = FetchNews(pages.item(url), desc.item(url));
            PageDictionary one; // pages are held compactly between the two stages
            one.add(url, processed);
            saved += SaveOneNews(category, desc, one, cn, url, window) ? 1 : 0;
        }
    });

    // The bare baseline inserts the unprocessed page with fixed flags and a single prepared
    // statement, with no date parsing and no category or keyword work.
    const QString insertSql = "insert into news (category_ID, URL, NewsTitle, NewsDate, DownloadDate, NewsContent, "
                              "favoratecategory, isFavorate, isNew) values (?,?,?,?,?,?,?,?,?)";
    const double bareMs = milliseconds([&] {
        for (const QString& url : pages.keys()) {
            Command insert(cn, insertSql);
            // Adding ?bare keeps these rows' URLs apart from those the first stage saved.
            for (const QVariant& v : QVariantList{1, url + "?bare", desc.item(url), QDateTime(QDate::currentDate(), QTime(0, 0)),
                                                  QDateTime::currentDateTime(), pages.item(url), "<Default>", 0, 1})
                insert.appendParameter(QString(), v);
            insert.execute();
        }
    });

    std::printf("%d articles of %d KB, %d saved\n", kArticles, kPageSize / 1024, saved);
    std::printf("ours (FetchNews + SaveOneNews): %8.3f ms per article\n", oursMs / kArticles);
    std::printf("bare prepared insert:           %8.3f ms per article\n", bareMs / kArticles);
    // Values above 1 mean our path is slower. For example, 300 ms against 100 ms prints 3.00.
    std::printf("ratio ours / bare insert: %.2f\n", oursMs / bareMs);
    return 0;
}
