/*
 * Runs the windowed program. It builds the application object with its icon and desktop entry,
 * sends prompts to message boxes, and prepares the data folder. It then opens the main window,
 * which must live until the event loop ends.
 */
#include "main/DesktopStart.h"

#include "main/Commands.h"
#include "main/DataFolder.h"
#include "storage/windows/DesktopStartup.h"
#include "ui/common/MessageBoxPrompter.h"
#include "ui/common/ProgramIcon.h"
#include "ui/common/WindowRaising.h"
#include "ui/main/frmMain.h"

#include <QApplication>

int runDesktop(const CommandLine& line, int& argc, char** argv)
{
    // Qt requires this attribute to be set before the QApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("velmoradown")); // the installed desktop entry
    MessageBoxPrompter boxes;
    setPrompter(&boxes);
    installWindowRaising();
    // A failed preparation exits before any window exists.
    if (!prepareStart(line.dataDir, false))
        return ExitFailure;
    // Held in this scope so the window outlives app.exec(); offline mode is passed as the
    // negation.
    const std::unique_ptr<frmMain> window = startDesktop(QCoreApplication::arguments(), !line.offline);
    if (!window)
        return ExitFailure;
    return app.exec();
}
