// Replacing a short marker in a whole page without regard to letter case, as a textual replace
// does (left to right, matches do not overlap), but fast on large pages: the marker's first run
// of non-letters is searched exactly and only its surroundings are compared without regard to
// case. One pass over the text plus one output copy when something is replaced.
#pragma once

#include <QString>

// Every occurrence of before (which must hold a non-letter) in text, any case, becomes after.
void replaceIgnoringCase(QString& text, QStringView before, QStringView after);
