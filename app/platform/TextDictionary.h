// Text dictionary: text keys and items, keys enumerate in insertion order and compare exactly
// (letter case matters); adding a present key is an error that most callers skip so the first
// entry stays. Lookup is a hash probe; keys() and items() are copies in insertion order.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class AppError;

// The error of adding a key that is present (457), for every dictionary of the program.
AppError duplicateKeyError();

class TextDictionary {
public:
    // Adds key → item; throws AppError (457, "This key is already associated with an element
    // of this collection") when the key is present.
    void add(const QString& key, const QString& item);
    // Adds key → item unless the key is present; returns whether it was added.
    bool addIfAbsent(const QString& key, const QString& item);
    bool exists(const QString& key) const { return index_.contains(key); }
    QString item(const QString& key) const;
    void remove(const QString& key);
    void clear();
    int count() const { return int(keys_.size()); }
    const QStringList& keys() const { return keys_; }
    QStringList items() const;

private:
    QStringList keys_;
    QHash<QString, QString> index_;
};
