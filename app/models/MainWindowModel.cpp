/*
 * Holds the main window's state and wires its events. A node click rebinds the list, and a row
 * change, delete or restore shows an article. Showing an unread article writes it back as read,
 * requeries DGList and repaints the tree's counts. tvList is given a callback that requeries
 * DGList through this object.
 */
#include "models/MainWindowModel.h"

#include "definitions/NewsConnection.h"
#include "storage/gblModule.h"

QString titleLineText(const QString& title, const QDate& date)
{
    return QStringLiteral("主题：") + title + date.toString(QStringLiteral("    yyyy年MM月dd日"));
}

MainWindowModel::MainWindowModel(Browser& WB)
    : tvList([this] { DGList.requery(); }), WB_(WB)
{
}

// Returns none without touching the list for an unknown key. Otherwise the selection is cleared
// and the filter is reset inside changeRows, and then the node is marked. DGList.open runs only
// when the view has a query, so for root nodes rsNewsList keeps its unfiltered rows.
std::optional<NodeClickView> MainWindowModel::nodeClick(const QString& key)
{
    const TreeNode* node = tvList.node(key);
    if (!node)
        return std::nullopt;
    const NodeClickView view = listForNode(*node);
    // Unbinding the grid takes its selected rows with it.
    DGList.selBookmarks.clear();
    ignoringErrors([&] { DGList.changeRows([&] { DGList.rsNewsList.setFilter(QString()); }); });
    tvList.markClicked(key);
    if (view.query)
        ignoringErrors([&] { DGList.open(*view.query); });
    return view;
}

// withPlainMessage catches failures. found may already be true when a later step, such as the
// browser or the update, fails.
bool MainWindowModel::ShowNews(long newsID)
{
    bool found = false;
    withPlainMessage(QString(), [&] {
        Recordset rs;
        // A dynamic cursor with optimistic locking lets update() below write the isnew change.
        rs.open(QStringLiteral("select * from news where newsID=") + QString::number(newsID), newsConnection(),
                CursorType::Dynamic, LockType::Optimistic);
        if (rs.isEOF())
            return;
        found = true;
        titleLine = titleLineText(rs.field(QStringLiteral("newstitle")).value().toString(),
                                  rs.field(QStringLiteral("newsdate")).value().toDate());
        WB_.setPageAddress(rs.field(QStringLiteral("URL")).value().toString());
        ShowHtmlInBrowser(WB_, rs.field(QStringLiteral("newscontent")).value().toString(), viewerPageFile);
        // An article already read stops here: no write, no requery and no count repaint.
        if (!rs.field(QStringLiteral("isnew")).value().toBool())
            return;
        rs.field(QStringLiteral("isnew")).setValue(false);
        rs.update();
        // A list that was never opened has nothing to follow the change.
        if (DGList.rsNewsList.isOpen()) {
            DGList.requery();
            // hasRecordAt(1) keeps moveFirst off an empty list. find then puts the current row
            // back on this article after the requery.
            if (DGList.rsNewsList.hasRecordAt(1)) {
                DGList.rsNewsList.moveFirst();
                DGList.rsNewsList.find(QStringLiteral("newsID=") + QString::number(newsID));
            }
        }
        tvList.ShowNewCount();
    });
    return found;
}

void MainWindowModel::rowChanged()
{
    // Errors from reading the current id are swallowed. ShowNews reports its own errors.
    ignoringErrors([&] {
        if (const std::optional<long> id = DGList.currentNewsID())
            ShowNews(*id);
    });
}

void MainWindowModel::showIfAny(const std::optional<long>& newsID)
{
    if (newsID)
        ShowNews(*newsID);
}

void MainWindowModel::deleteSelected() { showIfAny(DGList.deleteSelected()); }

void MainWindowModel::restoreSelected() { showIfAny(DGList.restoreSelected()); }
