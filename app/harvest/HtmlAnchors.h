// Cutting the links out of a list page with plain text searches (the page is not parsed as
// HTML): forms and comments are removed first, then every "<A ...>...</A>" piece whose href
// holds "htm" gives one link, first anchor wins for an address. Cost: a pass over the page per
// removed form or comment (each is removed wherever its text occurs), four linear replacement
// passes, one scan for the anchors and a short scan per anchor.
#pragma once

#include "platform/TextDictionary.h"

#include <QString>

// Removes every "<Form".."</Form>" block, then every "<!--".."-->" block (markers in any case),
// wherever the exact block text occurs; returns true. On a failure it reports
// "ClearAllNoteFromHtmlFile" and text keeps what was removed so far.
bool ClearAllNoteFromHtmlFile(QString& text);

// The raw links of a page: address as written → link text. An address stands in double quotes,
// in single quotes (which it loses), or unquoted up to the first white space. A failure reports
// "getAllHTMLAHref" and gives no links.
TextDictionary getAllHTMLAHref(const QString& pageText);
