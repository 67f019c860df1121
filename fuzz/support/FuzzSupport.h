// What every fuzz target sets up once: a core application, Tarnix through the build folder's
// registry store, a prompter that answers every box silently, and a private program folder; and
// the input as text.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Call from LLVMFuzzerInitialize.
void setUp(int* argc, char*** argv);

// The input decoded as UTF-8 (invalid bytes become replacement characters).
QString text(const std::uint8_t* data, std::size_t size);
std::u16string u16(const std::uint8_t* data, std::size_t size);

} // namespace fuzz
