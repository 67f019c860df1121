#include "harvest/FetchNews.h"

#include "platform/ErrorStyles.h"

QString FetchNews(const QString& pageText, const QString& /*linkText*/)
{
    QString page;
    reportingErrors(QStringLiteral("FetchNews"), [&] {
        QString processed = pageText;
        processed.replace(QLatin1String("<Body "), QLatin1String("<Body oncontextmenu=\"return false\" "),
                          Qt::CaseInsensitive);
        processed.remove(QLatin1String("window.close"), Qt::CaseSensitive);
        page = processed;
    });
    return page;
}
