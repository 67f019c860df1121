// The category tree (tvList) without its control: the nodes in the tree's order with their
// texts, counts, styles and check marks, rebuilt from the navigation list, the dates and the
// favourite categories, and kept in step with table category. A window draws the nodes and
// forwards clicks and checks; the command line prints them. Rebuilding costs one query per
// category plus the counts; repainting the counts costs one count query per node. Every change
// is announced through TreeNotifications: a rebuild as one reset (no node changes announced
// inside it), any other change per node whose text, style or check mark actually changed.
#pragma once

#include "models/TreeNode.h"
#include "platform/TextDictionary.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class Connection;
class OftenUseFunction;

// What a view of the tree hears; unset functions are not called.
struct TreeNotifications {
    std::function<void()> aboutToReset; // the nodes are about to be rebuilt
    std::function<void()> reset;        // the rebuild is over (also after one that stopped early)
    std::function<void(int)> changed;   // the node at this index (tree order) changed
};

class CategoryTree {
public:
    // listRequery is run by ShowNewCount while a harvest saves articles, so the grid shows them.
    explicit CategoryTree(std::function<void()> listRequery);

    const QList<TreeNode>& nodes() const { return nodes_; }
    // Index of the node in tree order, or -1.
    int indexOf(const QString& key) const { return index_.value(key, -1); }
    void setNotifications(TreeNotifications notifications) { notify_ = std::move(notifications); }
    // The node with that key, or null.
    const TreeNode* node(const QString& key) const;

    // Rebuilds every node, stores new categories, paints the counts and removes the categories
    // that the definitions no longer list. Stops at the first error after reporting "RefreshTV",
    // keeping the nodes added so far; returns whether it got through.
    bool refreshTV(Connection& connection);

    // Recounts the unread articles and repaints the node texts, unless the total is unchanged
    // since the last repaint. Errors are ignored.
    void ShowNewCount();
    // The total of unread articles that ShowNewCount painted last (-1 forces a repaint).
    long lngLastNewCount = 0;

    // The user set the node's check box to checked: its children follow, and each category's
    // tick is stored. Starts the check-mark cleanup (tmrCheckBox).
    void nodeCheck(const QString& key, bool checked);
    // Whether the cleanup timer tmrCheckBox runs (100 ms, one tick).
    bool tmrCheckBoxEnabled() const { return tmrCheckBoxEnabled_; }
    // tmrCheckBox fires: fixed roots and their children lose their check marks.
    void tmrCheckBox_Timer();

    // The clicked node gets the cyan background, every other node white.
    void markClicked(const QString& key);

private:
    TreeNode& addNode(const QString& parentKey, const QString& key, const QString& text, int image, int selectedImage);
    void addSite(const QString& webName, const TextDictionary& categories, QStringList& keys);
    void paintNodeCount(TreeNode& node, OftenUseFunction& tools, const QHash<double, long>& byDate);
    void paintRootSum(TreeNode& root, OftenUseFunction& tools);
    // Runs the change on the node at index i and announces it when it changed the node.
    void changeNode(int i, const std::function<void(TreeNode&)>& change);

    QList<TreeNode> nodes_;
    QHash<QString, int> index_;
    std::function<void()> listRequery_;
    bool tmrCheckBoxEnabled_ = false;
    TreeNotifications notify_;
    bool rebuilding_ = false;
};

// Paints one node's count: below 1 the text loses its "(…)" part and the node its style;
// otherwise the node is bold blue and its text ends in "(count)".
void SetNodeNewCount(long count, TreeNode& node, OftenUseFunction& tools);
