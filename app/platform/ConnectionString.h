// A connection string: "key=value" pairs separated by ";". Keys compare without regard to
// letter case and surrounding blanks; a value may stand between double or single quotes (then
// it may hold ";", and a doubled quote stands for one). Parsing is one pass over the text.
#pragma once

#include <QHash>
#include <QString>

class ConnectionString {
public:
    static ConnectionString parse(const QString& text);
    // The value of the key, or an empty text when the key is absent.
    QString value(const QString& key) const { return values_.value(key.trimmed().toLower()); }
    bool contains(const QString& key) const { return values_.contains(key.trimmed().toLower()); }

private:
    QHash<QString, QString> values_;
};
