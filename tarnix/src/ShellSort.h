// Shell sorts over arrays held in variants, with gaps 1, 4, 13, 40, 121, ... and the variant
// ordering (a comparison with Null never shifts). Ascending keeps equal elements in order;
// descending shifts them past each other. O(n^1.5) comparisons for n elements.
#pragma once

#include "tarnix/Variant.h"

namespace tarnix {

// Sorts the first count elements of a one-dimensional array; a count below 1 does nothing.
void shellSortElements(SafeArray& array, std::int32_t count, bool descending);
// Sorts the rows (second dimension) of a two-dimensional array on the element at keyColumn of
// the first dimension, moving whole rows.
void shellSortRows(SafeArray& array, std::int32_t keyColumn, bool descending);

} // namespace tarnix
