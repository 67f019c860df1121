// SearchString cost against page size: cutting the anchors ("<A " .. "</A>", any case) out of a
// generated 300 KB list page with 2,000 anchors, and out of the same page doubled (600 KB, 4,000
// anchors). A search whose cost is linear in the page takes about twice as long on the double
// page; one that copied the rest of the page after each block would take about four times.
// Tarnix is created by class id through the registry store, as the program does.
//   build-<name>/bin/bench_search_string
#include "platform/Tarnix.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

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
    return blocks == 2000 && doubledBlocks == 4000 ? 0 : 1;
}
