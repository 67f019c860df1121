// ImageList1, the tree's pictures: seven small images drawn here (freedesktop theme icons where
// the desktop has them). Index i of the list is the tree's image number i + 1: 1 favourites,
// 2 by date, 3 category, 4 recycle bin, 5 folder, 6 clicked category, 7 site.
#pragma once

#include <QIcon>
#include <QList>

QList<QIcon> ImageList1();
