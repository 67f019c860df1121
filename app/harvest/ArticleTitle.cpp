#include "harvest/ArticleTitle.h"

#include "harvest/HtmlEntities.h"

namespace {

// Where the start tag <name ...> opens in page (name in any case, followed by ">", "/" or
// white space) and where its content begins; -1 for both when there is none.
std::pair<qsizetype, qsizetype> findStartTag(const QString& page, const QString& name)
{
    const QString open = u'<' + name;
    for (qsizetype at = page.indexOf(open, 0, Qt::CaseInsensitive); at >= 0;
         at = page.indexOf(open, at + 1, Qt::CaseInsensitive)) {
        const qsizetype after = at + open.size();
        if (after < page.size() && (page.at(after) == u'>' || page.at(after) == u'/' || page.at(after).isSpace())) {
            const qsizetype close = page.indexOf(u'>', after);
            return {at, close < 0 ? -1 : close + 1};
        }
    }
    return {-1, -1};
}

// The content of the first element name of page, up to its end tag; empty without one.
QString elementContent(const QString& page, const QString& name)
{
    const qsizetype contentStart = findStartTag(page, name).second;
    if (contentStart < 0)
        return {};
    const qsizetype end = page.indexOf(QStringLiteral("</") + name, contentStart, Qt::CaseInsensitive);
    return end < 0 ? QString() : page.mid(contentStart, end - contentStart);
}

// text without its tags (each piece from "<" to the next ">"; an unclosed "<" stays).
QString withoutTags(const QString& text)
{
    QString out;
    qsizetype copied = 0;
    for (qsizetype open = text.indexOf(u'<'); open >= 0; open = text.indexOf(u'<', copied)) {
        const qsizetype close = text.indexOf(u'>', open);
        if (close < 0)
            break;
        out.append(QStringView(text).mid(copied, open - copied));
        copied = close + 1;
    }
    out.append(QStringView(text).mid(copied));
    return out;
}

// An element's content as a one-line title.
QString titleText(const QString& content)
{
    return decodeHtmlEntities(withoutTags(content)).simplified();
}

} // namespace

bool hasReadableCharacter(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (QChar::isLetterOrNumber(c))
            return true;
    }
    return false;
}

QString cleanLinkText(const QString& linkText)
{
    return decodeHtmlEntities(linkText).trimmed();
}

QString titleOfPage(const QString& pageText)
{
    for (const QString& element : {QStringLiteral("title"), QStringLiteral("h1")}) {
        const QString title = titleText(elementContent(pageText, element));
        if (hasReadableCharacter(title))
            return title;
    }
    return {};
}

QString articleTitle(const QString& linkText, const QString& pageText)
{
    const QString trimmed = linkText.trimmed();
    if (hasReadableCharacter(trimmed))
        return trimmed;
    const QString fromPage = titleOfPage(pageText);
    return fromPage.isEmpty() ? trimmed : fromPage;
}
