/*
 * Converts a variant holding a plain value to and from a 16-byte image: a 16-bit type tag in bytes
 * 0-1 and the value's own bytes from offset 8, with the rest left zero by imageOf. imageOf picks
 * the tag from the variant's type, and fromImage reads the tag back to rebuild a variant.
 * fromImage also accepts 2-byte, unsigned 1-byte and float tags that imageOf never writes.
 */
#include "VariantImage.h"

#include <cstring>
#include <limits>

namespace tarnix {

namespace {

enum : std::uint16_t { VT_EMPTY = 0, VT_NULL = 1, VT_I2 = 2, VT_I4 = 3, VT_R4 = 4, VT_R8 = 5, VT_DATE = 7,
    VT_BOOL = 11, VT_UI1 = 17, VT_I8 = 20 };

// Callers pass value types of at most 8 bytes, so the write stays inside the image; bytes the
// value does not cover keep what the image held.
template <class T>
void store(VariantImage& image, std::uint16_t tag, T value)
{
    std::memcpy(image.data(), &tag, sizeof tag);
    std::memcpy(image.data() + 8, &value, sizeof value);
}

template <class T>
T load(const VariantImage& image)
{
    T value;
    std::memcpy(&value, image.data() + 8, sizeof value);
    return value;
}

} // namespace

VariantImage imageOf(const Variant& value)
{
    VariantImage image {};
    switch (value.type()) {
    case Variant::Type::Empty: store<std::uint8_t>(image, VT_EMPTY, 0); break;
    case Variant::Type::Null: store<std::uint8_t>(image, VT_NULL, 0); break;
    // A value that fits 32 bits gets the 4-byte tag, any other the 8-byte one: 5 becomes VT_I4,
    // 2^31 becomes VT_I8.
    case Variant::Type::Integer:
        if (value.integer() >= std::numeric_limits<std::int32_t>::min() && value.integer() <= std::numeric_limits<std::int32_t>::max())
            store(image, VT_I4, static_cast<std::int32_t>(value.integer()));
        else
            store(image, VT_I8, value.integer());
        break;
    case Variant::Type::Double: store(image, VT_R8, value.real()); break;
    case Variant::Type::Date: store(image, VT_DATE, value.date().serial); break;
    // True is stored as -1, all 16 bits set, and fromImage takes any nonzero value as true.
    case Variant::Type::Boolean: store<std::int16_t>(image, VT_BOOL, value.boolean() ? -1 : 0); break;
    default: throw runtimeError(kErrInvalidCall);
    }
    return image;
}

Variant fromImage(const VariantImage& image)
{
    std::uint16_t tag;
    // In CopyMemory these two bytes may come from a different variant than the value bytes.
    std::memcpy(&tag, image.data(), sizeof tag);
    switch (tag) {
    case VT_EMPTY: return Variant();
    case VT_NULL: return Variant::null();
    case VT_I2: return Variant(load<std::int16_t>(image));
    case VT_I4: return Variant(load<std::int32_t>(image));
    case VT_I8: return Variant(load<std::int64_t>(image));
    case VT_UI1: return Variant(load<std::uint8_t>(image));
    // The 4-byte float is widened, since a variant keeps reals as double.
    case VT_R4: return Variant(static_cast<double>(load<float>(image)));
    case VT_R8: return Variant(load<double>(image));
    case VT_DATE: return Variant(Date {load<double>(image)});
    case VT_BOOL: return Variant(load<std::int16_t>(image) != 0);
    default: throw runtimeError(kErrTypeMismatch);
    }
}

} // namespace tarnix
