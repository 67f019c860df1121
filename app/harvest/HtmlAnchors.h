// Cutting the links out of a list page with plain text searches (the page is not parsed as
// HTML): forms and comments are removed first, then every "<A ...>...</A>" piece whose href
// holds "htm" gives one link, first anchor wins for an address. Cost: one pass per removed
// block kind plus one scan per anchor; the replacements are linear in the page.
#pragma once

#include "platform/TextDictionary.h"

#include <QString>

class OftenUseFunction;

// Removes every "<Form".."</Form>" block, then every "<!--".."-->" block (markers in any case),
// wherever the exact block text occurs; returns true. On a failure it reports
// "ClearAllNoteFromHtmlFile" and text keeps what was removed so far.
bool ClearAllNoteFromHtmlFile(QString& text);

// The raw links of a page: address as written → link text. A failure reports "getAllHTMLAHref"
// and gives no links.
TextDictionary getAllHTMLAHref(const QString& pageText);
