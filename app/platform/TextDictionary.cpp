/*
 * Keeps text items under case-sensitive text keys in a hash, with a list holding the keys in
 * insertion order. Every add, remove and clear updates both, so the two always hold the same keys.
 */
#include "platform/TextDictionary.h"

#include "platform/ErrorStyles.h"

AppError duplicateKeyError()
{
    return AppError(457, "Dictionary", "This key is already associated with an element of this collection");
}

void TextDictionary::add(const QString& key, const QString& item)
{
    if (!addIfAbsent(key, item))
        throw duplicateKeyError();
}

bool TextDictionary::addIfAbsent(const QString& key, const QString& item)
{
    if (index_.contains(key))
        return false;
    keys_.append(key);
    index_.insert(key, item);
    return true;
}

QString TextDictionary::item(const QString& key) const { return index_.value(key); }

void TextDictionary::remove(const QString& key)
{
    // The list is touched only when the hash held the key, and the list holds each key at most
    // once.
    if (index_.remove(key))
        keys_.removeOne(key);
}

void TextDictionary::clear()
{
    keys_.clear();
    index_.clear();
}

QStringList TextDictionary::items() const
{
    QStringList out;
    out.reserve(keys_.size());
    for (const QString& k : keys_)
        out.append(index_.value(k));
    return out;
}
