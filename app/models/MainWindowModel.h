// The main window (frmMain) without its controls: the category tree, the article list and the
// viewer's title line and browser, wired the way the window's events wire them. A click on a
// node opens its list, moving to a row shows its article, showing an unread article marks it
// read and repaints the counts, and deleting or restoring shows the article the list lands on.
// The window draws this state and forwards its events; the command line drives it directly.
#pragma once

#include "models/CategoryTree.h"
#include "models/NodeClick.h"
#include "models/NewsList.h"
#include "models/ShowHtmlInBrowser.h"

#include <QString>
#include <QStringList>
#include <optional>

// The page file of the viewer in the temporary folder.
inline const QString viewerPageFile = QStringLiteral("VelmoraBufferForViewHTMLFile125421.html");

// The viewer's title line: "主题：" + title + the date as "    YYYY年MM月DD日".
QString titleLineText(const QString& title, const QDate& date);

class MainWindowModel {
public:
    // WB is the viewer's browser.
    explicit MainWindowModel(Browser& WB);

    CategoryTree tvList;
    NewsList DGList;
    // The line drawn on picHor (title and date of the article shown); empty until one is shown.
    QString titleLine;
    // What the start-up's definition refresh has to tell the user (a text it refused).
    QStringList definitionNotes;

    // A click on the node: its background, its list opened into the grid and the menu states.
    // None when there is no such node. Errors are ignored.
    std::optional<NodeClickView> nodeClick(const QString& key);

    // Shows the article: title line, page file in the browser, and on its first showing marks it
    // read, requeries the list (staying on it) and repaints the counts. An id that does not
    // exist changes nothing. Errors show a message and end the showing. Returns whether the
    // article was found.
    bool ShowNews(long newsID);
    // The grid's current row changed: its article is shown; errors end silently.
    void rowChanged();

    // The list commands, followed by the showing of the article the list lands on.
    void deleteSelected();
    void restoreSelected();

private:
    void showIfAny(const std::optional<long>& newsID);

    Browser& WB_;
};
