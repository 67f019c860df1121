// What a click on a tree node does to the article list, as data the window applies: the menu
// states, the list query (none for the favourites root and the site roots, whose grid stays
// empty), whether the deletion-date column shows, and whether the grid refreshes after binding.
// Choosing is text work only; opening the query is the list's.
#pragma once

#include "models/TreeNode.h"

#include <QString>
#include <optional>

struct NodeClickView {
    bool deleteEnabled = true;            // mnu_Delete
    bool withdrawEnabled = false;         // mnu_Withdraw
    std::optional<QString> query;         // opened into rsNewsList and bound to the grid
    bool deletedColumnVisible = false;    // grid column "删除日期", shown only for the recycle bin
    bool refreshGrid = false;             // the favourite category lists refresh the grid
};

NodeClickView listForNode(const TreeNode& node);
