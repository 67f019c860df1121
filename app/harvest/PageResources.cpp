#include "harvest/PageResources.h"

#include "storage/ArticleResources.h"

#include <QUrl>

namespace {

// The index of the last character of the comment or script element opened at pos (the ">" of
// "-->" or of "</script>"); -1 when it does not end.
qsizetype skipUnread(const QString& html, qsizetype pos)
{
    if (html.mid(pos, 4) == QLatin1String("<!--")) {
        // The search starts after "<!--" so that "<!-->" does not close itself; for example
        // "<!--a-->" at 0 finds "-->" at 5 and returns 7.
        const qsizetype end = html.indexOf(QLatin1String("-->"), pos + 4);
        return end < 0 ? -1 : end + 2;
    }
    const qsizetype end = html.indexOf(QLatin1String("</script"), pos, Qt::CaseInsensitive);
    // Gives -1 also when "</script" is found but no ">" follows it.
    return end < 0 ? -1 : html.indexOf(QLatin1Char('>'), end);
}

// The tag name starting at pos (just after "<"), in lower case.
QString tagNameAt(const QString& html, qsizetype pos)
{
    qsizetype end = pos;
    // "!" and "-" belong to the name so that "<!--x" reads as "!--x"; this is why the caller tests
    // the prefix.
    while (end < html.size() && (html[end].isLetterOrNumber() || html[end] == QLatin1Char('!') || html[end] == QLatin1Char('-')))
        ++end;
    return html.mid(pos, end - pos).toLower();
}

// Advances pos over blanks.
void skipBlanks(const QString& text, qsizetype& pos)
{
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
}

// An attribute value at pos: quoted with " or ', or bare up to a blank or ">"; pos moves past it.
QString attributeValue(const QString& tag, qsizetype& pos)
{
    if (pos < tag.size() && (tag[pos] == QLatin1Char('"') || tag[pos] == QLatin1Char('\''))) {
        // An unmatched quote makes the value run to the end of the text, including the tag's
        // closing ">".
        const qsizetype end = tag.indexOf(tag[pos], pos + 1);
        const qsizetype stop = end < 0 ? tag.size() : end;
        const QString value = tag.mid(pos + 1, stop - pos - 1);
        pos = stop + 1;
        return value;
    }
    const qsizetype start = pos;
    while (pos < tag.size() && !tag[pos].isSpace() && tag[pos] != QLatin1Char('>'))
        ++pos;
    return tag.mid(start, pos - start);
}

// The named attribute's value in the text of one tag (from "<" to ">"), entities &amp; &quot;
// &#39; &lt; &gt; decoded; empty when absent.
QString attribute(const QString& tag, const QString& name)
{
    // Starts after "<" and skips the tag name, so the name is not read as an attribute.
    qsizetype pos = 1;
    while (pos < tag.size() && !tag[pos].isSpace() && tag[pos] != QLatin1Char('>'))
        ++pos;
    while (pos < tag.size()) {
        skipBlanks(tag, pos);
        const qsizetype nameStart = pos;
        while (pos < tag.size() && !tag[pos].isSpace() && tag[pos] != QLatin1Char('=') && tag[pos] != QLatin1Char('>'))
            ++pos;
        const QString found = tag.mid(nameStart, pos - nameStart).toLower();
        // An empty name means the scan stopped at ">" or at a stray "="; returning here keeps the
        // loop from spinning in place, so "<img =x src=a>" gives nothing.
        if (pos == nameStart)
            return {};
        skipBlanks(tag, pos);
        if (pos >= tag.size() || tag[pos] != QLatin1Char('='))
            continue;
        ++pos;
        skipBlanks(tag, pos);
        const QString value = attributeValue(tag, pos);
        if (found == name)
            return QString(value).replace(QLatin1String("&quot;"), QLatin1String("\""))
                .replace(QLatin1String("&#39;"), QLatin1String("'")).replace(QLatin1String("&lt;"), QLatin1String("<"))
                .replace(QLatin1String("&gt;"), QLatin1String(">")).replace(QLatin1String("&amp;"), QLatin1String("&"));
    }
    return {};
}

bool isStyleSheetLink(const QString& tag)
{
    // rel is a list of tokens compared in lower case, so "Alternate StyleSheet" counts as a style
    // sheet.
    return attribute(tag, QStringLiteral("rel")).toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts)
        .contains(QLatin1String("stylesheet"));
}

