/*
 * Stores downloaded articles as rows of table news and keeps a progress view up to date. SaveNews
 * reads the fetch window once and then calls SaveOneNews for each page address. SaveOneNews checks
 * the address's date, looks up the category id, asks FindWhichFavorateCategory for a favourite
 * category and inserts one row. The three dictionaries are all keyed by article address, so one
 * url selects its category key, title and page text. Each step runs inside reportingErrors, so a
 * failing article counts as unsaved and the loop goes on.
 */
#include "harvest/SaveNews.h"

#include "definitions/ChangeSql.h"
#include "definitions/NewsConnection.h"
#include "download/ProgressView.h"
#include "harvest/ArticleFiling.h"
#include "download/Percentage.h"
#include "platform/Recordset.h"
#include "storage/Settings.h"

#include <QCoreApplication>

namespace {

// Category name that means no keyword list matched; SaveOneNews compares against it to set
// isFavorate.
const QString kDefaultFavourite = QStringLiteral("<Default>");

// Progress line built as lead, total, middle, saved count and a fixed suffix; for example, total
// 12 and saved 3 put "12" and "3" between the three texts.
QString report(const char* lead, long total, const char* middle, long saved)
{
    return QString::fromUtf8(lead) + QString::number(total) + QString::fromUtf8(middle) + QString::number(saved)
        + QString::fromUtf8("条！");
}

} // namespace

void SaveNews(const TextDictionary& dictNewsCategory, const TextDictionary& dictNewsDesc,
              const TextDictionary& dictNewsPage, Connection& connection, ProgressView& view)
{
    const QString proc = QStringLiteral("SaveNews()");
    long fetchDays = 0;
    // If reading the setting fails, fetchDays stays 0 and saving still proceeds with that window.
    reportingErrors(proc, [&] {
        fetchDays = settings::toNumber(settings::read(QStringLiteral("FetchDays"), QStringLiteral("1")));
    });
    view.setPercentValue(0);
    const long total = dictNewsPage.count();
    view.setReportText(report("总共下载", total, "条新闻，成功保存了", 0));
    long saved = 0;
    // Unsaved articles skip the display update, so the percentage and text only follow saved
    // articles; with no pages the loop never runs and the bar stays at 0.
    for (const QString& url : dictNewsPage.keys()) {
        if (!SaveOneNews(dictNewsCategory, dictNewsDesc, dictNewsPage, connection, url, fetchDays))
            continue;
        ++saved;
        view.setPercentValue(percentHalfEven(saved, total));
        view.setReportText(report("总共找到", total, "条新闻，成功保存", saved));
        // Lets pending events run between articles so the view can repaint during a long save.
        QCoreApplication::processEvents();
    }
}

bool SaveOneNews(const TextDictionary& dictNewsCategory, const TextDictionary& dictNewsDesc,
                 const TextDictionary& dictNewsPage, Connection& connection, const QString& url, long fetchDays)
{
    bool saved = false;
    reportingErrors(QStringLiteral("SaveOneNews"), [&] {
        // Taken once so the date check and DownloadDate use the same moment.
        const QDateTime now = QDateTime::currentDateTime();
        const std::optional<QDate> newsDate = articleDate(url, fetchDays, gbl::dateFormatDict.keys(), now);
        if (!newsDate)
            return;
        Recordset rs;
        // The condition matches no row, so the recordset opens empty and serves only to add the
        // new row.
        rs.open(QStringLiteral("select * from news where 1=0 "), connection, CursorType::Dynamic, LockType::Optimistic);
        rs.addNew();
        // The category key passes through changeSql before it is quoted into the statement.
        Recordset category = connection.execute(QStringLiteral("select category_ID from category where keyURL='")
                                                + changeSql(dictNewsCategory.item(url)) + QLatin1Char('\''));
        rs.field(QStringLiteral("Category_ID")).setValue(category.field(0).value());
        const QString title = dictNewsDesc.item(url);
        const QString page = dictNewsPage.item(url);
        const QString favourite = FindWhichFavorateCategory(title, page);
        rs.field(QStringLiteral("URL")).setValue(url);
        rs.field(QStringLiteral("NewsTitle")).setValue(title);
        // The article's day is stored at midnight.
        rs.field(QStringLiteral("NewsDate")).setValue(QDateTime(*newsDate, QTime(0, 0)));
        rs.field(QStringLiteral("DownloadDate")).setValue(now);
        rs.field(QStringLiteral("NewsContent")).setValue(page);
        rs.field(QStringLiteral("favoratecategory")).setValue(favourite);
        rs.field(QStringLiteral("isFavorate")).setValue(favourite != kDefaultFavourite);
        rs.field(QStringLiteral("isNew")).setValue(1);
        rs.update();
        // Set only after update, so any step that stops the lambda early leaves the result false.
        saved = true;
    });
    return saved;
}

QString FindWhichFavorateCategory(const QString& title, const QString& pageText)
{
    QString answer = kDefaultFavourite;
    reportingErrors(QStringLiteral("FindWhichFavorateCategory"), [&] {
        Recordset rs = newsConnection().execute(QStringLiteral("select * from favoratecategory where autoCategory<>0 "));
        const KeywordHaystack titleText(title);
        std::optional<KeywordHaystack> pageTextFolded; // folded at the first content keyword list
        // Builds the page haystack at most once, and only for a row whose content list is
        // non-empty, so rows with title keywords alone never touch the page text.
        auto pageContainsAny = [&](const QStringList& keywords) {
            if (keywords.isEmpty())
                return false;
            if (!pageTextFolded)
                pageTextFolded.emplace(pageText);
            return pageTextFolded->containsAny(keywords);
        };
        // Rows are tried in the order the query returns them; the title is tested first and ||
        // skips the content test when it matches; return leaves the lambda at the first match.
        for (; !rs.isEOF(); rs.moveNext()) {
            // A keyword column without a value holds no keywords (toString of NULL is empty).
            if (titleText.containsAny(keywordList(rs.field(QStringLiteral("keyTitle")).value().toString()))
                || pageContainsAny(keywordList(rs.field(QStringLiteral("keyContent")).value().toString()))) {
                answer = rs.field(QStringLiteral("favoratecategory")).value().toString();
                return;
            }
        }
    });
    return answer;
}
