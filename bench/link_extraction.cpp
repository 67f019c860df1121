// Link extraction of one list page: our text-search extraction (getAllHTMLAHref, article
// address, date test and the link text of dated links; no database) against an anchor walk by libxml2's HTML parser over the same page,
// measured side by side in one run. The page is generated: about 500 KB with 3,000 anchors of
// the kinds list pages carry (dated and old articles, navigation, images, tags inside links),
// with comments and a form. Prints both times (median of the runs) and ours / parser.
#include "harvest/ArticleTitle.h"
#include "harvest/DatePattern.h"
#include "harvest/HtmlAnchors.h"
#include "harvest/NewsLinks.h"
#include "harvest/UrlResolution.h"
#include "support/BenchTiming.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Both extractions take the root and directory of this address, so the same hrefs resolve alike in
// each.
const QString kPageUrl = QStringLiteral("http://sports.test/news/list.htm");
constexpr int kAnchors = 3000;
// An odd count, so median takes one true middle run: index 10 of the 21 sorted times.
constexpr int kRuns = 21;

QString anchor(int i, const QString& today, const QString& old)
{
    const QString n = QString::number(i);
    // The kind repeats every ten anchors, giving 1,200 dated links (0–3), 600 old, 600 navigation,
    // 300 image and 300 page-relative links (9).
    switch (i % 10) {
    case 0: case 1: case 2: case 3:
        return "<li><a href=\"/" + today + "/n" + n + ".htm\" target=\"_blank\">中国队在第" + n
            + "场比赛中获胜，主教练赛后表示满意</a> <span class=\"t\">(" + today + ")</span></li>\n";
    case 4: case 5:
        return "<li><A HREF=" + old + "/n" + n + ".html class=old>往期回顾：联赛第" + n + "轮精彩集锦与赛后评论</A></li>\n";
    case 6: case 7:
        // Spaces after "<" and around "=", unquoted value: i = 37 gives "< a  href =
        // /channel/c37.html >".
        return "<td>< a  href = /channel/c" + n + ".html >栏目 " + n + "</a></td><td class=\"sep\">|</td>\n";
    case 8:
        return "<div class=\"pic\"><a href=\"/img/p" + n + ".jpg\"><img src=\"/img/t" + n
            + ".jpg\" width=\"120\" height=\"90\" alt=\"图片\"></a></div>\n";
    default:
        // Relative to the page directory, with a <b> element inside the link text.
        return "<p><a href='news/" + today + "/s" + n + ".shtml'><b>独家</b>专访：球员谈第" + n
            + "次入选国家队的感受</a></p>\n";
    }
}

QString generatedPage(const QString& today, const QString& old)
{
    QString page = "<html><head><meta charset=\"utf-8\"><title>体育新闻</title></head><body bgcolor=white>\n";
    page += "<form action=\"/search\"><a href=\"/search/" + today + ".htm\">搜索</a><input name=q></form>\n";
    for (int i = 0; i < kAnchors; ++i) {
        // Twenty comments (i = 0, 150, …, 2850), each holding a dated link inside the comment.
        if (i % 150 == 0)
            page += "<!-- 广告位 " + QString::number(i) + " <a href=\"/ad/" + today + ".htm\">广告</a> -->\n";
        page += anchor(i, today, old);
        // A plain paragraph after every even anchor, 1,500 in all.
        if (i % 2 == 0)
            page += "<p>本报讯 记者从有关方面获悉，新赛季的准备工作正在有序进行之中。</p>\n";
    }
    return page + "</body></html>\n";
}

// Links considered, those passing the date test, and the cleaned text length of dated links.
struct Outcome {
    int links = 0;
    int dated = 0;
    qsizetype textChars = 0;
};

Outcome oursOnce(const QString& page, const QStringList& dates)
{
    Outcome out;
    const QString root = siteRoot(kPageUrl);
    const QString dir = pageDirectory(kPageUrl);
    const TextDictionary links = getAllHTMLAHref(page);
    // Each key counts as a link; when articleUrl gives no value, it is never dated.
    for (const QString& link : links.keys()) {
        ++out.links;
        const std::optional<QString> url = articleUrl(link, root, dir);
        if (url && isDatedLink(*url, dates)) {
            ++out.dated;
            out.textChars += cleanLinkText(links.item(link)).size(); // the text the stage keeps
        }
    }
    return out;
}

