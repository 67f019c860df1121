// SearchString cost against page size: cutting the anchors ("<A " .. "</A>", any case) out of a
// generated 300 KB list page with 2,000 anchors, and out of the same page doubled (600 KB, 4,000
// anchors). A search whose cost is linear in the page takes about twice as long on the double
// page; one that copied the rest of the page after each block would take about four times.
// Then DeleteInStrIncludeBeginAndEnd removing the comments ("<!--" .. "-->") of a 300 KB page
// with 2,000 comments (all different, or 20 texts repeated), side by side with the plain way of
// doing it: one find-and-erase pass over the page for each block in turn; both must agree.
// Tarnix is created by class id through the registry store, as the program does.
//   build-<name>/bin/bench_search_string
#include "platform/Tarnix.h"
#include "support/RemovedInTurn.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A list page of about 300 KB: 2,000 anchors in mixed letter case between runs of plain text.
std::u16string listPage()
{
    std::u16string page = u"<html><head><title>体育新闻</title></head><body>\n";
    for (int i = 0; i < 2000; ++i) {
        const std::u16string number = toU16(QString::number(i));
        page += (i % 3 == 0 ? u"<A HREF=\"/news/2026-12-" : u"<a href=\"/news/2026-12-") + number
            + u".html\">今日新闻标题 " + number + (i % 3 == 0 ? u"</A>" : u"</a>") + u"\n<p>";
        while (page.size() < static_cast<std::size_t>(i + 1) * 150)
            page += u"filler text between the links of the list page ";
        page += u"</p>\n";
    }
    return page + u"</body></html>";
}

// A page of about 300 KB with 2,000 comments between runs of plain text; with templates > 0 the
// comments repeat that many texts.
std::u16string commentPage(int templates)
{
    std::u16string page = u"<html><head><title>体育新闻</title></head><body>\n";
    for (int i = 0; i < 2000; ++i) {
        const std::u16string number = toU16(QString::number(templates > 0 ? i % templates : i));
        page += u"<!-- 新闻条目 " + number + u" 开始 --><p>";
        while (page.size() < static_cast<std::size_t>(i + 1) * 150)
            page += u"filler text between the comments of the page ";
        page += u"</p>\n";
    }
    return page + u"</body></html>";
}

// Milliseconds of both ways of removing the comments of page, best of runs; false when the two
// results differ.
bool compareCommentRemoval(tarnix::_clsOftenUseFunction& tools, const std::u16string& page, const char* what)
{
    double library = 1e300;
    double plain = 1e300;
    std::u16string byLibrary;
    std::u16string byPlainPasses;
    for (int run = 0; run < 5; ++run) {
        byLibrary = page;
        auto start = std::chrono::steady_clock::now();
        tools.DeleteInStrIncludeBeginAndEnd(byLibrary, u"<!--", u"-->");
        library = std::min(library, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        start = std::chrono::steady_clock::now();
        byPlainPasses = removedInTurn(page, tools.SearchString(page, u"<!--", u"-->"));
        plain = std::min(plain, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("DeleteInStrIncludeBeginAndEnd, %zu K characters, 2000 comments (%s): %.3f ms; "
                "one plain pass per block: %.3f ms; ratio plain/library: %.1f\n",
        page.size() / 1000, what, library, plain, plain / library);
    return byLibrary == byPlainPasses && byLibrary.find(u"<!--") == std::u16string::npos;
}

// Milliseconds of one search; blocks receives the number of blocks found.
double searchMilliseconds(tarnix::_clsOftenUseFunction& tools, const std::u16string& page, std::size_t& blocks)
{
    const auto start = std::chrono::steady_clock::now();
    blocks = tools.SearchString(page, u"<a ", u"</a>").size();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    const auto tools = newOftenUseFunction();
    const std::u16string page = listPage();
    const std::u16string doubled = page + page;
    std::size_t blocks = 0;
    std::size_t doubledBlocks = 0;
    searchMilliseconds(*tools, page, blocks); // warm-up: the case-folding table is built once
    // Side by side: the best of 30 alternating runs of each, so load elsewhere hits both alike.
    double single = 1e300;
    double twice = 1e300;
    for (int run = 0; run < 30; ++run) {
        single = std::min(single, searchMilliseconds(*tools, page, blocks));
        twice = std::min(twice, searchMilliseconds(*tools, doubled, doubledBlocks));
    }
    std::printf("SearchString, page of %zu K characters with %zu anchors: %.3f ms\n", page.size() / 1000, blocks, single);
    std::printf("SearchString, page of %zu K characters with %zu anchors: %.3f ms\n", doubled.size() / 1000, doubledBlocks, twice);
    std::printf("ratio double/single: %.2f (linear ~2, quadratic ~4)\n", twice / single);
    const bool distinctAgree = compareCommentRemoval(*tools, commentPage(0), "all different");
    const bool repeatedAgree = compareCommentRemoval(*tools, commentPage(20), "20 texts repeated");
    return blocks == 2000 && doubledBlocks == 4000 && distinctAgree && repeatedAgree ? 0 : 1;
}
