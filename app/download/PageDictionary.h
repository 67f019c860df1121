// The pages of a download run, keyed by URL: keys enumerate in insertion order and compare
// exactly, adding a present key is an error (as in TextDictionary). A page is held once, in the
// smaller of its UTF-8 and UTF-16 forms (CompactPage): markup takes one byte a character in
// UTF-8, where UTF-16 would take two; Chinese text takes two in UTF-16, where UTF-8 would take
// three. So a page never takes more than 4/3 of its bytes as a GBK or UTF-8 download. It is
// turned into text only while one stage works on it: item() costs one decoding pass, setItem()
// one measuring and one encoding pass, in place (the key keeps its position).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// One page in the smaller of its two forms; text() gives it back exactly.
class CompactPage {
public:
    CompactPage() = default;
    explicit CompactPage(const QString& text);
    QString text() const;
    // Bytes held.
    qsizetype size() const { return utf16_.isNull() ? utf8_.size() : utf16_.size() * 2; }

private:
    QByteArray utf8_;
    QString utf16_; // not null when this form is the smaller one (shared with the text given)
};

class PageDictionary {
public:
    // Adds key → page; throws AppError (457, "This key is already associated with an element
    // of this collection") when the key is present.
    void add(const QString& key, const QString& page) { add(key, CompactPage(page)); }
    void add(const QString& key, const CompactPage& page);
    bool exists(const QString& key) const { return pages_.contains(key); }
    // The page of key as text; empty for a key that is not present.
    QString item(const QString& key) const { return pages_.value(key).text(); }
    // Replaces the page of a present key (processing in place); adds it when absent.
    void setItem(const QString& key, const QString& page);
    void clear();
    int count() const { return int(keys_.size()); }
    const QStringList& keys() const { return keys_; }
    // Bytes held by the pages.
    qsizetype byteSize() const;

private:
    QStringList keys_;
    QHash<QString, CompactPage> pages_;
};
