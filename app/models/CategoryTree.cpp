/*
 * Holds the tree's nodes in tree order, with an index from key to position. refreshTV reads the
 * sites, dates and favourites, rebuilds every node, stores the categories and paints the counts.
 * ShowNewCount repaints in two passes: first each node's own count, then each root with children
 * gets the sum parsed back from its children's texts. Every edit after a rebuild goes through
 * changeNode, which compares the node before and after. It announces only real changes, and none
 * while rebuilding_ is set.
 */
#include "models/CategoryTree.h"

#include "definitions/OftenUseFunction.h"
#include "definitions/SiteList.h"
#include "models/CategoryTable.h"
#include "models/CountNewNews.h"
#include "models/DateNodes.h"
#include "models/FavorateCategories.h"
#include "platform/DateSerial.h"
#include "platform/ErrorStyles.h"
#include "storage/gblModule.h"

namespace {

// Node images (1-based indexes into the tree's image list).
enum Image { FavouritesImage = 1, ByDateImage = 2, LeafImage = 3, RecycleBinImage = 4, LeafSelectedImage = 6, SiteImage = 7 };

const QString openMark = QStringLiteral("(");
const QString closeMark = QStringLiteral(")");

// The text between the first "(" and the next ")", as the utility cuts it; empty when none.
QString countText(const QString& text, OftenUseFunction& tools)
{
    // value(0) yields an empty string when the utility finds no bracketed part.
    return tools.SearchStringMiddle(text, openMark, closeMark).value(0);
}

// The value of a count text read the way the root sums read it: "0" in front, trimmed; a text
// that is not a number counts as 0.
long countValue(const QString& text)
{
    bool ok = false;
    // Prepending "0" makes an empty text parse as 0: "12" gives 12 and "" gives 0, while "x" fails
    // and counts as 0.
    const long value = (QLatin1Char('0') + text).trimmed().toLong(&ok);
    return ok ? value : 0;
}

void setStyle(TreeNode& node, bool counted)
{
    node.bold = counted;
    node.foreground = counted ? nodeColour::blue : nodeColour::black;
}

} // namespace

CategoryTree::CategoryTree(std::function<void()> listRequery) : listRequery_(std::move(listRequery)) {}

const TreeNode* CategoryTree::node(const QString& key) const
{
    const auto it = index_.constFind(key);
    return it == index_.constEnd() ? nullptr : &nodes_.at(*it);
}

TreeNode& CategoryTree::addNode(const QString& parentKey, const QString& key, const QString& text, int image,
                                int selectedImage)
{
    // Duplicate keys throw, which stops refreshTV through its error report; a category key listed
    // under two sites ends the rebuild there.
    if (index_.contains(key))
        throw AppError(35602, QStringLiteral("TreeView"), QStringLiteral("Key is not unique in collection"));
    // The index stores the node's position; nodes are only appended or all cleared, so positions
    // stay valid.
    index_.insert(key, int(nodes_.size()));
    nodes_.append(TreeNode{key, text, parentKey, image, selectedImage});
    // The reference can be invalidated by the next append, so callers use it before adding another
    // node.
    return nodes_.last();
}

void CategoryTree::addSite(const QString& webName, const TextDictionary& categories, QStringList& keys)
{
    // A site without a name keeps its categories under a root named by the placeholder.
    const QString root = webName.isEmpty() ? unnamedSite : webName;
    addNode({}, root, root, SiteImage, SiteImage);
    for (const QString& keyURL : categories.keys()) {
        const QString name = categories.item(keyURL);
        TreeNode& child = addNode(root, keyURL, name, LeafImage, LeafSelectedImage);
        // Stores the real web name, even when it is empty, not the placeholder used for the root.
        SetDatabaseCategory(webName, name, keyURL);
        // Children follow their root directly; ShowNewCount's root test relies on this order.
        child.checked = GetCategoryChecked(keyURL);
        keys.append(keyURL);
    }
}

