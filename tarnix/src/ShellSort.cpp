/*
 * Sorts a one-dimensional array, or the rows of a two-dimensional one, in place by gapped
 * insertion sort. The gap starts at the first of 1, 4, 13, ... above the count and is divided by 3
 * before each pass, down to 1. Each pass holds one value (or row) aside, moves predecessors for
 * which shifts holds up by the gap, and drops the held one into the slot left. Indices start from
 * the array's own lower bounds.
 */
#include "ShellSort.h"

#include <vector>

namespace tarnix {

namespace {

// The largest gap of the sequence 1, 4, 13, ... that the sort starts below: the first one
// exceeding count.
std::int32_t firstGap(std::int32_t count)
{
    // Example: count 10 steps through 1, 4, 13 and returns 13; the passes then use 4 and 1.
    std::int32_t gap = 0;
    do
        gap = 3 * gap + 1;
    while (gap <= count);
    return gap;
}

// Whether an element below the held one moves up past it.
bool shifts(const Variant& below, const Variant& held, bool descending)
{
    const std::optional<int> order = compare(below, held);
    // An incomparable pair (nullopt) never shifts; descending also shifts on equality, so equal
    // keys swap order.
    return order && (descending ? *order <= 0 : *order > 0);
}

} // namespace

void shellSortElements(SafeArray& array, std::int32_t count, bool descending)
{
    if (count < 1)
        return;
    const std::int32_t first = array.lowerBound(1);
    // Only count elements from the lower bound are sorted; count is not checked against the upper
    // bound.
    const std::int32_t last = first + count - 1;
    std::int32_t gap = firstGap(count);
    do {
        // Dividing first means the gap firstGap returns is never used itself.
        gap /= 3;
        for (std::int32_t i = first + gap; i <= last; ++i) {
            Variant held = array.at(i);
            std::int32_t j = i;
            while (j - gap >= first && shifts(array.at(j - gap), held, descending)) {
                array.at(j) = array.at(j - gap);
                j -= gap;
            }
            array.at(j) = std::move(held);
        }
    } while (gap != 1);
}

void shellSortRows(SafeArray& array, std::int32_t keyColumn, bool descending)
{
    const std::int32_t first = array.lowerBound(2);
    const std::int32_t last = array.upperBound(2);
    const std::int32_t firstColumn = array.lowerBound(1);
    const std::int32_t lastColumn = array.upperBound(1);
    const std::int32_t count = last - first + 1;
    if (count < 2)
        return; // nothing to compare
    // The key column is checked only once there are at least two rows.
    if (keyColumn < firstColumn || keyColumn > lastColumn)
        throw runtimeError(kErrSubscript);
    // Holds the row being inserted, indexed from the first dimension's lower bound.
    std::vector<Variant> row(static_cast<std::size_t>(lastColumn - firstColumn + 1));
    auto column = [&](std::int32_t c) -> Variant& { return row[static_cast<std::size_t>(c - firstColumn)]; };
    std::int32_t gap = firstGap(count);
    do {
        gap /= 3;
        for (std::int32_t i = first + gap; i <= last; ++i) {
            for (std::int32_t c = firstColumn; c <= lastColumn; ++c)
                column(c) = array.at(c, i);
            std::int32_t j = i;
            while (j - gap >= first && shifts(array.at(keyColumn, j - gap), column(keyColumn), descending)) {
                for (std::int32_t c = firstColumn; c <= lastColumn; ++c)
                    array.at(c, j) = array.at(c, j - gap);
                j -= gap;
            }
            for (std::int32_t c = firstColumn; c <= lastColumn; ++c)
                array.at(c, j) = column(c);
        }
    } while (gap != 1);
}

} // namespace tarnix
