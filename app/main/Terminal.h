// Writing UTF-8 lines to the terminal: results on stdout, everything else on stderr.
#pragma once

#include <QString>
#include <cstdio>

inline void printOut(const QString& line)
{
    std::fputs(qUtf8Printable(line + QLatin1Char('\n')), stdout);
}

inline void printErr(const QString& line)
{
    std::fputs(qUtf8Printable(line + QLatin1Char('\n')), stderr);
    std::fflush(stderr);
}
