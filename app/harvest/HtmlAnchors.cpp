#include "harvest/HtmlAnchors.h"

#include "definitions/OftenUseFunction.h"
#include "harvest/ReplaceIgnoringCase.h"
#include "platform/ErrorStyles.h"

#include <algorithm>

namespace {

const QString kQuote = QStringLiteral("\"");
const QChar kSingleQuote = u'\'';

// Spaces inside the anchor markers are closed up, so "< a", "< /A>" and "a >" still match.
void normaliseAnchorMarkers(QString& text)
{
    text.replace(QLatin1String("  "), QLatin1String(" "));
    replaceIgnoringCase(text, u"< A", u"<A");
    replaceIgnoringCase(text, u"< /A>", u"</A>");
    replaceIgnoringCase(text, u"A >", u"A>");
}

// The href value of an anchor piece: within the block from the first "href" (any case) to the
// next ">", the text between its first "=" and that ">", trimmed of white space (a line break
// may stand around the "=" as a blank may); empty when there is none.
// (A block written "=>" counts as empty here: it holds no "htm" either way.)
QString hrefValue(const QString& piece)
{
    const qsizetype href = piece.indexOf(QLatin1String("href"), 0, Qt::CaseInsensitive);
    if (href < 0)
        return {};
    const qsizetype close = piece.indexOf(QLatin1Char('>'), href + 4);
    const qsizetype equals = piece.indexOf(QLatin1Char('='), href + 4);
    if (close < 0 || equals < 0 || equals > close)
        return {};
    return piece.mid(equals + 1, close - equals - 1).trimmed();
}

// The position of the first white space (blank, tab, line break) in text; -1 when none.
qsizetype firstWhiteSpace(const QString& text)
{
    const auto at = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
    return at == text.cend() ? -1 : at - text.cbegin();
}

// A quoted address is the text between the first two quotes; the link text is what stands
// between the end of the opening tag and the next "<", taken as it is.
void readQuotedAnchor(OftenUseFunction& tools, const QString& piece, const QString& href,
                      QString& address, QString& linkText)
{
    address = tools.SearchStringMiddle(href, kQuote, kQuote).value(0);
    linkText = tools.SearchStringMiddle(piece, QStringLiteral(">"), QStringLiteral("<")).value(0);
}

// The address of an href value that is not in double quotes: the text between single quotes
// when it opens with one (up to the first white space when the quote is never closed), else the
// value up to its first white space, as in a browser (a tab or line break ends it as a blank does).
QString unquotedAddress(const QString& href)
{
    const bool singleQuoted = href.startsWith(kSingleQuote);
    const qsizetype closingQuote = singleQuoted ? href.indexOf(kSingleQuote, 1) : -1;
    if (closingQuote > 0)
        return href.mid(1, closingQuote - 1);
    const QString rest = singleQuoted ? href.mid(1) : href;
    const qsizetype space = firstWhiteSpace(rest);
    return space < 0 ? rest : rest.left(space);
}

// An address not in double quotes (unquotedAddress); the link text runs to the next "</" and
// loses its tags.
void readUnquotedAnchor(OftenUseFunction& tools, const QString& piece, const QString& href,
                        QString& address, QString& linkText)
{
    address = unquotedAddress(href);
    linkText = tools.SearchStringMiddle(piece, QStringLiteral(">"), QStringLiteral("</")).value(0);
    tools.DeleteInStrIncludeBeginAndEnd(linkText, QStringLiteral("<"), QStringLiteral(">"));
}

} // namespace

bool ClearAllNoteFromHtmlFile(QString& text)
{
    reportingErrors(QStringLiteral("ClearAllNoteFromHtmlFile"), [&] {
        OftenUseFunction tools;
        tools.DeleteInStrIncludeBeginAndEnd(text, QStringLiteral("<Form"), QStringLiteral("</Form>"));
        tools.DeleteInStrIncludeBeginAndEnd(text, QStringLiteral("<!--"), QStringLiteral("-->"));
    });
    return true;
}

TextDictionary getAllHTMLAHref(const QString& pageText)
{
    TextDictionary links;
    reportingErrors(QStringLiteral("getAllHTMLAHref"), [&] {
        OftenUseFunction tools;
        QString text = pageText;
        ClearAllNoteFromHtmlFile(text);
        normaliseAnchorMarkers(text);
        TextDictionary found;
        for (const QString& piece : tools.SearchString(text, QStringLiteral("<A "), QStringLiteral("</A>"))) {
            const QString href = hrefValue(piece);
            if (!href.contains(QLatin1String("htm"), Qt::CaseInsensitive))
                continue;
            QString address;
            QString linkText;
            if (href.startsWith(kQuote))
                readQuotedAnchor(tools, piece, href, address, linkText);
            else
                readUnquotedAnchor(tools, piece, href, address, linkText);
            found.addIfAbsent(address, linkText);
        }
        links = found;
    });
    return links;
}
