// The marker members of clsOftenUseFunction: SearchString, SearchStringMiddle and the two
// deleting forms, with the markers found in any letter case.
#include "TarnixTesting.h"
#include "support/RemovedInTurn.h"

#include <gtest/gtest.h>

#include <random>

using namespace tarnix;
using namespace tarnixtest;

namespace {

using Blocks = std::vector<std::u16string>;

struct SearchCase {
    const char* name;
    std::u16string text;
    std::u16string begin;
    std::u16string end;
    Blocks blocks;
    Blocks middles;
};

const SearchCase kSearchCases[] = {
    {"two-blocks-second-in-upper-case", u"<title>One</title> and <TITLE>Two</TITLE>", u"<title>", u"</title>",
        {u"<title>One</title>", u"<TITLE>Two</TITLE>"}, {u"One", u"Two"}},
    {"no-begin-marker", u"plain text", u"<a", u">", {u""}, {u""}},
    {"begin-marker-last", u"text <a", u"<a", u">", {u""}, {u""}},
    {"no-end-marker", u"text <a href", u"<a", u">", {u""}, {u""}},
    {"markers-only", u"<b></b>", u"<b>", u"</b>", {u"<b></b>"}, {u"<b></b>"}},
    {"same-letter-as-both-markers", u"abcbd", u"b", u"b", {u"bcb"}, {u"c"}},
    {"second-begin-inside-a-block", u"(a(b)c)", u"(", u")", {u"(a(b)"}, {u"a(b"}},
    {"end-searched-after-whole-begin", u"<!---->x", u"<!--", u"-->", {u"<!---->"}, {u"<!---->"}},
    {"text-keeps-its-case", u"xx<A HREF=1>Link</a>", u"<a ", u"</A>", {u"<A HREF=1>Link</a>"}, {u"HREF=1>Link"}},
    {"empty-begin-marker", u"a.b.c", u"", u".", {u"a.", u"b."}, {u"a", u"b"}},
    {"two-empty-markers-stop", u"abc", u"", u"", {u""}, {u""}},
    {"latin-1-and-extended", u"[ÉTÉ]x[été]y[ŒUVRE]", u"[été]", u"[œuvre]", {u"[ÉTÉ]x[été]y[ŒUVRE]"},
        {u"x[été]y"}},
    {"greek-and-cyrillic", u"ΑΒΓ-ДОМ-αβγ-дом", u"αβγ", u"дом", {u"ΑΒΓ-ДОМ", u"αβγ-дом"}, {u"-", u"-"}},
    {"full-width-letters", u"＜ＴＡＧ＞内容＜／ｔａｇ＞", u"＜ｔａｇ＞", u"＜／ＴＡＧ＞", {u"＜ＴＡＧ＞内容＜／ｔａｇ＞"},
        {u"内容"}},
    {"chinese-markers", u"【标题】新闻【/标题】", u"【标题】", u"【/标题】", {u"【标题】新闻【/标题】"}, {u"新闻"}},
};

void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

class MarkerSearch : public ::testing::TestWithParam<SearchCase> {
protected:
    ComPtr<_clsOftenUseFunction> tools = newOftenUseFunction();
};

} // namespace

TEST_P(MarkerSearch, FindsBlocksAndTheirMiddles)
{
    const SearchCase& c = GetParam();
    EXPECT_EQ(tools->SearchString(c.text, c.begin, c.end), c.blocks);
    EXPECT_EQ(tools->SearchStringMiddle(c.text, c.begin, c.end), c.middles);
}

INSTANTIATE_TEST_SUITE_P(Cases, MarkerSearch, ::testing::ValuesIn(kSearchCases),
    [](const ::testing::TestParamInfo<SearchCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == '-')
                ch = '_';
        return name;
    });

TEST(MarkerSearchMany, ResultGrowsPastItsSteps)
{
    std::u16string text;
    for (int i = 0; i < 120; ++i)
        text += u"<i>" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) + u"</i>";
    const Blocks middles = newOftenUseFunction()->SearchStringMiddle(text, u"<I>", u"</I>");
    ASSERT_EQ(middles.size(), 120u);
    EXPECT_EQ(middles[119], u"P");
}

