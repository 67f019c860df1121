// Reading a text file line by line: UTF-8 text whose lines end at a carriage return or a carriage
// return followed by a line feed; a line feed on its own is part of its line. One pass over the file.
#pragma once

#include <string>

namespace tarnix {

// Every line of the file followed by CR LF (so a non-empty result ends with one); "" when the
// file cannot be read.
std::u16string textFileLines(const std::string& path);

} // namespace tarnix
