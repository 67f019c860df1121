// What every fuzz target sets up once: a core application, Tarnix through the build folder's
// registry store, a prompter that answers every box silently, and a private program folder; and
// the input as text.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace fuzz {

// Call from LLVMFuzzerInitialize.
void setUp(int* argc, char*** argv);

// The input decoded as UTF-8 (invalid bytes become replacement characters).
QString text(const std::uint8_t* data, std::size_t size);
std::u16string u16(const std::uint8_t* data, std::size_t size);

// An input whose first line names something (an address, a title) and whose rest is a page:
// without a line break the whole input is the page.
struct LineAndPage {
    std::optional<QString> firstLine;
    QString page;
};
LineAndPage lineAndPage(const QString& input);

} // namespace fuzz
