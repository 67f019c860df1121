// The favourite category names as the tree, the favourites menu and the favourites dialog list
// them: the built-in "<Default>" first, then every other name in the table's order. One query.
#pragma once

#include <QStringList>

inline const QString defaultFavorate = QStringLiteral("<Default>");

// "<Default>", then the other names of table favoratecategory by name; on an error the names
// read so far, after reporting "GetAllFavorateCategory".
QStringList getAllFavorateCategory();