bool CategoryTree::refreshTV(Connection& connection)
{
    bool reset = false;
    const bool done = reportingErrors(QStringLiteral("RefreshTV"), [&] {
        bool navigationRead = false;
        // All data is read before aboutToReset, so a failing read leaves the nodes untouched and
        // announces no reset.
        const SiteList sites = getWebDataFromDB(connection, navigationRead);
        const QList<long> days = GetDateList(connection);
        const QStringList favourites = getAllFavorateCategory();
        if (notify_.aboutToReset)
            notify_.aboutToReset();
        // From here on, reset records that the nodes were cleared, and changeNode stays silent.
        reset = rebuilding_ = true;
        nodes_.clear();
        index_.clear();
        QStringList keys;
        for (const clsWebData& site : sites) {
            if (site.WebName == fixedNode::byDate) {
                addNode({}, site.WebName, site.WebName, ByDateImage, ByDateImage);
                // Day values of 0 or below get no node.
                for (const long day : days)
                    if (day > 0)
                        addNode(site.WebName, dateNodeKey(day), dateNodeText(day), LeafImage, LeafSelectedImage);
            } else if (site.WebName == fixedNode::favourites) {
                addNode({}, site.WebName, site.WebName, FavouritesImage, FavouritesImage);
                for (const QString& name : favourites)
                    if (!name.isEmpty())
                        addNode(site.WebName, name, name, LeafImage, LeafSelectedImage);
            } else if (site.WebName == fixedNode::recycleBin) {
                addNode({}, site.WebName, site.WebName, RecycleBinImage, RecycleBinImage);
            } else if (navigationRead) { // else the empty entry stands for "no usable navigation text"
                addSite(site.WebName, site.ClassDict, keys);
            }
        }
        // -1 can never equal a count, so the repaint below always runs over the new nodes.
        lngLastNewCount = -1;
        ShowNewCount();
        // Without a usable navigation text the list says nothing about which categories exist.
        if (navigationRead)
            ProcessnotexistDownCategory(keys, connection);
    });
    // Cleared even when the rebuild stopped on an error, so later changes are announced again.
    rebuilding_ = false;
    // A reset is announced whenever clearing happened, matching the earlier aboutToReset.
    if (reset && notify_.reset)
        notify_.reset();
    return done;
}

void CategoryTree::changeNode(int i, const std::function<void(TreeNode&)>& change)
{
    // A copy is taken so the comparison sees the old values; images, keys and parents are not
    // compared.
    const TreeNode before = nodes_.at(i);
    change(nodes_[i]);
    const TreeNode& after = nodes_.at(i);
    const bool same = before.text == after.text && before.bold == after.bold && before.foreground == after.foreground
        && before.background == after.background && before.checked == after.checked;
    if (!same && !rebuilding_ && notify_.changed)
        notify_.changed(i);
}

void CategoryTree::ShowNewCount()
{
    // An unchanged total skips the whole repaint, including the list requery.
    const long total = totalNewCount();
    if (total == lngLastNewCount)
        return;
    lngLastNewCount = total;
    ignoringErrors([&] {
        OftenUseFunction tools;
        const QHash<double, long> byDate = newCountsByDate();
        for (int i = 0; i < nodes_.size(); ++i)
            ignoringErrors([&] { changeNode(i, [&](TreeNode& node) { paintNodeCount(node, tools, byDate); }); });
        for (int i = 0; i < nodes_.size(); ++i)
            if (i + 1 < nodes_.size() && nodes_[i].isRoot() && nodes_[i + 1].parentKey == nodes_[i].key)
                ignoringErrors([&] { changeNode(i, [&](TreeNode& root) { paintRootSum(root, tools); }); });
    });
    // The grid is requeried only while a harvest is running.
    if (gbl::bolDownloading)
        ignoringErrors(listRequery_);
}

