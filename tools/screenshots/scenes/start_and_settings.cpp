// The splash during the start-up (it runs first, so it is the scene that starts the main
// window) and the settings dialog over the main window.
#include "Scene.h"

#include "models/StartupSequence.h"
#include "storage/windows/frmSet.h"
#include "ui/main/frmMain.h"

VELMORA_SCENE(a10_splash_during_start)
{
    stage.mainWindow([&stage](const QString& phase) {
        if (phase == phaseNewsList)
            stage.shoot(QStringLiteral("splash-during-start"));
    });
}

VELMORA_SCENE(s10_settings_dialog)
{
    frmSet dialog(&stage.mainWindow());
    dialog.show();
    stage.shoot(QStringLiteral("settings-dialog"));
    dialog.reject();
}
