// The marker members of Tarnix on any text and markers: the input is "begin\nend\ntext". The
// deleting members must give exactly what one plain replace-all per found block, in turn, gives.
#include "platform/Tarnix.h"
#include "support/FuzzSupport.h"
#include "support/RemovedInTurn.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::u16string input = fuzz::u16(data, size);
    const std::size_t first = input.find(u'\n');
    const std::size_t second = first == std::u16string::npos ? first : input.find(u'\n', first + 1);
    if (second == std::u16string::npos)
        return 0;
    const std::u16string begin = input.substr(0, first);
    const std::u16string end = input.substr(first + 1, second - first - 1);
    const std::u16string text = input.substr(second + 1);
    static const auto tools = newOftenUseFunction();
    std::u16string whole = text;
    tools->DeleteInStrIncludeBeginAndEnd(whole, begin, end);
    if (whole != removedInTurn(text, tools->SearchString(text, begin, end)))
        std::abort();
    std::u16string middle = text;
    tools->DeleteInStrMiddleNotIncludeBeginAndEnd(middle, begin, end);
    if (middle != removedInTurn(text, tools->SearchStringMiddle(text, begin, end)))
        std::abort();
    return 0;
}
