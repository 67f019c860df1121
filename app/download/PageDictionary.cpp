#include "download/PageDictionary.h"

#include "platform/ErrorStyles.h"

void PageDictionary::add(const QString& key, const QString& page)
{
    addUtf8(key, page.toUtf8());
}

void PageDictionary::addUtf8(const QString& key, const QByteArray& utf8Page)
{
    if (pages_.contains(key))
        throw AppError(457, "Dictionary", "This key is already associated with an element of this collection");
    keys_.append(key);
    pages_.insert(key, utf8Page);
}

QString PageDictionary::item(const QString& key) const { return QString::fromUtf8(pages_.value(key)); }

void PageDictionary::setItem(const QString& key, const QString& page)
{
    if (!pages_.contains(key))
        keys_.append(key);
    QByteArray& held = pages_[key];
    held = QByteArray(); // the old form goes before the new one is made
    held = page.toUtf8();
}

void PageDictionary::clear()
{
    keys_.clear();
    pages_.clear();
}

qsizetype PageDictionary::byteSize() const
{
    qsizetype bytes = 0;
    for (const QByteArray& page : pages_)
        bytes += page.size();
    return bytes;
}
