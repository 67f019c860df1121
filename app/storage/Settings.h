// User settings: section "UserDefine" of profile.ini beside the program, read through Tarnix at
// the moment of use (nothing is cached, so a change takes effect at the next read) and written
// back the same way. Each read or write is one small file access.
#pragma once

#include <QString>

namespace settings {

// The settings file: the program folder, "/", "profile.ini".
QString profilePath();
// The key's text from section "UserDefine", or defaultText when the file, section or key is missing.
QString read(const QString& key, const QString& defaultText);
// Writes the key's text; the file and section are created when missing.
void write(const QString& key, const QString& value);
// The reader's conversion of a setting to a whole number: throws AppError 13 "Type mismatch"
// when the text is not a number.
long toNumber(const QString& text);

// Whether harvests keep the articles' pictures: "SaveImages", default "1", on unless it reads as
// 0; a text that is not a number leaves it on.
bool saveImages();

} // namespace settings
