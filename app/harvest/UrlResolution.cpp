/*
 * Turns raw links from a list page into absolute article addresses. articleUrl strips line breaks
 * and rejects links that cannot be articles. It resolves the rest through resolveLink against a
 * root from siteRoot and a directory from pageDirectory, then cuts the fragment and escapes blanks
 * and quotes.
 */
#include "harvest/UrlResolution.h"

#include "platform/TrimBlanks.h"

#include <algorithm>

namespace {

// link without its line breaks and tabs, trimmed (no copy when it holds none).
QString withoutLineBreaks(const QString& link)
{
    const auto isBreak = [](QChar c) { return c == u'\r' || c == u'\n' || c == u'\t'; };
    // Without a break character the link is only trimmed, which skips the copy and the removal.
    if (std::none_of(link.cbegin(), link.cend(), isBreak))
        return trimBlanks(link);
    QString out = link;
    out.removeIf(isBreak);
    return trimBlanks(out);
}

// Whether a trimmed link may point at an article at all.
bool mayBeArticle(const QString& link)
{
    return !link.isEmpty() && !link.startsWith(u'#') && !link.startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive)
        && !link.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
}

} // namespace

QString siteRoot(const QString& pageUrl)
{
    QString masked = pageUrl;
    masked.replace(QLatin1String("//"), QLatin1String("  "));
    const int slash = masked.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return pageUrl + QLatin1Char('/');
    return pageUrl.left(slash + 1);
}

QString pageDirectory(const QString& pageUrl)
{
    const QString trimmed = trimBlanks(pageUrl);
    if (trimmed.endsWith(QLatin1Char('/')))
        return trimmed;
    const int slash = trimmed.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? trimmed : trimmed.left(slash + 1);
}

QString resolveLink(const QString& link, const QString& root, const QString& directory)
{
    const QString l = trimBlanks(link);
    if (l.left(4).compare(QLatin1String("http"), Qt::CaseInsensitive) == 0)
        return l;
    if (l.startsWith(QLatin1Char('/')))
        return root + l.mid(1);
    return directory + l;
}

std::optional<QString> articleUrl(const QString& link, const QString& root, const QString& directory)
{
    const QString compact = withoutLineBreaks(link);
    if (!mayBeArticle(compact))
        return std::nullopt;
    QString url = resolveLink(compact, root, directory);
    const qsizetype fragment = url.indexOf(u'#');
    if (fragment >= 0)
        url.truncate(fragment);
    if (url.contains(u' '))
        url.replace(u' ', QLatin1String("%20"));
    if (url.contains(u'"'))
        url.replace(u'"', QLatin1String("%22"));
    return url;
}
