/*
 * Fetches one page by polling a clsGetHtmlFile and pumping events so its timers and transfer run.
 * It stops when text arrives, when the fetch fails, or after 10 seconds.
 */
#include "download/GetPageText.h"

#include "download/clsGetHtmlFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

bool GetPageText(const QString& url, long, QString& text)
{
    constexpr qint64 limitMs = 10000;
    clsGetHtmlFile fetch;
    fetch.setURL(url);
    fetch.StartProcess();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < limitMs && !fetch.IsFailed()) {
        if (fetch.IsReceived()) {
            text = fetch.ReceivedString();
            // A received but empty page keeps the loop polling until the time limit.
            if (!text.isEmpty())
                return true;
        }
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    return false;
}
