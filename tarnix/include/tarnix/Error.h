// How a Tarnix member reports failure: a run-time error with a number, a source and a
// description, thrown as tarnix::Error and received by the caller as a failed call.
#pragma once

#include "tarnix/Component.h"
#include "tarnix/Utf.h"

#include <cstdint>
#include <exception>
#include <string>

namespace tarnix {

// Run-time error numbers the library raises itself.
inline constexpr std::int32_t kErrInvalidCall = 5;        // "Invalid procedure call or argument"
inline constexpr std::int32_t kErrOutOfMemory = 7;        // "Out of memory"
inline constexpr std::int32_t kErrSubscript = 9;          // "Subscript out of range"
inline constexpr std::int32_t kErrTypeMismatch = 13;      // "Type mismatch"
inline constexpr std::int32_t kErrFileNotFound = 53;      // "File not found"
inline constexpr std::int32_t kErrObjectNotSet = 91;      // "Object variable or With block variable not set"
inline constexpr std::int32_t kErrInvalidUseOfNull = 94;  // "Invalid use of Null"
inline constexpr std::int32_t kErrMustInputKeyname = 9999;
// The library's own error number (the object-error base plus 513) for failures of its own making.
inline constexpr std::int32_t kErrTarnix = static_cast<std::int32_t>(0x80040000u) + 513;

class TARNIX_EXPORT Error : public std::exception {
public:
    Error(std::int32_t number, std::u16string source, std::u16string description)
        : number_(number), source_(std::move(source)), description_(std::move(description)),
          utf8_(utf16ToUtf8(description_))
    {
    }

    std::int32_t number() const { return number_; }
    const std::u16string& source() const { return source_; }
    const std::u16string& description() const { return description_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    std::int32_t number_;
    std::u16string source_;
    std::u16string description_;
    std::string utf8_;
};

// A run-time error with its standard description, raised from the library's project.
inline Error runtimeError(std::int32_t number)
{
    const char16_t* description = u"Application-defined or object-defined error";
    switch (number) {
    case kErrInvalidCall: description = u"Invalid procedure call or argument"; break;
    case kErrOutOfMemory: description = u"Out of memory"; break;
    case kErrSubscript: description = u"Subscript out of range"; break;
    case kErrTypeMismatch: description = u"Type mismatch"; break;
    case kErrFileNotFound: description = u"File not found"; break;
    case kErrObjectNotSet: description = u"Object variable or With block variable not set"; break;
    case kErrInvalidUseOfNull: description = u"Invalid use of Null"; break;
    }
    return Error(number, u"Tarnix", description);
}

} // namespace tarnix
