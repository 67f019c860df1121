#include "main/DesktopStart.h"

#include "main/Commands.h"
#include "storage/gblModule.h"
#include "storage/windows/DesktopStartup.h"
#include "ui/common/MessageBoxPrompter.h"
#include "ui/common/WindowRaising.h"
#include "ui/main/frmMain.h"

#include <QApplication>

int runDesktop(const CommandLine& line, int& argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    MessageBoxPrompter boxes;
    setPrompter(&boxes);
    installWindowRaising();
    gbl::setProgramFolder(line.dataDir.isEmpty() ? QCoreApplication::applicationDirPath() : line.dataDir);
    const std::unique_ptr<frmMain> window = startDesktop(QCoreApplication::arguments(), !line.offline);
    if (!window)
        return ExitFailure;
    return app.exec();
}
