// Text decoding of downloaded pages: the body's bytes become Unicode text by the first rule that
// applies — the charset of the HTTP Content-Type, else the <meta> charset near the top of the page,
// else UTF-8 when the bytes are valid UTF-8, else GB18030. A charset name the converter does not
// know is passed over as if it were absent. GB2312 and GBK pages are read as GB18030, their
// superset, so characters outside the declared set still decode. Cost: one pass over the body,
// two when the UTF-8 test fails.
#pragma once

#include <QByteArray>
#include <QString>

// The charset parameter of a Content-Type value ("text/html; charset=gbk" → "gbk"), or empty.
QByteArray charsetOfContentType(const QByteArray& contentType);

// The charset a <meta> tag declares within the first bytes of the page, or empty.
QByteArray metaCharset(const QByteArray& body);

// The page text, decoded by the rules above.
QString decodePageText(const QByteArray& body, const QByteArray& contentType);
