// The category tree (CategoryTree) as a two-level item model for tvList: roots and their
// children in the tree's order, with the node's text, check box, bold, foreground and
// background colours, its picture from ImageList1 (the selected picture while the node is the
// clicked one) and its key under KeyRole. It follows the tree's notifications: a rebuild is a
// reset, any other change a dataChanged of that node. Checking a node forwards to the tree.
// Lookups are constant time; a reset costs one pass over the nodes.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <QList>
#include <QVector>

class CategoryTree;

class CategoryTreeItemModel : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr int KeyRole = Qt::UserRole;

    // images is the tree's image list (image number i is images[i - 1]).
    // The model must not outlive the tree; it stops listening when it goes.
    CategoryTreeItemModel(CategoryTree& tree, QList<QIcon> images, QObject* parent = nullptr);
    ~CategoryTreeItemModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The index of the node with that key (invalid when there is none).
    QModelIndex indexOfKey(const QString& key) const;

signals:
    // The user set a node's check box; the tree has handled it.
    void nodeChecked(const QString& key, bool checked);

private:
    void rebuildStructure();
    QModelIndex indexOfNode(int node) const;
    int nodeOf(const QModelIndex& index) const { return int(index.internalId()); }

    CategoryTree& tree_;
    QList<QIcon> images_;
    QVector<int> roots_;            // node index of each root, by row
    QVector<QVector<int>> children_; // node indexes of each node's children, by row (empty for leaves)
    QVector<int> parentOf_;          // node index of the parent, -1 for a root
    QVector<int> rowOf_;             // row of each node under its parent
};
