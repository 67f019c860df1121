// The percentages of the progress display: part / whole × 100 to the nearest whole number,
// a value exactly halfway going to the even neighbour (1 of 8 is 12, 5 of 8 is 62). Computed in
// whole numbers, so no halfway case is lost to floating-point error (23 of 40 is 58 wherever it
// shows: the scheduler and the harvest stages both call this one function). Constant time.
#pragma once

int percentHalfEven(long long part, long long whole);
