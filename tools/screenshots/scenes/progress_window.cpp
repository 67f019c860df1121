// The progress window during a harvest of the demo news world, over the main window: the stored
// articles are removed first, so the harvest has the article pages of every ticked category to
// fetch, and the shot is taken while they arrive.
#include "Scene.h"

#include "definitions/NewsConnection.h"
#include "ui/itemmodels/StatusListItemModel.h"
#include "ui/main/frmMain.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

VELMORA_SCENE(m50_progress_window)
{
    frmMain& window = stage.mainWindow();
    newsConnection().execute(QStringLiteral("delete from news"));
    window.refreshTV();
    window.tvList_NodeClick(QStringLiteral("按日期查看")); // the list fills as the harvest saves
    frmThreadState& progress = window.threadState();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    progress.setGeometry(QRect(QPoint(0, 0), QSize(820, 560)).translated(screen.center() - QPoint(410, 280)));
    bool shot = false;
    QTimer during;
    QObject::connect(&during, &QTimer::timeout, [&] {
        // Once the article pages are on their way.
        if (shot || progress.taskModel().rowCount() < 20 || progress.scheduler().activeCount() == 0)
            return;
        shot = true;
        stage.shoot(QStringLiteral("progress-window"));
    });
    during.start(200);
    window.mnu_Download_Click();
    during.stop();
    stage.settle(500);
    stage.shoot(QStringLiteral("progress-window-done"));
    progress.hide();
}
