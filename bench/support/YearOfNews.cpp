/*
 * Generates the year-of-news contents: pure functions map an article number to its category, day,
 * address and page, and build inserts categories, favourites and articles through one
 * parameterized command in batched transactions; storeNavigation lists each site's categories by
 * the same keyUrl.
 */
#include "support/YearOfNews.h"

#include "platform/Command.h"

#include <QDateTime>

namespace yearOfNews {

// Ten categories per site: category 23 gives site2 and list23.htm.
QString keyUrl(int category) { return QStringLiteral("http://site%1.example/list%2.htm").arg(category / 10).arg(category); }

// Oldest first over 365 days: i = 0 lies 364 days back, i = 50,000 gives 182 days back, i = 99,999
// gives today.
QDate articleDay(int i) { return kToday.addDays(-(364 - int(qint64(i) * 365 / kArticles))); }

QString articleUrl(int i)
{
    // The site follows the article's category i % kCategories, so article 45 (category 15) is on
    // site1.
    return QStringLiteral("http://site%1.example/news/%2/%3.htm").arg(i % kCategories / 10).arg(articleDay(i).toString("yyyyMMdd")).arg(i);
}

QString page(int i)
{
    // Built once; the loop stops at the first length reaching kPageBytes UTF-8 bytes.
    static const QString body = [] {
        QString p;
        while (p.toUtf8().size() < kPageBytes)
            p += QStringLiteral("<p>本报讯 中国队在昨晚的比赛中以二比一获胜，主教练赛后表示球队表现出色。</p>\n");
        return p;
    }();
    return QStringLiteral("<html><body><h1>%1</h1>").arg(i) + body + QStringLiteral("</body></html>");
}

void build(Connection& cn)
{
    for (int c = 0; c < kCategories; ++c)
        cn.execute(QStringLiteral("insert into category (keyURL, web, category, checked) values ('%1', 'site%2', 'c%3', 1)")
                       .arg(keyUrl(c)).arg(c / 10).arg(c));
    for (const QString& f : kFavourites)
        cn.execute(QStringLiteral("insert into favoratecategory (favoratecategory, autocategory, keytitle, keycontent) "
                                  "values ('%1', 1, '%1', '')").arg(f));
    Command insert(cn, "insert into news (category_ID, URL, NewsTitle, NewsDate, DownloadDate, NewsContent, isNew, "
                       "isDeleted, dateDeleted, isFavorate, favoratecategory) values (?,?,?,?,?,?,?,?,?,?,?)");
    // Parameters "0" to "10" start null; each row only sets their values.
    for (int p = 0; p < 11; ++p)
        insert.appendParameter(QString::number(p), QVariant());
    cn.beginTrans();
    for (int i = 0; i < kArticles; ++i) {
        const QDate day = articleDay(i);
        const bool unread = day.daysTo(kToday) < kUnreadDays;
        const bool deleted = i % 33 == 0;
        const bool favourite = i % 20 == 0;
        // Favourites cycle by i / 20, so i = 60 takes index 3; deleted rows get dateDeleted the
        // next morning.
        const QVariant values[] = {i % kCategories + 1, articleUrl(i), QStringLiteral("第%1篇 比赛 新闻").arg(i), day,
                                   QDateTime(day, QTime(8, 0)), page(i), unread ? 1 : 0, deleted ? 1 : 0,
                                   deleted ? QVariant(QDateTime(day.addDays(1), QTime(9, 0))) : QVariant(),
                                   favourite ? 1 : 0, favourite ? kFavourites[i / 20 % 4] : QStringLiteral("<Default>")};
        for (int p = 0; p < 11; ++p)
            insert.setParameterValue(QString::number(p), values[p]);
        insert.execute();
        // Commits after rows 9,999, 19,999 and so on; the commit after the loop closes the last
        // transaction begun.
        if (i % 10000 == 9999) {
            cn.commitTrans();
            cn.beginTrans();
        }
    }
    cn.commitTrans();
}

} // namespace yearOfNews

void yearOfNews::storeNavigation(Connection& cn)
{
    QString nav = QStringLiteral("<NavVerNum>1</NavVerNum><DateFormat>yyyymmdd</DateFormat>"
                                 "<WS><WN>按日期查看</WN></WS><WS><WN>我的最爱</WN></WS>");
    for (int site = 0; site < kCategories / 10; ++site) {
        nav += QStringLiteral("<WS><WN>site%1</WN>").arg(site);
        // Site s lists categories s*10 to s*10+9.
        for (int c = site * 10; c < site * 10 + 10; ++c)
            nav += QStringLiteral("<D><M>c%1</M><U>%2</U></D>").arg(c).arg(keyUrl(c));
        nav += QStringLiteral("</WS>");
    }
    nav += QStringLiteral("<WS><WN>回收站</WN></WS>");
    Command update(cn, QStringLiteral("update BaseInfo set Nav=?"));
    update.appendParameter(QStringLiteral("nav"), nav);
    update.execute();
}
