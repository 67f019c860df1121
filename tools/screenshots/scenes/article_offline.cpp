// An article with its pictures and style sheet, shown with the demo news world stopped (the
// screenshot script runs this scene last, after stopping the world; while the world still
// answers, the scene is left out, since it would not show what it is named for).
#include "Scene.h"

#include "download/GetPageText.h"
#include "ui/main/frmMain.h"

#include <QTableView>

VELMORA_SCENE(z10_article_offline)
{
    QString probe;
    if (GetPageText(stage.worldAddress() + QStringLiteral("probe.htm"), 0, probe)) {
        qInfo("screenshots: z10_article_offline left out: the news world still answers");
        return;
    }
    frmMain& window = stage.mainWindow();
    for (const TreeNode& node : window.model().tvList.nodes())
        if (node.kind() == NodeKind::DownloadCategory && node.bold) {
            window.tvList_NodeClick(node.key);
            break;
        }
    QTableView* view = window.findChild<QTableView*>(QStringLiteral("DGList"));
    view->selectRow(0);
    stage.settle(2500);
    stage.shoot(QStringLiteral("article-offline"));
}