TEST(DeleteInStr, IncludeBeginAndEndRemovesWholeBlocks)
{
    auto tools = newOftenUseFunction();
    struct Case {
        std::u16string text, begin, end, result;
    };
    const Case cases[] = {
        {u"a<!-- one -->b<!-- two -->c", u"<!--", u"-->", u"abc"},
        {u"no markers here", u"<!--", u"-->", u"no markers here"},
        {u"x<B>1</b>y<b>1</B>z", u"<b>", u"</b>", u"xyz"},
        {u"keep <span>text</span> only", u"<", u">", u"keep text only"},
        {u"总计(12)篇(3)", u"(", u")", u"总计篇"},
    };
    for (const Case& c : cases) {
        std::u16string text = c.text;
        EXPECT_EQ(tools->DeleteInStrIncludeBeginAndEnd(text, c.begin, c.end), VARIANT_TRUE);
        EXPECT_EQ(text, c.result);
    }
}

TEST(DeleteInStr, IdenticalBlocksAndEveryOtherOccurrenceGo)
{
    auto tools = newOftenUseFunction();
    std::u16string text = u"[a]1[a]2 [a]";
    tools->DeleteInStrIncludeBeginAndEnd(text, u"[", u"]");
    EXPECT_EQ(text, u"12 ");

    std::u16string middle = u"<p>ab</p> ab <p></p>";
    EXPECT_EQ(tools->DeleteInStrMiddleNotIncludeBeginAndEnd(middle, u"<P>", u"</P>"), VARIANT_TRUE);
    // "ab" goes everywhere, leaving "<p></p>" twice; the empty block then goes whole, both times.
    EXPECT_EQ(middle, u"  ");
}

TEST(DeleteInStr, ARemovalThatFormsABlockAgainFeedsTheLaterPasses)
{
    auto tools = newOftenUseFunction();
    // Blocks "<!--a-->", "<!--<!--a-->", "<!--a-->": the first pass removes "<!--a-->" three times
    // and joins "<!--" and "a-->" into a new "<!--a-->", which the third (identical) block removes.
    std::u16string text = u"<!--a--><!--<!--a-->a--><!--a-->";
    EXPECT_EQ(tools->DeleteInStrIncludeBeginAndEnd(text, u"<!--", u"-->"), VARIANT_TRUE);
    EXPECT_EQ(text, u"");
    // Without a later identical block the joined text stays.
    text = u"<!--a--><!--<!--a-->a-->";
    tools->DeleteInStrIncludeBeginAndEnd(text, u"<!--", u"-->");
    EXPECT_EQ(text, u"<!--a-->");
    // Blocks "[ab]", "[ab]", "[a[ab]": the first pass leaves "x[ab]" (joining "[a" and "b]"), the
    // identical second block removes that, and the third finds nothing.
    text = u"[ab][ab]x[a[ab]b]";
    tools->DeleteInStrIncludeBeginAndEnd(text, u"[", u"]");
    EXPECT_EQ(text, u"x");
}

TEST(DeleteInStr, EveryTextGivesTheResultOfOneReplaceAllPerBlockInTurn)
{
    // Short texts over a few letters make nested, repeated and re-formed blocks common.
    auto tools = newOftenUseFunction();
    std::mt19937 random(20261212);
    const std::u16string letters = u"<>!-aA";
    struct Markers {
        std::u16string begin, end;
    };
    const Markers markers[] = {{u"<", u">"}, {u"<!", u"->"}, {u"a", u"a"}, {u"<A", u"-"}, {u"", u">"}, {u"<!--", u"-->"}};
    for (int round = 0; round < 4000; ++round) {
        std::u16string text(std::uniform_int_distribution<std::size_t>(0, round % 3 == 0 ? 120 : 40)(random), u' ');
        for (char16_t& c : text)
            c = letters[std::uniform_int_distribution<std::size_t>(0, letters.size() - 1)(random)];
        const Markers& m = markers[static_cast<std::size_t>(round) % std::size(markers)];
        std::u16string whole = text;
        tools->DeleteInStrIncludeBeginAndEnd(whole, m.begin, m.end);
        ASSERT_EQ(whole, removedInTurn(text, tools->SearchString(text, m.begin, m.end)))
            << std::string(text.begin(), text.end());
        std::u16string middle = text;
        tools->DeleteInStrMiddleNotIncludeBeginAndEnd(middle, m.begin, m.end);
        ASSERT_EQ(middle, removedInTurn(text, tools->SearchStringMiddle(text, m.begin, m.end)))
            << std::string(text.begin(), text.end());
    }
}

