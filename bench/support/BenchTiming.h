// Timing for the benchmarks: a piece of work run a number of times, summed up as the median and
// the best run in milliseconds, and one report line per measurement with its ratio to a target.
// The clock is QElapsedTimer (monotonic, nanoseconds); the work is not warmed up first.
#pragma once

#include <QString>

#include <functional>
#include <vector>

struct Timing {
    double median;
    double best;
};

// Milliseconds of one run of the work.
double milliseconds(const std::function<void()>& work);
// The middle value of the times (the upper one of an even count).
double median(std::vector<double> times);
// The work run the given number of times (at least one).
Timing timeRuns(const std::function<void()>& work, int runs);
// "name  median ms (best)", then "target  ratio" when targetMs > 0, then "[what]".
void report(const char* name, Timing t, double targetMs, const QString& what);
