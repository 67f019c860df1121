// Decoding the character references of page text that is shown as plain text (link texts, page
// titles). Numeric references (&#8212; &#x4E2D;) and the named entities that occur in titles
// (markup characters, spaces, quotes and dashes, Latin-1 letters and signs) are decoded; anything
// else, an unknown name included, stays as written. One pass over the text; a text without "&"
// is returned as it is, without a copy.
#pragma once

#include <QString>

// The text with its character references replaced by the characters they stand for. A named
// reference needs its ";" except &amp &lt &gt &quot &nbsp, which browsers also take without it;
// a numeric one may lack it. A number that names no character (0, a surrogate, beyond U+10FFFF)
// gives U+FFFD; 128..159 give the windows-1252 characters that pages mean by them.
QString decodeHtmlEntities(const QString& text);
