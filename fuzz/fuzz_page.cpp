// Article page processing: a downloaded page made safe for display, with the link text of the
// input's first line as its title.
#include "harvest/FetchNews.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::LineAndPage input = fuzz::lineAndPage(fuzz::text(data, size));
    FetchNews(input.page, input.firstLine.value_or(QString()));
    return 0;
}
