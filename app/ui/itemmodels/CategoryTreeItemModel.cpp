/*
 * Presents `CategoryTree`'s flat node list as a one-column Qt tree. `rebuildStructure` derives
 * each node's parent, row and child list from its `parentKey`. Each model index carries the node's
 * position in `tree_.nodes()` as its internal id. The constructor registers callbacks so the tree
 * drives full resets (begin before a structural change, rebuild and end after it) and single-row
 * `dataChanged`; the destructor clears them. Check-box edits are passed to the tree and announced
 * again through `nodeChecked`.
 */
#include "ui/itemmodels/CategoryTreeItemModel.h"

#include "models/CategoryTree.h"

#include <QColor>
#include <QFont>

namespace {

QColor colourOf(const NodeColour& c) { return QColor(c.red, c.green, c.blue); }

} // namespace

CategoryTreeItemModel::CategoryTreeItemModel(CategoryTree& tree, QList<QIcon> images, QObject* parent)
    : QAbstractItemModel(parent), tree_(tree), images_(std::move(images))
{
    // The structure must exist before any view asks for rows, because nothing else builds it until
    // the tree's first reset.
    rebuildStructure();
    tree_.setNotifications({
        [this] { beginResetModel(); },
        [this] {
            // Rebuilding between `beginResetModel` and `endResetModel` means views never see the
            // old index tables next to the new node list.
            rebuildStructure();
            endResetModel();
        },
        [this](int node) {
            const QModelIndex at = indexOfNode(node);
            emit dataChanged(at, at);
        },
    });
}

CategoryTreeItemModel::~CategoryTreeItemModel() { tree_.setNotifications({}); }

void CategoryTreeItemModel::rebuildStructure()
{
    const QList<TreeNode>& nodes = tree_.nodes();
    roots_.clear();
    children_ = QVector<QVector<int>>(nodes.size());
    parentOf_ = QVector<int>(nodes.size(), -1);
    rowOf_ = QVector<int>(nodes.size(), 0);
    for (int i = 0; i < nodes.size(); ++i) {
        // Any negative result from `indexOf`, including one for a parent key it cannot find, files
        // the node among the roots. Siblings keep their order in `nodes()`. For example, with
        // nodes A (root), B (child of A) and C (root): `roots_` is [0, 2], `children_[0]` is [1],
        // and `rowOf_` is 0, 0, 1.
        const int parent = nodes[i].isRoot() ? -1 : tree_.indexOf(nodes[i].parentKey);
        QVector<int>& siblings = parent < 0 ? roots_ : children_[parent];
        parentOf_[i] = parent;
        rowOf_[i] = int(siblings.size());
        siblings.append(i);
    }
}

QModelIndex CategoryTreeItemModel::indexOfNode(int node) const
{
    // An out-of-range node, such as a root's parent of −1, gives the invalid index Qt expects for
    // the top level.
    if (node < 0 || node >= rowOf_.size())
        return {};
    return createIndex(rowOf_[node], 0, quintptr(node));
}

QModelIndex CategoryTreeItemModel::indexOfKey(const QString& key) const { return indexOfNode(tree_.indexOf(key)); }

QModelIndex CategoryTreeItemModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    // An invalid parent means the top level; a valid parent's node number is recovered through
    // `nodeOf`.
    const QVector<int>& siblings = parent.isValid() ? children_[nodeOf(parent)] : roots_;
    return row < siblings.size() ? indexOfNode(siblings[row]) : QModelIndex();
}

QModelIndex CategoryTreeItemModel::parent(const QModelIndex& child) const
{
    return child.isValid() ? indexOfNode(parentOf_[nodeOf(child)]) : QModelIndex();
}

int CategoryTreeItemModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children.
    if (parent.column() > 0)
        return 0;
    return int(parent.isValid() ? children_[nodeOf(parent)].size() : roots_.size());
}

int CategoryTreeItemModel::columnCount(const QModelIndex&) const { return 1; }

QVariant CategoryTreeItemModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const TreeNode& node = tree_.nodes().at(nodeOf(index));
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return node.text;
    case Qt::CheckStateRole:
        return node.checked ? Qt::Checked : Qt::Unchecked;
    case Qt::FontRole: {
        QFont font;
        font.setBold(node.bold);
        return font;
    }
    case Qt::ForegroundRole:
        return colourOf(node.foreground);
    case Qt::BackgroundRole:
        return colourOf(node.background);
    case Qt::DecorationRole: {
        // A cyan background marks the node that shows its selected image. Image numbers start at
        // 1, so 0 or any number past the list's end gives no icon.
        const int image = node.background == nodeColour::cyan ? node.selectedImage : node.image;
        return image >= 1 && image <= images_.size() ? QVariant(images_.at(image - 1)) : QVariant();
    }
    case KeyRole:
        return node.key;
    default:
        return {};
    }
}

bool CategoryTreeItemModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole)
        return false;
    const QString key = tree_.nodes().at(nodeOf(index)).key;
    // Only Qt::Checked counts as checked; a partially checked value is passed on as unchecked.
    const bool checked = value.toInt() == Qt::Checked;
    tree_.nodeCheck(key, checked);
    emit nodeChecked(key, checked);
    return true;
}

Qt::ItemFlags CategoryTreeItemModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid node can be checked and selected, but none can be edited or dragged.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}
