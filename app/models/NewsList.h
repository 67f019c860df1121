// The article list (the grid DGList bound to rsNewsList) without its control: the list a tree
// click opened, its filter and sort, the grid's selected rows, and the commands that act on the
// selected articles or, with none selected, on the current one. Every command that changes rows
// requeries the list and goes back to the position it left where the list still reaches it.
// The list lives in memory, so moving, filtering and sorting run no statements. Whatever
// replaces, filters or reorders the rows is announced (before and after) through
// ListNotifications, so a grid over the list never polls.
#pragma once

#include "platform/Recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

// What a grid over the list hears; unset functions are not called.
struct ListNotifications {
    std::function<void()> aboutToChange; // the rows are about to be replaced, filtered or reordered
    std::function<void()> changed;       // they were (also when the change failed half-way)
};

class NewsList {
public:
    // The grid's recordset, opened by a tree click.
    Recordset rsNewsList;
    // The sort text last applied by a header click.
    QString strSortOrder;
    // The grid's selected rows (SelBookmarks), in selection order.
    QVariantList selBookmarks;
    // Captions of the favourites submenu mnu_Arr: element 0 is "<Default>".
    QStringList favorateMenu{QStringLiteral("<Default>")};

    // Opens the query in place of the current list, with a keyset cursor and optimistic locking;
    // nothing is selected in the new list.
    void open(const QString& query);
    // Runs the list's query again. The selection follows its articles (bookmarks name rows of
    // one run of the query), and an article that left the list leaves the selection.
    void requery();
    // Open with at least one record.
    bool hasRows() const;
    // The id of the current article; none without a current record.
    std::optional<long> currentNewsID();

    // The ids of the selected rows in selection order; 0 and ids untouched when none is
    // selected. Errors report "FindCurrentSelectRows" and count as none.
    long FindCurrentSelectRows(QList<long>& ids);

    // Delete command: to the recycle bin after the confirmation that "SureToDelete" asks for.
    // Returns the article to show afterwards. Each failing step shows its error and the
    // command goes on with the next one.
    std::optional<long> deleteSelected();
    // Restore command (recycle bin only). Returns the article to show afterwards; errors
    // report "mnu_WithDraw_Click".
    std::optional<long> restoreSelected();
    // Move to the favourite category of menu element k; errors (also a k that names no
    // element) report "mnu_Arr_Click".
    void moveSelected(int k);

    // Find command: asks for the words and filters the titles (only on a list with rows).
    void find();
    void setNotifications(ListNotifications notifications) { notify_ = std::move(notifications); }
    // Runs body, a change of rsNewsList's rows, between the two announcements.
    void changeRows(const std::function<void()>& body);

    // The find answer applied: refused when it holds "'", ignored when blank, else the filter
    // " newsTitle like '*w1*' or newsTitle like '*w2*' " on the list. Errors show a message.
    // Returns false when the answer was refused or the filter failed.
    bool applyFind(const QString& answer);
    // A click on the header of grid column colIndex (only on a list with rows); errors report
    // "DGList_HeadClick".
    void sortByColumn(int colIndex);
    // Select all: every row of the list becomes selected; errors report "mnu_All_Click".
    void selectAll();
    // Rebuilds favorateMenu from the favourite categories; errors show a message.
    void RefreshFavorateMenu();

private:
    ListNotifications notify_;
    // The ids of the selected rows; throws when a bookmark names no row of the list.
    QList<long> selectedIds();
    // What restore and move act on: the selected articles, or the current one alone (throws
    // without a current row).
    QString selectedOrCurrent();
    // Requeries and goes back to position when the list still has that many rows; the id of
    // the current article then.
    std::optional<long> requeryAt(int position);
};

// The text the delete confirmation shows for these titles.
QString deleteConfirmationText(const QStringList& titles);
