// Link extraction of a list page: comments and forms cleared, anchors cut out, each address
// resolved against the page address on the input's first line.
#include "harvest/HtmlAnchors.h"
#include "harvest/UrlResolution.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::LineAndPage input = fuzz::lineAndPage(fuzz::text(data, size));
    const QString pageUrl = input.firstLine.value_or(QStringLiteral("http://s.test/news/list.htm"));
    const QString root = siteRoot(pageUrl);
    const QString directory = pageDirectory(pageUrl);
    const TextDictionary links = getAllHTMLAHref(input.page);
    for (const QString& link : links.keys())
        resolveLink(link, root, directory);
    return 0;
}
