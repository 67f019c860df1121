// Turning the links of a list page into absolute article addresses. A link is taken as written:
// "http..." (any case) is absolute, "/x" hangs below the site root R, anything else (dot segments
// included, which stay in the address) below the folder D of the list page. Beyond what a browser
// would also do to it (line breaks dropped, fragment cut, blanks and quotes escaped) there is no
// normalisation, so the address stored and compared later is this text. Each call is linear in
// its text.
#pragma once

#include <QString>

#include <optional>

// Site root R of a page address: the address cut after its first "/" that is not part of a "//";
// the address followed by "/" when there is none.
QString siteRoot(const QString& pageUrl);

// Directory D of a page address: the trimmed address up to and including its last "/" (the
// address itself when it ends with "/" or has no "/").
QString pageDirectory(const QString& pageUrl);

// The absolute address of link (trimmed) found on a page with root and directory.
QString resolveLink(const QString& link, const QString& root, const QString& directory);

// The address of the article a link (as written in the page) points at, or none when the link
// cannot be an article: empty, a place in the page itself ("#..."), "javascript:" or "mailto:".
// Line breaks and tabs inside the link are dropped first, as browsers do; the fragment is cut
// off, so links to parts of one article give one address; blanks and double quotes left inside
// are written %20 and %22, as browsers send them.
std::optional<QString> articleUrl(const QString& link, const QString& root, const QString& directory);