TEST(DeleteInStr, TextsOfSpacedBlocksGiveTheResultOfOneReplaceAllPerBlockInTurn)
{
    // Longer texts made of whole words: mostly blocks apart from each other, whose removals form
    // nothing new, with now and then a join that does form a block, overlapping blocks, a marker
    // in another case, or more distinct blocks than a text usually holds.
    auto tools = newOftenUseFunction();
    std::mt19937 random(20261213);
    const std::vector<std::u16string> words = {u"<!--", u"-->", u"<!--x-->", u"<!--y-->", u"<!--X-->",
        u"<!--", u"word ", u"text ", u"x", u"y", u"-", u"<", u"!", u"<!-- ", u" -->"};
    for (int round = 0; round < 1500; ++round) {
        const std::size_t count = std::uniform_int_distribution<std::size_t>(0, round % 5 == 0 ? 600 : 60)(random);
        // Early words are mostly plain, so some texts hold no join at all.
        const std::size_t plainUntil = static_cast<std::size_t>(round % 4) * 3 + 5;
        std::u16string text;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, words.size() + plainUntil)(random);
            if (pick < words.size())
                text += words[pick];
            else
                text += u"plain " + std::u16string(1, static_cast<char16_t>(u'a' + pick % 26));
        }
        std::u16string whole = text;
        tools->DeleteInStrIncludeBeginAndEnd(whole, u"<!--", u"-->");
        ASSERT_EQ(whole, removedInTurn(text, tools->SearchString(text, u"<!--", u"-->")))
            << std::string(text.begin(), text.end());
        // Middles such as "x" and "y" are inside other words, so their removals do form new ones.
        std::u16string middle = text;
        tools->DeleteInStrMiddleNotIncludeBeginAndEnd(middle, u"<!--", u"-->");
        ASSERT_EQ(middle, removedInTurn(text, tools->SearchStringMiddle(text, u"<!--", u"-->")))
            << std::string(text.begin(), text.end());
    }
}

TEST(DeleteInStr, TextsOfManyDistinctBlocksGiveTheResultOfOneReplaceAllPerBlockInTurn)
{
    // More distinct blocks than a few (each text holds dozens of numbered comments sharing their
    // first characters), mixed with fragments that nest, repeat and re-form blocks at the cuts.
    auto tools = newOftenUseFunction();
    std::mt19937 random(20261214);
    const std::vector<std::u16string> fragments = {u"<!--", u"-->", u"<!-- shared prefix ", u"-", u"<!-", u"->", u"x",
        u" ", u"<!--x-->", u"<!-- shared prefix x-->", u"<!--<!--", u"--><!--"};
    const struct {
        std::u16string begin, end;
    } markers[] = {{u"<!--", u"-->"}, {u"<!", u"->"}, {u"<!-- s", u"x-->"}, {u"<!--", u""}};
    for (int round = 0; round < 600; ++round) {
        std::u16string text;
        const std::size_t count = std::uniform_int_distribution<std::size_t>(50, 400)(random);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, fragments.size() + 3)(random);
            if (pick < fragments.size())
                text += fragments[pick];
            else
                text += u"<!-- shared prefix " + toU16(QString::number(std::uniform_int_distribution<int>(0, 150)(random))) + u" -->";
        }
        const auto& m = markers[static_cast<std::size_t>(round) % std::size(markers)];
        std::u16string whole = text;
        tools->DeleteInStrIncludeBeginAndEnd(whole, m.begin, m.end);
        ASSERT_EQ(whole, removedInTurn(text, tools->SearchString(text, m.begin, m.end)))
            << std::string(text.begin(), text.end());
    }
}

