#include "main/DesktopStart.h"

#include "main/Commands.h"
#include "models/StartupSequence.h"
#include "platform/ErrorStyles.h"
#include "storage/Main.h"
#include "storage/gblModule.h"
#include "ui/common/MessageBoxPrompter.h"
#include "ui/main/frmMain.h"

#include <QApplication>

int runDesktop(const CommandLine& line, int& argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    MessageBoxPrompter boxes;
    setPrompter(&boxes);
    gbl::setProgramFolder(line.dataDir.isEmpty() ? QCoreApplication::applicationDirPath() : line.dataDir);
    bool started = false;
    if (!withPlainMessage(QString(), [&] { started = Main(QCoreApplication::arguments()); }) || !started)
        return ExitFailure;
    frmMain window;
    InitializeSystem(window.model(), !line.offline, AdvertInfo{});
    window.RefreshFavorateMenu();
    window.show();
    return app.exec();
}
