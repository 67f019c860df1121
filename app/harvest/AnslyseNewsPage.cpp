/*
 * Runs FetchNews over each page in the dictionary's key order inside reportingErrors and builds
 * the result in a separate dictionary. That dictionary replaces the input only when the stage is
 * left. After each page the percentage, the bar and the summary line are updated, then pending
 * window events are handled.
 */
#include "harvest/AnslyseNewsPage.h"

#include "download/ProgressView.h"
#include "harvest/FetchNews.h"
#include "download/Percentage.h"
#include "platform/ErrorStyles.h"

#include <QCoreApplication>
#include <QScopeGuard>

void AnslyseNewsPageAndFetchUseful(TextDictionary& dictNewsPage, const TextDictionary& dictNewsDesc,
                                   ProgressView& view)
{
    reportingErrors(QStringLiteral("AnslyseNewsPageAndFetchUseful"), [&] {
        const int total = dictNewsPage.count();
        const QStringList urls = dictNewsPage.keys();
        // Processed pages are collected in order; whatever happens, the pages not reached are
        // put back behind them with their downloaded text.
        TextDictionary processed;
        // The guard fires on any exit from the lambda, including one by exception. addIfAbsent
        // skips the URLs already processed, so those keep their new text, the rest keep their
        // downloaded text, and all stay in the original key order.
        const auto putBack = qScopeGuard([&] {
            for (const QString& url : urls)
                processed.addIfAbsent(url, dictNewsPage.item(url));
            dictNewsPage = processed;
        });
        int done = 0;
        for (const QString& url : urls) {
            processed.add(url, FetchNews(dictNewsPage.item(url), dictNewsDesc.item(url)));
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
