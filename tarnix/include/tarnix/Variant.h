// The values that cross Tarnix's interfaces as variants: Empty, Null, integer, double, boolean,
// date, string, object and array, with the exact comparisons of the component model (numbers
// numerically, strings by code unit, a number below any string, nothing compared with Null is
// true). Variants copy by value: a copied array is a new array, a copied object one more
// reference to the same object.
#pragma once

#include "tarnix/ComPtr.h"
#include "tarnix/Error.h"

#include <cmath>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace tarnix {

// A date as a serial day number: whole days since 30 December 1899, the fraction being the time.
struct Date {
    double serial = 0;
    friend bool operator==(const Date&, const Date&) = default;

    // The serial of a calendar day (proleptic Gregorian), time 00:00.
    static Date fromCivil(int year, unsigned month, unsigned day)
    {
        const int y = year - (month <= 2 ? 1 : 0);
        const int era = (y >= 0 ? y : y - 399) / 400;
        const unsigned yoe = static_cast<unsigned>(y - era * 400);
        const unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
        const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        const long long daysSinceUnixEpoch = static_cast<long long>(era) * 146097 + doe - 719468;
        return Date {static_cast<double>(daysSinceUnixEpoch + 25569)};
    }
};

class SafeArray;
class Variant;

namespace detail {
struct NullValue {
    friend bool operator==(NullValue, NullValue) { return true; }
};
// Holds an array by value inside a variant.
class ArrayBox {
public:
    explicit ArrayBox(SafeArray array);
    ArrayBox(const ArrayBox& other);
    ArrayBox(ArrayBox&&) noexcept = default;
    ArrayBox& operator=(const ArrayBox& other);
    ArrayBox& operator=(ArrayBox&&) noexcept = default;
    ~ArrayBox();
    SafeArray& get() const { return *array_; }

private:
    std::unique_ptr<SafeArray> array_;
};
} // namespace detail

class Variant {
public:
    enum class Type { Empty, Null, Integer, Double, Boolean, Date, String, Object, Array };

    Variant() = default;
    static Variant null() { return Variant(detail::NullValue {}); }
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char16_t>)
    Variant(T value) : value_(static_cast<std::int64_t>(value)) { }
    Variant(double value) : value_(value) { }
    Variant(bool value) : value_(value) { }
    Variant(Date value) : value_(value) { }
    Variant(std::u16string value) : value_(std::move(value)) { }
    Variant(const char16_t* value) : value_(std::u16string(value)) { }
    Variant(ComPtr<IUnknown> object) : value_(std::move(object)) { }
    Variant(SafeArray array);

    Type type() const { return static_cast<Type>(value_.index()); }
    bool isEmpty() const { return type() == Type::Empty; }
    bool isNull() const { return type() == Type::Null; }
    bool isArray() const { return type() == Type::Array; }
    bool isNumeric() const
    {
        const Type t = type();
        return t == Type::Integer || t == Type::Double || t == Type::Boolean || t == Type::Date;
    }

    // The held value of that exact type (std::bad_variant_access otherwise).
    std::int64_t integer() const { return std::get<std::int64_t>(value_); }
    double real() const { return std::get<double>(value_); }
    bool boolean() const { return std::get<bool>(value_); }
    Date date() const { return std::get<Date>(value_); }
    const std::u16string& string() const { return std::get<std::u16string>(value_); }
    const ComPtr<IUnknown>& object() const { return std::get<ComPtr<IUnknown>>(value_); }
    SafeArray& array() const { return std::get<detail::ArrayBox>(value_).get(); }

    // The value as a number: booleans are -1/0, dates their serial, Empty 0; Type mismatch otherwise.
    double toNumber() const
    {
        switch (type()) {
        case Type::Empty: return 0;
        case Type::Integer: return static_cast<double>(integer());
        case Type::Double: return real();
        case Type::Boolean: return boolean() ? -1 : 0;
        case Type::Date: return date().serial;
        default: throw runtimeError(kErrTypeMismatch);
        }
    }

    // The value as text: Empty is "", booleans "True"/"False", dates "yyyy-mm-dd[ hh:mm:ss]";
    // Null raises "Invalid use of Null", objects and arrays "Type mismatch".
    std::u16string toText() const
    {
        switch (type()) {
        case Type::Empty: return {};
        case Type::Null: throw runtimeError(kErrInvalidUseOfNull);
        case Type::Integer: return ascii(std::to_string(integer()));
        case Type::Double: return ascii(doubleText(real()));
        case Type::Boolean: return boolean() ? u"True" : u"False";
        case Type::Date: return ascii(dateText(date()));
        case Type::String: return string();
        default: throw runtimeError(kErrTypeMismatch);
        }
    }

    // <0, 0 or >0; nullopt when either side is Null. Objects and arrays raise "Type mismatch".
    friend std::optional<int> compare(const Variant& a, const Variant& b)
    {
        if (a.isNull() || b.isNull())
            return std::nullopt;
        if (a.type() == Type::Object || a.isArray() || b.type() == Type::Object || b.isArray())
            throw runtimeError(kErrTypeMismatch);
        const bool aText = a.type() == Type::String;
        const bool bText = b.type() == Type::String;
        if (aText || bText) {
            if (aText != bText && (a.isNumeric() || b.isNumeric()))
                return aText ? 1 : -1; // a number is below any string
            const int order = a.toText().compare(b.toText());
            return order < 0 ? -1 : order > 0 ? 1 : 0;
        }
        const double x = a.toNumber();
        const double y = b.toNumber();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // Exact equality: false whenever Null is involved; objects are equal when they are the same.
    friend bool equals(const Variant& a, const Variant& b)
    {
        if (a.type() == Type::Object && b.type() == Type::Object)
            return a.object() == b.object();
        const std::optional<int> order = compare(a, b);
        return order && *order == 0;
    }

private:
    explicit Variant(detail::NullValue value) : value_(value) { }

    static std::u16string ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }
    static std::string doubleText(double value)
    {
        char text[40];
        std::snprintf(text, sizeof text, "%.15G", value);
        return text;
    }
    static std::string dateText(Date value)
    {
        const double whole = std::floor(value.serial);
        long long z = static_cast<long long>(whole) - 25569 + 719468;
        const long long era = (z >= 0 ? z : z - 146096) / 146097;
        const unsigned doe = static_cast<unsigned>(z - era * 146097);
        const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const unsigned mp = (5 * doy + 2) / 153;
        const unsigned day = doy - (153 * mp + 2) / 5 + 1;
        const unsigned month = mp < 10 ? mp + 3 : mp - 9;
        const long long year = static_cast<long long>(yoe) + era * 400 + (month <= 2 ? 1 : 0);
        const long long seconds = std::llround((value.serial - whole) * 86400.0);
        char text[96];
        if (seconds == 0)
            std::snprintf(text, sizeof text, "%04lld-%02u-%02u", year, month, day);
        else
            std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02lld:%02lld:%02lld", year, month, day,
                seconds / 3600, seconds / 60 % 60, seconds % 60);
        return text;
    }

    std::variant<std::monostate, detail::NullValue, std::int64_t, double, bool, Date, std::u16string,
        ComPtr<IUnknown>, detail::ArrayBox>
        value_;
};