TEST(DeleteInStr, ManyCommentsSharingTheirFirstCharactersAreRemovedLikeOneReplaceAllEach)
{
    auto tools = newOftenUseFunction();
    std::u16string text = u"<html>";
    for (int i = 0; i < 3000; ++i)
        text += u"<!-- a comment that begins like every other one, number " + toU16(QString::number(i)) + u" -->kept ";
    std::u16string whole = text;
    tools->DeleteInStrIncludeBeginAndEnd(whole, u"<!--", u"-->");
    EXPECT_EQ(whole, removedInTurn(text, tools->SearchString(text, u"<!--", u"-->")));
}

namespace {

std::u16string numbered(const std::u16string& before, int number, const std::u16string& after)
{
    return before + toU16(QString::number(number)) + after;
}

std::u16string repeated(const std::u16string& piece, int count)
{
    std::u16string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

} // namespace

TEST(DeleteInStr, BlocksWhoseEndGoesFirstGiveTheResultOfOneReplaceAllPerBlockInTurn)
{
    // Each text removes blocks from inside others before their own turn, so what is left of the
    // outer ones runs on to the next end marker, again and again; some of those leftovers then
    // equal a later block (the last ones of several texts), which must take them out whole.
    auto tools = newOftenUseFunction();
    const std::u16string far = u"<!--x and words far from the cut";
    std::u16string alone, opened, openedFar, spaced, reversed, crowded, nested, tags, tagsRunning;
    // Each leftover, run on over " and " to the next opener, equals the block whose turn is next.
    std::u16string nextTurn, nextTurnFar, leftoversNear, leftoversFar;
    for (int i = 0; i < 200; ++i) {
        alone += numbered(u"<!--", i, u"-->");
        opened += numbered(u"<!--x<!--", i, u"-->");
        openedFar += numbered(far + u"<!--", i, u"-->");
        spaced += numbered(u"<!--x<!--", i, u"--> and ");
        reversed = numbered(u"<!--", i, u"-->") + reversed;
        crowded += numbered(far + u"<!--", i, u"-->") + repeated(u"<!--y", 5) + u"<!--z-->";
        nested += numbered(u"<!--", i, u"<!--x-->-->");
        tags += numbered(u"<ac", i, u" x<");
        // The end marker "x<" of "<ab x" runs into the begin marker "<a" of "<ac", whose block
        // ends in the begin marker of the next "<ab".
        tagsRunning += numbered(u"<ab x<ac", i, u" x");
        nextTurn += numbered(u"<!--", i, u"-->") + numbered(u"<!--x and <!--x<!--", i + 1, u"-->");
        nextTurnFar += numbered(u"<!--", i, u"-->") + numbered(far + u" and " + far + u"<!--", i + 1, u"-->");
        leftoversNear += numbered(u"<!--x<!--", i, u"--> and ");
        leftoversFar += numbered(far + u"<!--", i, u"--> and ");
    }
    const std::u16string wholeLeftovers = u"<!--x--><!--x<!--x--><!--x<!--x<!--x-->" + far + u"-->";
    const struct {
        const char* name;
        std::u16string text, begin, end;
    } cases[] = {
        {"leftovers-gather-at-each-cut", alone + opened, u"<!--", u"-->"},
        {"leftovers-far-from-each-cut", alone + openedFar, u"<!--", u"-->"},
        {"leftovers-later-removed-whole", alone + opened + u"-->" + wholeLeftovers, u"<!--", u"-->"},
        {"a-leftover-equals-the-next-block", nextTurn + leftoversNear + u"-->", u"<!--", u"-->"},
        {"a-far-leftover-equals-the-next-block", nextTurnFar + leftoversFar + u"-->", u"<!--", u"-->"},
        // The leftovers outnumber the group they join, which lends them its tail "<!--y-->".
        {"leftovers-join-a-smaller-group", alone + u"<!--x<!--x<!--x<!--x<!--y-->" + opened + u"<!--x<!--x<!--y-->", u"<!--", u"-->"},
        {"leftovers-run-over-text-between-comments", alone + spaced + u"--><!--x and --><!--x and <!--x and -->", u"<!--", u"-->"},
        {"far-leftovers-later-removed-whole", alone + openedFar + u"-->" + wholeLeftovers, u"<!--", u"-->"},
        {"ends-go-from-the-last-block-back", reversed + openedFar + u"-->" + wholeLeftovers, u"<!--", u"-->"},
        {"leftovers-join-larger-groups", alone + crowded + u"<!--y<!--z-->", u"<!--", u"-->"},
        {"inner-blocks-go-first", u"<!--x-->" + alone + nested, u"<!--", u"-->"},
        {"markers-in-other-case", tags + tagsRunning + u"<ab x<", u"<A", u"X<"},
        {"shorter-markers", alone + opened + u"-->" + wholeLeftovers, u"<!", u"->"},
        {"end-marker-runs-into-a-begin-marker", tags + tagsRunning + u"<ab x<", u"<a", u"x<"},
        {"empty-end-marker-formed-again-at-cuts", repeated(u"<!<!----", 600) + alone, u"<!--", u""},
    };
    for (const auto& c : cases) {
        std::u16string whole = c.text;
        EXPECT_EQ(tools->DeleteInStrIncludeBeginAndEnd(whole, c.begin, c.end), VARIANT_TRUE) << c.name;
        EXPECT_EQ(whole, removedInTurn(c.text, tools->SearchString(c.text, c.begin, c.end))) << c.name;
    }
}

TEST(DeleteInStr, TextsOfBlocksWhoseEndGoesFirstGiveTheResultOfOneReplaceAllPerBlockInTurn)
{
    // Many distinct numbered comments first (more than a few, so the indexed removal runs), then
    // openers that run into numbered comments, closers, stray marker pieces, and blocks made of
    // openers alone that leftovers may come to equal.
    auto tools = newOftenUseFunction();
    std::mt19937 random(20261215);
    const std::vector<std::u16string> pieces = {u"<!--x", u"<!--y", u"<!--X ", u"-->", u"<!--", u"-", u">", u"<!-",
        u" words ", u"<!--x-->", u"<!--x<!--x-->", u"<!--y<!--x-->", u"<!--x<!--y<!--x-->", u"--><!--",
        u"-<!--x", u"<!--<!--"};
    const struct {
        std::u16string begin, end;
    } markers[] = {{u"<!--", u"-->"}, {u"<!--", u"-->"}, {u"<!", u"->"}, {u"<!--x", u"-->"}, {u"<!--", u""},
        {u"<!-", u"-<"}};
    for (int round = 0; round < 300; ++round) {
        const int numbers = std::uniform_int_distribution<int>(70, 120)(random);
        std::u16string text;
        for (int i = 0; i < numbers; ++i)
            text += numbered(u"<!--", std::uniform_int_distribution<int>(0, numbers)(random), u"-->");
        const std::size_t count = std::uniform_int_distribution<std::size_t>(50, 400)(random);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, pieces.size() + 2)(random);
            text += pick < pieces.size() ? pieces[pick] : numbered(u"<!--", std::uniform_int_distribution<int>(0, numbers)(random), u"-->");
        }
        const auto& m = markers[static_cast<std::size_t>(round) % std::size(markers)];
        std::u16string whole = text;
        tools->DeleteInStrIncludeBeginAndEnd(whole, m.begin, m.end);
        ASSERT_EQ(whole, removedInTurn(text, tools->SearchString(text, m.begin, m.end)))
            << std::string(text.begin(), text.end());
    }
}
