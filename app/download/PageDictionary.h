// The pages of a download run, keyed by URL: keys enumerate in insertion order and compare
// exactly, adding a present key is an error (as in TextDictionary). A page is held once, as
// UTF-8 (about one byte per byte downloaded for the markup that makes up most of a page, where
// UTF-16 would take two), and is decoded only while one stage works on it: item() costs one
// decoding pass, setItem() one encoding pass, in place (the key keeps its position).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

class PageDictionary {
public:
    // Adds key → page; throws AppError (457, "This key is already associated with an element
    // of this collection") when the key is present. The UTF-8 form is shared, not copied.
    void add(const QString& key, const QString& page);
    void addUtf8(const QString& key, const QByteArray& utf8Page);
    bool exists(const QString& key) const { return pages_.contains(key); }
    // The page of key as text; empty for a key that is not present.
    QString item(const QString& key) const;
    // Replaces the page of a present key (processing in place); adds it when absent.
    void setItem(const QString& key, const QString& page);
    void clear();
    int count() const { return int(keys_.size()); }
    const QStringList& keys() const { return keys_; }
    // Bytes held by the pages.
    qsizetype byteSize() const;

private:
    QStringList keys_;
    QHash<QString, QByteArray> pages_;
};
