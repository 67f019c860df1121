// Article titles: character references, the readable test, link texts and the page's own title.
#include "harvest/ArticleTitle.h"
#include "harvest/HtmlEntities.h"

#include "harvest/QStringPrint.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* name;
    const char* input;
    const char* expected;
};

TEST(HtmlEntities, DecodesReferencesAndLeavesTheRestAsWritten)
{
    // Named references need their ';' except amp, nbsp and lt, which also decode without it.
    // Numbers 128 to 159 map as in windows-1252, and an unassigned one such as 129 stays as it is.
    // Zero, surrogates, values above 0x10FFFF and overflowing numbers become U+FFFD. Names are
    // case-sensitive, and the output is not decoded a second time, so "&amp;lt;" gives "&lt;".
    const TextCase cases[] = {
        {"no reference", "中国队 2:1", "中国队 2:1"},
        {"markup characters", "A&amp;B &lt;C&gt; &quot;D&quot; &apos;E&apos;", "A&B <C> \"D\" 'E'"},
        {"typography", "&ldquo;x&rdquo; &mdash; &hellip;&middot;&nbsp;", "“x” — …·\u00a0"},
        {"latin-1 letters", "M&uuml;ller &Eacute;cija", "Müller Écija"},
        {"decimal and hex", "&#20013;&#x6587;&#X4E2D;&#65", "中文中A"},
        {"beyond the BMP", "&#x20BB7;", "\U00020BB7"},
        {"windows-1252 range", "&#150;&#147;ok&#148;&#129;", "–“ok”\u0081"},
        {"not a character", "&#0;&#xD800;&#1114112;&#99999999999;", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"legacy names without ;", "a&ampb &nbsp c&lt", "a&b \u00a0 c<"},
        {"others need their ;", "&copy 2024 &mdash", "&copy 2024 &mdash"},
        {"unknown or broken", "&bogus; & &; &#; &#x; &#xZ; AT&T", "&bogus; & &; &#; &#x; &#xZ; AT&T"},
        {"case matters", "&AMP; &Auml;&auml;", "&AMP; Ää"},
        {"decoded once only", "&amp;lt;", "&lt;"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(decodeHtmlEntities(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.name;
}

TEST(ArticleTitle, ReadableMeansALetterADigitOrACjkCharacter)
{
    // A letter or digit in any script counts, including accented and non-BMP characters.
    // Punctuation, full-width punctuation included, and every kind of space, no-break and
    // ideographic included, does not; "【图】" passes only because of the CJK character between the
    // brackets.
    const std::pair<const char*, bool> cases[] = {
        {"", false},        {" \r\n\t", false},   {"><", false},     {"></", false},   {"…—！？。、", false},
        {"\u00a0\u3000", false}, {"a", true},     {"7", true},       {"足", true},     {"é", true},
        {"\U00020BB7", true},    {"【图】", true}, {"-- x --", true},
    };
    for (const auto& [text, readable] : cases)
        EXPECT_EQ(hasReadableCharacter(QString::fromUtf8(text)), readable) << text;
}

struct TitleCase {
    const char* name;
    const char* linkText;
    const char* page;
    const char* expected;
};

TEST(ArticleTitle, LinkTextElsePageTitleElseFirstHeadingElseLinkText)
{
    // The title tag is upper-case, carries an attribute, and holds CRLF, tabs and "&amp;". The
    // expected "主队 & 客队 战平" shows the reference decoded, each whitespace run turned into one space
    // and the ends trimmed.
    const char* page = "<html><head><TITLE lang=zh>\r\n  主队 &amp;\t客队\r\n  战平 </TITLE></head>"
                       "<body><h1>Heading</h1></body></html>";
    // The order of choice is: a readable cleaned link text, trimmed only at its ends; then the
    // page's title; then the first h1 with its tags removed; then the cleaned link text even if it
    // is unreadable. Lookalike tags such as <titles> or <h10>, or a title that is never closed,
    // count as no title.
    const TitleCase cases[] = {
        {"readable link text kept", "Alpha one", page, "Alpha one"},
        {"trimmed around, not inside", "\r\n\t 篮球  新闻 \r\n", page, "篮球  新闻"},
        {"references decoded, no-break spaces trimmed", "&nbsp;&ldquo;Cup&rdquo;&nbsp;", page, "“Cup”"},
        {"references decoded once only", "&amp;lt;b&amp;gt;", page, "&lt;b&gt;"},
        {"image link: page title, runs collapsed", "><", page, "主队 & 客队 战平"},
        {"blank link", " \r\n ", page, "主队 & 客队 战平"},
        {"punctuation only", "&gt;&gt;", page, "主队 & 客队 战平"},
        {"no title: first h1, tags removed", "></",
         "<head></head><body><H1 class=t>\n<a href=x.htm>中超</a> <b>第3轮</b></H1><h1>second</h1>", "中超 第3轮"},
        {"unreadable title: h1", "><", "<title> - </title><h1>Head</h1>", "Head"},
        {"empty title element: h1", "", "<title></title><h1>Head</h1>", "Head"},
        {"lookalike tags are no title", "><", "<titles>x</titles><h10>y</h10><h1>Real</h1>", "Real"},
        {"unclosed title is no title", "><", "<title>Never closed <h1>Head</h1>", "Head"},
        {"neither: the link text", "><", "<html><body><p>text</p></body></html>", "><"},
        {"neither, blank link: empty", " \r\n", "<p>text</p>", ""},
    };
    // As a harvest takes them: the link stage cleans the link text, the saving stage titles the article.
    for (const TitleCase& c : cases)
        EXPECT_EQ(articleTitle(cleanLinkText(QString::fromUtf8(c.linkText)), QString::fromUtf8(c.page)),
                  QString::fromUtf8(c.expected))
            << c.name;
}

} // namespace
