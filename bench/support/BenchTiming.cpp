/*
 * Times work with QElapsedTimer; timeRuns keeps one reading per run and reduces them with median
 * and min_element, which report prints.
 */
#include "support/BenchTiming.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

double milliseconds(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    // The copy is sorted and the index is size / 2, so times 1, 2, 3, 4 give 3; at least one time
    // is required.
    return times[times.size() / 2];
}

Timing timeRuns(const std::function<void()>& work, int runs)
{
    std::vector<double> times;
    for (int r = 0; r < runs; ++r)
        times.push_back(milliseconds(work));
    return {median(times), *std::min_element(times.begin(), times.end())};
}

void report(const char* name, Timing t, double targetMs, const QString& what)
{
    std::printf("%-46s %9.3f ms (best %9.3f)", name, t.median, t.best);
    if (targetMs > 0)
        std::printf("  target %6.1f ms  ratio %6.3f", targetMs, t.median / targetMs);
    std::printf("  [%s]\n", qPrintable(what));
}
