// One entry of the navigation list: a site (or one of the tree's fixed views) with its download
// categories in definition order. The category key is the list page address (keyURL); a key is
// added once, a second add is refused with a message and the first entry stays.
#pragma once

#include "platform/TextDictionary.h"

#include <QList>
#include <QString>

class clsWebData {
public:
    QString WebName;
    TextDictionary ClassDict; // keyURL → category display name

    // Adds one category; a key already present shows the error description and changes nothing.
    void AddItem(const QString& key, const QString& item);
};

// The navigation list, in the order of the tree's root nodes.
using SiteList = QList<clsWebData>;
