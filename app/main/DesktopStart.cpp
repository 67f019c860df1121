#include "main/DesktopStart.h"

#include "main/Commands.h"
#include "main/DataFolder.h"
#include "models/StartupSequence.h"
#include "platform/ErrorStyles.h"
#include "storage/Main.h"
#include "ui/common/MessageBoxPrompter.h"
#include "ui/common/ProgramIcon.h"
#include "ui/main/frmMain.h"

#include <QApplication>

int runDesktop(const CommandLine& line, int& argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("velmoradown")); // the installed desktop entry
    MessageBoxPrompter boxes;
    setPrompter(&boxes);
    if (!prepareStart(line.dataDir, false))
        return ExitFailure;
    bool started = false;
    if (!withPlainMessage(QString(), [&] { started = Main(QCoreApplication::arguments()); }) || !started)
        return ExitFailure;
    frmMain window;
    InitializeSystem(window.model(), !line.offline, AdvertInfo{});
    window.RefreshFavorateMenu();
    window.show();
    return app.exec();
}