// An array with a lower bound per dimension, as arrays held in variants keep them. Elements of a
// two-dimensional array are addressed (first index, second index); the first index varies fastest.
class SafeArray {
public:
    struct Bound {
        std::int32_t lower;
        std::int32_t count;
    };

    explicit SafeArray(std::vector<Bound> bounds) : bounds_(std::move(bounds))
    {
        std::size_t size = 1;
        for (const Bound& b : bounds_)
            size *= static_cast<std::size_t>(b.count < 0 ? 0 : b.count);
        items_.resize(size);
    }
    // A one-dimensional array of these items, the first at index lower.
    static SafeArray fromItems(std::vector<Variant> items, std::int32_t lower = 0)
    {
        SafeArray array({{lower, static_cast<std::int32_t>(items.size())}});
        array.items_ = std::move(items);
        return array;
    }

    int dimensions() const { return static_cast<int>(bounds_.size()); }
    // Bounds of dimension dim (from 1); "Subscript out of range" for a dimension it lacks.
    std::int32_t lowerBound(int dim = 1) const { return bound(dim).lower; }
    std::int32_t upperBound(int dim = 1) const { return bound(dim).lower + bound(dim).count - 1; }

    Variant& at(std::int32_t i) { return items_[offset({i})]; }
    const Variant& at(std::int32_t i) const { return items_[offset({i})]; }
    Variant& at(std::int32_t i, std::int32_t j) { return items_[offset({i, j})]; }
    const Variant& at(std::int32_t i, std::int32_t j) const { return items_[offset({i, j})]; }
    const std::vector<Variant>& items() const { return items_; }

private:
    const Bound& bound(int dim) const
    {
        if (dim < 1 || dim > dimensions())
            throw runtimeError(kErrSubscript);
        return bounds_[static_cast<std::size_t>(dim - 1)];
    }
    std::size_t offset(std::initializer_list<std::int32_t> index) const
    {
        if (index.size() != bounds_.size())
            throw runtimeError(kErrSubscript);
        std::size_t result = 0;
        std::size_t stride = 1;
        std::size_t dim = 0;
        for (std::int32_t i : index) {
            const Bound& b = bounds_[dim++];
            if (i < b.lower || i - b.lower >= b.count)
                throw runtimeError(kErrSubscript);
            result += static_cast<std::size_t>(i - b.lower) * stride;
            stride *= static_cast<std::size_t>(b.count);
        }
        return result;
    }

    std::vector<Bound> bounds_;
    std::vector<Variant> items_;
};

inline Variant::Variant(SafeArray array) : value_(detail::ArrayBox(std::move(array))) { }

namespace detail {
inline ArrayBox::ArrayBox(SafeArray array) : array_(std::make_unique<SafeArray>(std::move(array))) { }
inline ArrayBox::ArrayBox(const ArrayBox& other) : array_(std::make_unique<SafeArray>(*other.array_)) { }
inline ArrayBox& ArrayBox::operator=(const ArrayBox& other)
{
    array_ = std::make_unique<SafeArray>(*other.array_);
    return *this;
}
inline ArrayBox::~ArrayBox() = default;
} // namespace detail

} // namespace tarnix
