// The fast case-insensitive marker replacement behaves as a textual replace does.
#include "harvest/ReplaceIgnoringCase.h"

#include "harvest/QStringPrint.h"

#include <gtest/gtest.h>

namespace {

// QString::replace with Qt::CaseInsensitive is the reference, and replaceIgnoringCase must give
// the same text. The cases cover overlapping runs such as "AAA >", repeated markers, an empty text
// and a marker that is absent.
TEST(ReplaceIgnoringCase, MatchesTheTextualReplaceOnMarkers)
{
    struct Case { const char* text; const char* before; const char* after; };
    const Case cases[] = {
        {"< a href=x>< A name=y>", "< A", "<A"},
        {"x< /a>y< /A>< /A", "< /A>", "</A>"},
        {"<A >data > A >a >", "A >", "A>"},
        {"AAA >", "A >", "A>"},
        {"< < A", "< A", "<A"},
        {"no marker here", "A >", "A>"},
        {"", "< A", "<A"},
        {"A >A >A >", "A >", "A>"},
        {"< Å", "< A", "<A"},           // only letters that fold to the marker's letters match
        {"< /B>", "< /A>", "</A>"},
    };
    for (const Case& c : cases) {
        QString expected = QString::fromUtf8(c.text);
        expected.replace(QString::fromUtf8(c.before), QString::fromUtf8(c.after), Qt::CaseInsensitive);
        QString actual = QString::fromUtf8(c.text);
        replaceIgnoringCase(actual, QString::fromUtf8(c.before), QString::fromUtf8(c.after));
        EXPECT_EQ(actual, expected) << c.text << " / " << c.before;
    }
}

} // namespace
