#include "harvest/AnslyseNewsPage.h"

#include "download/ProgressView.h"
#include "harvest/FetchNews.h"
#include "download/Percentage.h"
#include "platform/ErrorStyles.h"

#include <QCoreApplication>

void AnslyseNewsPageAndFetchUseful(PageDictionary& dictNewsPage, const TextDictionary& dictNewsDesc,
                                   ProgressView& view)
{
    reportingErrors(QStringLiteral("AnslyseNewsPageAndFetchUseful"), [&] {
        const int total = dictNewsPage.count();
        const QStringList urls = dictNewsPage.keys();
        int done = 0;
        // Each page is replaced where it stands, so on a failure the pages not reached keep
        // their downloaded text.
        for (const QString& url : urls) {
            dictNewsPage.setItem(url, FetchNews(dictNewsPage.item(url), dictNewsDesc.item(url)));
            ++done;
            const int percent = percentHalfEven(done, total);
            view.setPercentText(QString::number(percent) + QLatin1Char('%'));
            view.setPercentValue(percent);
            view.setReportText(QString::fromUtf8("总共找到") + QString::number(total)
                               + QString::fromUtf8("条新闻，已经分析") + QString::number(done)
                               + QString::fromUtf8("条！"));
            QCoreApplication::processEvents();
        }
    });
}
