/*
 * Turns downloaded list pages into new article links. Date texts are built from the FetchDays
 * window and the date patterns, then compiled once into a DateTextSet. For each list page, its
 * anchors are resolved and filtered through the date test, then through a per-link database check.
 * The pages' results are merged into two dictionaries keyed by article URL, and the earliest page
 * keeps each link.
 */
#include "harvest/NewsLinks.h"

#include "definitions/ChangeSql.h"
#include "definitions/NewsConnection.h"
#include "harvest/ArticleTitle.h"
#include "harvest/DatePattern.h"
#include "harvest/HtmlAnchors.h"
#include "harvest/UrlResolution.h"
#include "platform/ErrorStyles.h"
#include "storage/Settings.h"
#include "storage/gblModule.h"

long fetchDaysSetting()
{
    // The default "1" applies when the setting is absent; for example FetchDays 5000 is used as
    // 3650.
    return qMin(settings::toNumber(settings::read(QStringLiteral("FetchDays"), QStringLiteral("1"))), kMaxFetchDays);
}

QStringList getDownDateAndFormat()
{
    QStringList dates;
    reportingErrors(QStringLiteral("getDownDateAndFormat"), [&] {
        const long days = fetchDaysSetting();
        // Thrown inside reportingErrors, so a window below one day is reported and gives an empty
        // list.
        if (days < 1)
            throw AppError(9, QStringLiteral("VelmoraDown"), QStringLiteral("Subscript out of range"));
        const QDateTime now = QDateTime::currentDateTime();
        QStringList list;
        // Patterns are the outer loop and days the inner one: with patterns P and Q and 3 days the
        // list is P(today), P(-1), P(-2), Q(today), Q(-1), Q(-2).
        for (const QString& pattern : gbl::dateFormatDict.keys())
            for (long i = 0; i < days; ++i)
                list.append(formatDatePattern(now.addDays(-i), pattern));
        // With no patterns the empty entries make every address pass the date test, because
        // DateTextSet treats an empty text as occurring everywhere.
        dates = list.isEmpty() ? QStringList(days, QString()) : list;
    });
    return dates;
}

namespace {

// The text with each code unit case-folded on its own, as a case-insensitive comparison sees it.
std::u16string folded(const QString& text)
{
    // Each code unit is folded separately, so the output has exactly the input's length; positions
    // in a folded address therefore match positions in the original.
    std::u16string out(text.size(), u'\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        out[std::size_t(i)] = text.at(i).toCaseFolded().unicode();
    return out;
}

} // namespace

DateTextSet::DateTextSet(const QStringList& dateList)
{
    for (const QString& day : dateList) {
        // A single empty entry is enough to make every address match.
        everyAddress_ = everyAddress_ || day.isEmpty();
        texts_.push_back(folded(day));
    }
    // The views in byLength_ are taken only after texts_ has stopped growing: a push_back could
    // move the strings (short ones are stored inline), and views taken earlier would then dangle.
    for (const std::u16string& text : texts_)
        if (!text.empty())
            byLength_[text.size()].insert(text);
}

bool DateTextSet::occursIn(const QString& url) const
{
    if (everyAddress_)
        return true;
    const std::u16string address = folded(url);
    const std::u16string_view view(address);
    // Cost is one probe per start position per distinct length; for example a 40-unit address with
    // texts of lengths 8 and 10 costs 33 + 31 probes.
    for (const auto& [length, texts] : byLength_)
        for (std::size_t at = 0; at + length <= view.size(); ++at)
            if (texts.contains(view.substr(at, length)))
                return true;
    return false;
}

bool isDatedLink(const QString& url, const QStringList& dateList) { return DateTextSet(dateList).occursIn(url); }

std::optional<TextDictionary> getNewsURLByAnalyseOneMainPage(const QString& pageUrl, const QString& pageText,
                                                            const QStringList& dateList)
{
    std::optional<TextDictionary> result;
    reportingErrors(QStringLiteral("getNewsURLByAnalyseOneMainPage"), [&] {
        const QString root = siteRoot(pageUrl);
        const QString directory = pageDirectory(pageUrl);
        const TextDictionary links = getAllHTMLAHref(pageText);
        const DateTextSet dates(dateList);
        TextDictionary news;
        for (const QString& link : links.keys()) {
            // A NUL would end the SQL text the address goes into: it is dropped.
            const std::optional<QString> url = articleUrl(QString(link).remove(QChar(0)), root, directory);
            // Every dated link is looked up, a repeat of an added URL too; the first one stays.
            if (url && dates.occursIn(*url) && isNewPage(*url))
                news.addIfAbsent(*url, cleanLinkText(links.item(link)));
        }
        // Set only when the whole page was handled, so a failure leaves the result empty
        // (nullopt).
        result = news;
    });
    return result;
}

void getALLNewsURLByAnalyseMainPage(const PageDictionary& dictMainPage, TextDictionary& dictNewsCategory,
                                    TextDictionary& dictNewsDesc)
{
    dictNewsCategory.clear();
    dictNewsDesc.clear();
    reportingErrors(QStringLiteral("getALLNewsURLByAnalyseMainPage"), [&] {
        QStringList dates = getDownDateAndFormat();
        dates.removeDuplicates(); // a coarse pattern writes many days alike; each text is tested once
        for (const QString& page : dictMainPage.keys()) {
            const std::optional<TextDictionary> links =
                getNewsURLByAnalyseOneMainPage(page, dictMainPage.item(page), dates);
            // An empty result means the page failed. It ends the whole stage with a reported
            // error, and links already merged from earlier pages stay in both dictionaries.
            if (!links)
                throw AppError(91, QStringLiteral("VelmoraDown"),
                               QStringLiteral("Object variable or With block variable not set"));
            for (const QString& url : links->keys()) {
                dictNewsCategory.addIfAbsent(url, page);
                dictNewsDesc.addIfAbsent(url, links->item(url));
            }
        }
    });
}

bool isNewPage(const QString& url)
{
    bool isNew = false;
    reportingErrors(QStringLiteral("isNewPage"), [&] {
        Recordset rs = newsConnection().execute(QStringLiteral("select 1 from news where URL='") + changeSql(url)
                                                + QLatin1Char('\''));
        // An empty result means no saved row has this URL. If the query fails, isNew stays false
        // and the link is skipped as already saved.
        isNew = rs.isEOF();
    });
    return isNew;
}
