// A navigation's DateFormat of any content written for a few days.
#include "harvest/DatePattern.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString pattern = fuzz::text(data, size);
    // Each pattern is formatted for an ordinary afternoon, the first moment of 1900 and the last
    // of 9999; results are dropped, so only a crash or sanitizer report fails a run.
    for (const QDateTime& day : {QDateTime(QDate(2003, 5, 2), QTime(14, 3, 9)), QDateTime(QDate(1900, 1, 1), QTime(0, 0)),
                                 QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59))})
        formatDatePattern(day, pattern);
    return 0;
}
