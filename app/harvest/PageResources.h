// Finding what an article page needs to look as it did online: the addresses of its pictures
// (<img src>), its style sheets (<link rel=stylesheet href>) and the pictures its style sheets
// and <style> blocks name (url(...)), each resolved against the address of the page or style
// sheet that names it, as a browser resolves them. Text inside <script> and comments is not
// read. Only http and https addresses are kept, without fragment, each once, in page order.
// Every function is one linear scan of its text.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The addresses of an HTML page's pictures and style sheets (and the url(...) of its <style>).
QStringList pageResourceUrls(const QString& html, const QString& pageUrl);
// The addresses a style sheet names with url(...).
QStringList styleSheetUrls(const QString& css, const QString& styleSheetUrl);
// Whether an answer of this Content-Type is kept: pictures and style sheets only.
bool isKeptContentType(const QByteArray& contentType);
bool isStyleSheetType(const QByteArray& contentType);
