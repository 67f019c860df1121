/*
 * Hands out the next address, checking the index before the gate so that a finished list never
 * calls the gate.
 */
#include "definitions/AdvertRotation.h"

std::optional<QString> AdvertRotation::tick(const std::function<bool()>& gate)
{
    if (index_ >= addresses_.size() || !gate())
        return std::nullopt;
    return addresses_.at(index_++);
}
