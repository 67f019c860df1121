// Cutting links out of list pages with text searches: tokenising rules and link texts.
#include "harvest/HtmlAnchors.h"
#include "support/RecordingPrompter.h"

#include "harvest/QStringPrint.h"

#include <gtest/gtest.h>

namespace {

// One row: a page text and the link addresses and texts getAllHTMLAHref must return for it, in
// order.
struct AnchorCase {
    const char* name;
    const char* page;
    QStringList addresses;
    QStringList texts;
};

TEST(GetAllHTMLAHref, TokenisesAnchorsAsWritten)
{
    // The expected texts pin down current output exactly, including texts such as "><" for a
    // quoted link whose text starts with a tag and "></" for an empty link.
    const AnchorCase cases[] = {
        {"quoted address", "<a href=\"/x/a.htm\">Title</a>", {"/x/a.htm"}, {"Title"}},
        {"upper case, spaced anchor", "< A  HREF = b.html >Big <b>news</b></A >", {"b.html"}, {"Big news"}},
        {"unquoted stops at a space", "<a href=c.htm target=_blank>C</a>", {"c.htm"}, {"C"}},
        {"quoted, text begins with a tag", "<a href=\"d.htm\"><img src=x.gif> D</a>", {"d.htm"}, {"><"}},
        {"unquoted, text begins with a tag", "<a href=d.htm><img src=x.gif> D</a>", {"d.htm"}, {" D"}},
        {"not htm", "<a href=\"e.jpg\">E</a><a href=\"e.asp?id=1\">E2</a>", {}, {}},
        {"htm in any case", "<a href=\"F.HTM\">F</a>", {"F.HTM"}, {"F"}},
        {"no href", "<a name=top>top.htm</a>", {}, {}},
        {"first anchor wins", "<a href=g.htm>one</a><a href=g.htm>two</a>", {"g.htm"}, {"one"}},
        {"inside a comment", "<!-- <a href=h.htm>H</a> --><a href=i.htm>I</a>", {"i.htm"}, {"I"}},
        {"inside a form", "<FORM action=x><a href=j.htm>J</a></form><a href=k.htm>K</a>", {"k.htm"}, {"K"}},
        {"no anchors", "<p>nothing</p>", {}, {}},
        {"empty link text", "<a href=l.htm></a>", {"l.htm"}, {"></"}},
        {"single quotes are lost", "<a href='/m n.htm' class=x><b>M</b> n</a>", {"/m n.htm"}, {"M"}},
        {"address from a script's quotes", "<a onclick=\"location.href='/o.shtml';\" style=x>O</a>", {"/o.shtml"},
         {"O"}},
        {"single quote never closed", "<a href='p.htm target=_blank>P</a>", {"p.htm"}, {"P"}},
        {"unquoted ends at a line break or tab", "<a href=q.htm\ntarget=x>Q</a><a href=r.htm\tid=r>R</a>",
         {"q.htm", "r.htm"}, {"Q", "R"}},
        {"line breaks around the value", "<a href=\r\n\"s.htm\"\r\n>S</a>", {"s.htm"}, {"S"}},
        {"line break inside quotes stays", "<a href=\"http\n://t.test/t.htm\">T</a>", {"http\n://t.test/t.htm"}, {"T"}},
    };
    // Keys and items are compared separately so a failure shows which side differs, labelled with
    // the case name.
    for (const AnchorCase& c : cases) {
        const TextDictionary links = getAllHTMLAHref(QString::fromUtf8(c.page));
        EXPECT_EQ(links.keys(), c.addresses) << c.name;
        EXPECT_EQ(links.items(), c.texts) << c.name;
    }
}

// Forms are removed first, then comments. An opening "<!--" with no closer stays in the text, and
// the call returns true for text with no markers as well.
TEST(ClearAllNoteFromHtmlFile, RemovesFormsThenCommentsWhereverTheyOccur)
{
    QString text = "a<!--x-->b<form>f</FORM>c<!--x-->d<!-- open";
    EXPECT_TRUE(ClearAllNoteFromHtmlFile(text));
    EXPECT_EQ(text, "abcd<!-- open");
    QString plain = "no markers";
    EXPECT_TRUE(ClearAllNoteFromHtmlFile(plain));
    EXPECT_EQ(plain, "no markers");
}

} // namespace