// Pass 1: a node's own count, by its kind (a date's from the counts of every date); the roots
// other than the recycle bin get theirs from their children in pass 2.
void CategoryTree::paintNodeCount(TreeNode& node, OftenUseFunction& tools, const QHash<double, long>& byDate)
{
    switch (node.kind()) {
    case NodeKind::RecycleBin:
        SetNodeNewCount(CountNewNews(NewCountOf::RecycleBin, {}, {}, {}), node, tools);
        break;
    case NodeKind::Date:
        // A date without unread articles is missing from byDate, and value() gives 0.
        SetNodeNewCount(byDate.value(toDateSerial(dateOfNodeKey(node.key))), node, tools);
        break;
    case NodeKind::FavouriteCategory:
        SetNodeNewCount(CountNewNews(NewCountOf::Favourite, {}, {}, node.key), node, tools);
        break;
    case NodeKind::DownloadCategory:
        SetNodeNewCount(CountNewNews(NewCountOf::DownloadCategory, node.key, {}, {}), node, tools);
        break;
    case NodeKind::ByDateRoot:
    case NodeKind::FavouritesRoot:
    case NodeKind::SiteRoot:
        // These roots are painted by pass 2 from their children.
        break;
    }
}

// Pass 2: a root with children shows the sum of their counts.
void CategoryTree::paintRootSum(TreeNode& root, OftenUseFunction& tools)
{
    long sum = 0;
    for (const TreeNode& child : nodes_)
        if (child.parentKey == root.key) {
            const long value = countValue(countText(child.text, tools));
            // Children without a count, or with a non-numeric one, add nothing: children "(3)",
            // "(2)" and none give 5.
            if (value > 0)
                sum += value;
        }
    QString text = root.text;
    // The root's previous count is handled by the utility before the new sum is appended.
    tools.DeleteInStrIncludeBeginAndEnd(text, openMark, closeMark);
    setStyle(root, sum >= 1);
    // A sum of 0 shows the root text without brackets and unstyled; a sum of 5 appends "(5)".
    root.text = sum < 1 ? text : text + openMark + QString::number(sum) + closeMark;
}

void SetNodeNewCount(long count, TreeNode& node, OftenUseFunction& tools)
{
    if (count < 1) {
        // The text is cut at its first "(", dropping the count and anything after it.
        if (node.text.contains(openMark))
            node.text = node.text.left(node.text.indexOf(openMark));
        setStyle(node, false);
        return;
    }
    setStyle(node, true);
    const QString old = countText(node.text, tools);
    // A new count is appended: "Tech" with 2 becomes "Tech(2)".
    if (old.isEmpty())
        node.text += openMark + QString::number(count) + closeMark;
    else if (countValue(old) != count)
        node.text = node.text.left(node.text.indexOf(openMark)) + openMark + QString::number(count) + closeMark;
}

void CategoryTree::nodeCheck(const QString& key, bool checked)
{
    // Only non-root nodes whose parent is key follow the check. Each tick is stored, which stores
    // nothing for keys without a category row.
    for (int i = 0; i < nodes_.size(); ++i)
        if (!nodes_[i].isRoot() && nodes_[i].parentKey == key) {
            changeNode(i, [&](TreeNode& child) { child.checked = checked; });
            SaveCategoryChecked(nodes_[i].key, checked);
        }
    if (const auto it = index_.constFind(key); it != index_.constEnd())
        changeNode(*it, [&](TreeNode& node) { node.checked = checked; });
    // Also called for roots; SaveCategoryChecked ignores keys that have no row.
    SaveCategoryChecked(key, checked);
    tmrCheckBoxEnabled_ = true;
}

void CategoryTree::tmrCheckBox_Timer()
{
    for (int i = 0; i < nodes_.size(); ++i)
        if (fixedNode::isFixed(nodes_[i].isRoot() ? nodes_[i].key : nodes_[i].parentKey))
            changeNode(i, [](TreeNode& node) { node.checked = false; });
    tmrCheckBoxEnabled_ = false;
}

void CategoryTree::markClicked(const QString& key)
{
    // Only the nodes whose colour changes are touched: a tree of years of dates has a thousand.
    for (int i = 0; i < nodes_.size(); ++i)
        if (const NodeColour wanted = nodes_[i].key == key ? nodeColour::cyan : nodeColour::white; !(nodes_[i].background == wanted))
            changeNode(i, [&](TreeNode& node) { node.background = wanted; });
}
