#include "harvest/UrlResolution.h"

#include "platform/TrimBlanks.h"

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
