/*
 * Rounds part × 100 / whole half to even in integer arithmetic; a zero whole gives 0.
 */
#include "download/Percentage.h"

int percentHalfEven(long long part, long long whole)
{
    if (whole == 0)
        return 0;
    const long long scaled = part * 100;
    long long q = scaled / whole;
    const long long twiceRest = 2 * (scaled - q * whole);
    if (twiceRest > whole || (twiceRest == whole && q % 2 != 0))
        ++q;
    return int(q);
}
