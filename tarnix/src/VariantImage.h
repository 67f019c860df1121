// The 16-byte storage image of a variant holding a plain value (type tag in bytes 0-1, value in
// bytes 8-15), so CopyMemory can move bytes between two variables without ever touching memory
// that a string, object or array owns. Values without such an image refuse the move.
#pragma once

#include "tarnix/Variant.h"

#include <array>
#include <cstdint>

namespace tarnix {

using VariantImage = std::array<std::uint8_t, 16>;

// The image of a plain value; "Invalid procedure call or argument" for strings, objects, arrays.
VariantImage imageOf(const Variant& value);
// The value an image describes; "Type mismatch" for a type tag that is not a plain value.
Variant fromImage(const VariantImage& image);

} // namespace tarnix
