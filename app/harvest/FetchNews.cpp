/*
 * Works on a copy inside reportingErrors; on a failure the returned page is empty, not the input
 * text.
 */
#include "harvest/FetchNews.h"

#include "harvest/ReplaceIgnoringCase.h"
#include "platform/ErrorStyles.h"

QString FetchNews(const QString& pageText, const QString& /*linkText*/)
{
    QString page;
    reportingErrors(QStringLiteral("FetchNews"), [&] {
        QString processed = pageText;
        replaceIgnoringCase(processed, u"<Body ", u"<Body oncontextmenu=\"return false\" ");
        processed.remove(QLatin1String("window.close"), Qt::CaseSensitive);
        page = processed;
    });
    return page;
}
