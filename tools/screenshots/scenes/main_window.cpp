// The main window: after start-up, with a category's article shown, with the grid's context
// menu open, and the recycle bin holding two deleted articles.
#include "Scene.h"

#include "storage/Settings.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>

namespace {

// The first download category (a child of a site root) with unread articles.
QString busiestCategory(frmMain& window)
{
    for (const TreeNode& node : window.model().tvList.nodes())
        if (node.kind() == NodeKind::DownloadCategory && node.bold)
            return node.key;
    return {};
}

QTableView* grid(frmMain& window) { return window.findChild<QTableView*>(QStringLiteral("DGList")); }

void clickNode(frmMain& window, const QString& key)
{
    window.tvList_NodeClick(key);
}

// A left click on the row's title, as the user picks it.
void pickRow(frmMain& window, int row)
{
    QTableView* view = grid(window);
    const QPoint at = view->visualRect(view->model()->index(row, 3)).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
}

} // namespace

VELMORA_SCENE(m10_main_after_start)
{
    stage.mainWindow();
    stage.settle(1000);
    stage.shoot(QStringLiteral("main-after-start"));
}

VELMORA_SCENE(m20_main_article)
{
    frmMain& window = stage.mainWindow();
    clickNode(window, busiestCategory(window));
    pickRow(window, 0);
    stage.settle(2500);
    stage.shoot(QStringLiteral("main-article"));
}

VELMORA_SCENE(m30_main_context_menu)
{
    frmMain& window = stage.mainWindow();
    QTableView* view = grid(window);
    const QRect cell = view->visualRect(view->model()->index(1, 3));
    const QPoint at = cell.center();
    QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &press);
    stage.settle(500);
    stage.shoot(QStringLiteral("main-context-menu"));
    if (auto* menu = window.findChild<QMenu*>(QStringLiteral("mnu_Manage")))
        menu->hide();
}

VELMORA_SCENE(m40_main_recycle_bin)
{
    frmMain& window = stage.mainWindow();
    settings::write(QStringLiteral("SureToDelete"), QStringLiteral("0"));
    for (int i = 0; i < 2; ++i)
        window.mnu_Delete_Click();
    clickNode(window, QStringLiteral("回收站"));
    pickRow(window, 0);
    stage.settle(2000);
    stage.shoot(QStringLiteral("main-recycle-bin"));
    settings::write(QStringLiteral("SureToDelete"), QStringLiteral("1"));
}
