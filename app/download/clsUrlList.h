// The download queue: URL → description in a text dictionary, first in, first out. A URL is
// queued once (a duplicate is refused with a message and the first entry stays); FetchUrl takes
// the oldest non-blank URL, leaving blank ones queued for ever. Adding is a hash probe; taking
// walks past the blank keys at the front and removes from the key list, O(n) in the queue length.
#pragma once

#include "platform/TextDictionary.h"

#include <QList>
#include <QString>
#include <QStringList>

class clsUrlList {
public:
    void AddURL(const QString& url, const QString& description);
    // The oldest URL that is not blank and its description, removed from the queue; found tells
    // whether there was one (nothing changes when there was not).
    void FetchUrl(QString& url, QString& description, bool& found);
    // Entries queued, blank ones included.
    long RemainCount() const { return queue_.count(); }
    // Row 0 the URLs, row 1 the descriptions, in queue order; no rows when the queue is empty.
    QList<QStringList> URLAndDescArr() const;
    const TextDictionary& dictionary() const { return queue_; }

private:
    TextDictionary queue_;
};
