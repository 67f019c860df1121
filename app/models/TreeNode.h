// One node of the category tree as the window shows it: key, text (with its "(N)" count),
// parent, images, style and check mark. The tree keeps its nodes in the tree's node order
// (each root followed by its children), so a window builds its control by one walk over them.
// Node kinds follow from the key and the parent's key; three root names are fixed views.
#pragma once

#include "download/StatusList.h"

#include <QString>

// The tree's colours share the red-green-blue triple of the status list.
using NodeColour = StatusColour;

namespace nodeColour {
constexpr NodeColour black = statusColour::black;
constexpr NodeColour blue = statusColour::blue;
constexpr NodeColour white{255, 255, 255};
constexpr NodeColour cyan{0, 255, 255};
} // namespace nodeColour

// The name (and key) of the root of a site entry that the navigation gives no name.
inline const QString unnamedSite = QStringLiteral("未命名网站");

// The names (and keys) of the three fixed roots.
namespace fixedNode {
inline const QString byDate = QStringLiteral("按日期查看");
inline const QString favourites = QStringLiteral("我的最爱");
inline const QString recycleBin = QStringLiteral("回收站");

inline bool isFixed(const QString& key) { return key == byDate || key == favourites || key == recycleBin; }
} // namespace fixedNode

enum class NodeKind { ByDateRoot, Date, FavouritesRoot, FavouriteCategory, RecycleBin, SiteRoot, DownloadCategory };

struct TreeNode {
    QString key;
    QString text;
    QString parentKey; // empty for a root
    int image = 0;     // 1-based indexes into the tree's image list
    int selectedImage = 0;
    bool bold = false;
    NodeColour foreground = nodeColour::black;
    NodeColour background = nodeColour::white;
    bool checked = false;

    bool isRoot() const { return parentKey.isEmpty(); }
    NodeKind kind() const;
};

inline NodeKind TreeNode::kind() const
{
    if (isRoot()) {
        if (key == fixedNode::byDate)
            return NodeKind::ByDateRoot;
        if (key == fixedNode::favourites)
            return NodeKind::FavouritesRoot;
        return key == fixedNode::recycleBin ? NodeKind::RecycleBin : NodeKind::SiteRoot;
    }
    if (parentKey == fixedNode::byDate)
        return NodeKind::Date;
    return parentKey == fixedNode::favourites ? NodeKind::FavouriteCategory : NodeKind::DownloadCategory;
}