// Adds the address of reference, resolved against base, when it is http(s) and new.
void addResolved(QStringList& out, const QUrl& base, const QString& reference)
{
    const QString trimmed = reference.trimmed();
    if (trimmed.isEmpty())
        return;
    // A relative reference such as "../a.png" is resolved against the page or style sheet that
    // names it.
    const QUrl url = base.resolved(QUrl(trimmed));
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return;
    const QString key = canonicalResourceUrl(url);
    // Duplicates are detected on the canonical form, so two spellings of one address are kept
    // once.
    if (!out.contains(key))
        out << key;
}

// Adds every url(...) of a style text, without its comments.
void addStyleUrls(QStringList& out, const QUrl& base, const QString& css)
{
    QString text = css;
    // The search restarts at open because the removal shifts the text; an unclosed comment removes
    // everything after it.
    for (qsizetype open = text.indexOf(QLatin1String("/*")); open >= 0; open = text.indexOf(QLatin1String("/*"), open)) {
        const qsizetype close = text.indexOf(QLatin1String("*/"), open + 2);
        text.remove(open, close < 0 ? text.size() - open : close + 2 - open);
    }
    for (qsizetype at = text.indexOf(QLatin1String("url("), 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(QLatin1String("url("), at, Qt::CaseInsensitive)) {
        qsizetype pos = at + 4;
        skipBlanks(text, pos);
        QString value;
        if (pos < text.size() && (text[pos] == QLatin1Char('"') || text[pos] == QLatin1Char('\''))) {
            value = attributeValue(text, pos);
        } else {
            const qsizetype close = text.indexOf(QLatin1Char(')'), pos);
            // An unquoted value runs up to ")"; surrounding blanks are removed later by
            // addResolved.
            value = text.mid(pos, (close < 0 ? text.size() : close) - pos);
            pos = close < 0 ? text.size() : close;
        }
        addResolved(out, base, value);
        // The next search starts after this value, so text inside it is not read as another url(.
        at = pos;
    }
}

} // namespace

QStringList pageResourceUrls(const QString& html, const QString& pageUrl)
{
    const QUrl base(pageUrl);
    QStringList out;
    for (qsizetype pos = html.indexOf(QLatin1Char('<')); pos >= 0; pos = html.indexOf(QLatin1Char('<'), pos + 1)) {
        const QString name = tagNameAt(html, pos + 1);
        // Comments and scripts are skipped whole, so their text is never searched for tags.
        if (name.startsWith(QLatin1String("!--")) || name == QLatin1String("script")) {
            pos = skipUnread(html, pos);
            // An unclosed comment or script ends the scan; the rest of the page is not read.
            if (pos < 0)
                break;
            continue;
        }
        const qsizetype end = html.indexOf(QLatin1Char('>'), pos);
        // An unclosed tag at the end of the page ends the scan.
        if (end < 0)
            break;
        const QString tag = html.mid(pos, end - pos + 1);
        if (name == QLatin1String("img"))
            addResolved(out, base, attribute(tag, QStringLiteral("src")));
        else if (name == QLatin1String("link") && isStyleSheetLink(tag))
            addResolved(out, base, attribute(tag, QStringLiteral("href")));
        else if (name == QLatin1String("style")) {
            // The style text runs to "</style" in any case, or to the end of the page when there
            // is none.
            const qsizetype close = html.indexOf(QLatin1String("</style"), end, Qt::CaseInsensitive);
            addStyleUrls(out, base, html.mid(end + 1, (close < 0 ? html.size() : close) - end - 1));
        }
        // The next "<" is searched for after this tag's ">".
        pos = end;
    }
    return out;
}

QStringList styleSheetUrls(const QString& css, const QString& styleSheetUrl)
{
    QStringList out;
    addStyleUrls(out, QUrl(styleSheetUrl), css);
    return out;
}

bool isStyleSheetType(const QByteArray& contentType)
{
    // Parameters are dropped: "text/css; charset=utf-8" gives "text/css".
    return contentType.split(';').first().trimmed().toLower() == "text/css";
}

bool isKeptContentType(const QByteArray& contentType)
{
    return contentType.trimmed().toLower().startsWith("image/") || isStyleSheetType(contentType);
}
