// Turning the links of a list page into absolute article addresses. A link is taken as written:
// "http..." (any case) is absolute, "/x" hangs below the site root R, anything else (dot segments
// included, which stay in the address) below the folder D of the list page. No normalisation, so
// the address stored and compared later is exactly this text. Each call is linear in its text.
#pragma once

#include <QString>

// Site root R of a page address: the address cut after its first "/" that is not part of a "//";
// the address followed by "/" when there is none.
QString siteRoot(const QString& pageUrl);

// Directory D of a page address: the trimmed address up to and including its last "/" (the
// address itself when it ends with "/" or has no "/").
QString pageDirectory(const QString& pageUrl);

// The absolute address of link (trimmed) found on a page with root and directory.
QString resolveLink(const QString& link, const QString& root, const QString& directory);
