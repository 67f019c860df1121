/*
 * A queue over TextDictionary: adds go to the end, and FetchUrl takes and removes the first key
 * that is not blank.
 */
#include "download/clsUrlList.h"

#include "platform/TrimBlanks.h"
#include "platform/ErrorStyles.h"

void clsUrlList::AddURL(const QString& url, const QString& description)
{
    withPlainMessage(QStringLiteral("AddUrl(): "), [&] { queue_.add(url, description); });
}

void clsUrlList::FetchUrl(QString& url, QString& description, bool& found)
{
    found = false;
    for (const QString& key : queue_.keys()) {
        if (isBlank(key))
            continue;
        url = key;
        description = queue_.item(key);
        queue_.remove(key);
        found = true;
        return;
    }
}

QList<QStringList> clsUrlList::URLAndDescArr() const
{
    // An empty queue gives no rows rather than two empty ones.
    if (queue_.count() == 0)
        return {};
    return {queue_.keys(), queue_.items()};
}
