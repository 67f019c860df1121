/*
 * Maps a tree node's kind to the query its list runs and to the menu and grid settings that go
 * with it. Every query selects isnew, NewsID, NewsTitle, NewsDate and dateDeleted, ordered by
 * isnew first. Outside the recycle bin only rows with isdeleted=0 are kept. Node keys and names
 * are passed through changeSql before they are quoted into the text.
 */
#include "models/NodeClick.h"

#include "definitions/ChangeSql.h"
#include "models/DateNodes.h"

namespace {

QString byDateQuery()
{
    return QStringLiteral("select isnew,NewsID, NewsTitle, NewsDate,dateDeleted from news where isdeleted=0 ")
        + QStringLiteral(" order by isnew , newsdate desc ");
}

// The date is matched by its year, month and day parts, so every time of day on that date matches.
QString dateQuery(const QDate& day)
{
    return QStringLiteral("select isnew, NewsID, NewsTitle, NewsDate,dateDeleted from news where isdeleted=0 ")
        + QStringLiteral("and datepart('yyyy',newsdate)=") + QString::number(day.year())
        + QStringLiteral(" and datepart('m', newsdate) =") + QString::number(day.month())
        + QStringLiteral(" and datepart('d',newsdate)=") + QString::number(day.day())
        + QStringLiteral(" order by isnew, newsdate desc ");
}

QString favouriteQuery(const QString& name)
{
    return QStringLiteral("select isnew, NewsID, NewsTitle,NewsDate,dateDeleted from news where isfavorate<>0 and isDeleted=0 ")
        + QStringLiteral("and favoratecategory='") + changeSql(name) + QStringLiteral("'  order by isnew, newsdate desc ");
}

QString recycleBinQuery()
{
    // Unlike the other lists, this orders newsdate ascending, and then datedeleted descending.
    return QStringLiteral("select isnew,NewsID, NewsTitle,NewsDate, dateDeleted from news where isdeleted<>0 ")
        + QStringLiteral("order by isnew, newsdate, datedeleted desc ");
}

// Articles filed as favourites (isfavorate not 0) are left out, so they show under their favourite
// category only.
QString categoryQuery(const QString& keyURL)
{
    return QStringLiteral("select isnew,NewsID, NewsTitle, NewsDate,dateDeleted from news ")
        + QStringLiteral("where isdeleted=0 and isfavorate=0 and category_ID=")
        + QStringLiteral("(select category_ID from category where keyurl='") + changeSql(keyURL)
        + QStringLiteral("') order by isnew, newsdate desc");
}

} // namespace

NodeClickView listForNode(const TreeNode& node)
{
    NodeClickView view;
    switch (node.kind()) {
    case NodeKind::ByDateRoot:
        view.query = byDateQuery();
        break;
    case NodeKind::Date:
        // The date comes from the node key itself, through dateOfNodeKey, with no lookup.
        view.query = dateQuery(dateOfNodeKey(node.key));
        break;
    case NodeKind::FavouriteCategory:
        view.query = favouriteQuery(node.key);
        view.refreshGrid = true;
        break;
    case NodeKind::RecycleBin:
        // This is the only kind that shows the deletion-date column, disables delete and enables
        // withdraw.
        view.query = recycleBinQuery();
        view.deletedColumnVisible = true;
        view.deleteEnabled = false;
        view.withdrawEnabled = true;
        break;
    case NodeKind::DownloadCategory:
        view.query = categoryQuery(node.key);
        break;
    // These kinds leave query empty, so the caller opens no list for them.
    case NodeKind::FavouritesRoot:
    case NodeKind::SiteRoot:
        break;
    }
    return view;
}