// Depth-first over siblings and descendants, names compared case-insensitively so <A> matches;
// anchors nested in anchors are visited too.
void walkAnchors(xmlNode* node, const std::function<void(xmlNode*)>& visit)
{
    for (; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, BAD_CAST "a") == 0)
            visit(node);
        walkAnchors(node->children, visit);
    }
}

Outcome parserOnce(const QByteArray& utf8, const QStringList& dates)
{
    Outcome out;
    const QString root = siteRoot(kPageUrl);
    const QString dir = pageDirectory(kPageUrl);
    // RECOVER keeps building from malformed markup, NOERROR and NOWARNING silence reports, NONET
    // forbids network loads.
    htmlDocPtr doc = htmlReadMemory(utf8.constData(), int(utf8.size()), "list.htm", "UTF-8",
                                    HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    walkAnchors(xmlDocGetRootElement(doc), [&](xmlNode* a) {
        xmlChar* href = xmlGetProp(a, BAD_CAST "href");
        if (!href)
            return;
        // All descendant text, so the <b> text of a link is included.
        xmlChar* text = xmlNodeGetContent(a);
        const QString address = QString::fromUtf8(reinterpret_cast<const char*>(href));
        const QString linkText = QString::fromUtf8(reinterpret_cast<const char*>(text));
        xmlFree(text);
        xmlFree(href);
        // Keeps .htm, .html and .shtml addresses, drops image links such as /img/p8.jpg, and skips
        // anchors without content.
        if (!address.contains(QLatin1String("htm"), Qt::CaseInsensitive) || linkText.isNull())
            return;
        ++out.links;
        // No text cleaning here; the address goes through resolveLink instead of articleUrl.
        if (isDatedLink(resolveLink(address, root, dir), dates))
            ++out.dated;
    });
    xmlFreeDoc(doc);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    xmlInitParser();
    const QDateTime now = QDateTime::currentDateTime();
    const QString today = formatDatePattern(now, "yyyymmdd");
    // Old links carry a date thirty days back, matching none of the four strings in dates.
    const QString page = generatedPage(today, formatDatePattern(now.addDays(-30), "yyyy-mm-dd"));
    const QByteArray utf8 = page.toUtf8();
    // Two patterns over a window of two days, as a navigation text typically gives.
    QStringList dates;
    // Four strings: today and yesterday in each pattern.
    for (const QString& f : {QStringLiteral("yyyymmdd"), QStringLiteral("yyyy-mm-dd")})
        for (int i = 0; i < 2; ++i)
            dates << formatDatePattern(now.addDays(-i), f);

    Outcome ours;
    Outcome parsed;
    // The two extractions alternate, so a busy machine slows both alike.
    std::vector<double> oursTimes, parserTimes, clearTimes;
    // The outcomes printed are those of the last round.
    for (int i = 0; i < kRuns; ++i) {
        oursTimes.push_back(milliseconds([&] { ours = oursOnce(page, dates); }));
        parserTimes.push_back(milliseconds([&] { parsed = parserOnce(utf8, dates); }));
        // Copied outside the timed call, so copying is not in clearTimes.
        QString copy = page;
        clearTimes.push_back(milliseconds([&] { ClearAllNoteFromHtmlFile(copy); }));
    }
    const double oursMs = median(oursTimes);
    const double parserMs = median(parserTimes);
    std::printf("page: %lld bytes (UTF-8), %d anchors\n", static_cast<long long>(utf8.size()), kAnchors);
    std::printf("ours   (getAllHTMLAHref + address + date test + text): %8.2f ms  links %d, dated %d\n", oursMs,
                ours.links, ours.dated);
    std::printf("  of which ClearAllNoteFromHtmlFile (forms and comments): %.2f ms\n", median(clearTimes));
    std::printf("libxml2 (htmlReadMemory + <a href> walk + same tests): %8.2f ms  links %d, dated %d\n", parserMs,
                parsed.links, parsed.dated);
    std::printf("ratio ours / parser: %.2f (target <= 1.0)\n", oursMs / parserMs);
    xmlCleanupParser();
    return 0;
}
