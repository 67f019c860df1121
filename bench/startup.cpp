// Start-up time of the desktop program, from process start to the end of its start-up sequence
// (the main window shown, the splash closed), against a bare QApplication that shows an empty
// window: both run as child processes of this benchmark, offscreen, side by side, and the parent
// times each from starting the process to the child's "shown" line. The data folder is a
// delivered sports.inf whose definition server is a closed port on loopback, so the refresh
// fails at once. Goal: program − bare ≤ three pauses of 500 ms + 0.3 s.
#include "support/BenchTiming.h"

#include "storage/DeliveredDatabase.h"
#include "storage/NewsDatabase.h"
#include "storage/gblModule.h"
#include "storage/windows/DesktopStartup.h"
#include "platform/Command.h"
#include "platform/Connection.h"
#include "ui/common/MessageBoxPrompter.h"
#include "ui/common/WindowRaising.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <vector>

namespace {

constexpr int rounds = 5;

// The child's report once its window is up; the process then ends without tearing down.
[[noreturn]] void reportShown()
{
    std::fputs("shown\n", stdout);
    std::fflush(stdout);
    std::_Exit(0);
}

[[noreturn]] void runBare(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    QCoreApplication::processEvents();
    reportShown();
}

// What velmoradown does without a command, up to the end of the start-up sequence.
[[noreturn]] void runProgram(int argc, char** argv, const QString& dataDir)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    MessageBoxPrompter boxes;
    setPrompter(&boxes);
    installWindowRaising();
    gbl::setProgramFolder(dataDir);
    const std::unique_ptr<frmMain> window = startDesktop(QCoreApplication::arguments(), true);
    if (!window)
        std::_Exit(1);
    reportShown();
}

// A delivered data folder whose version pointer names a port nothing listens on.
void prepareDataFolder(const QString& dataDir)
{
    gbl::setProgramFolder(dataDir);
    createDeliveredDatabase(newsdb::path());
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 closedPort = probe.serverPort();
    probe.close();
    Connection cn;
    OpenNewsDatabase(cn);
    Command update(cn, QStringLiteral("update BaseInfo set VerNum=?"));
    update.appendParameter(QStringLiteral("text"),
                           QStringLiteral("<VerNum>0</VerNum><VerSelfUrl>http://127.0.0.1:%1/</VerSelfUrl>").arg(closedPort));
    update.execute();
    cn.close();
}

// Milliseconds from starting the child to its "shown" line; -1 when it fails.
double timeChild(const QStringList& arguments)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    while (child.waitForReadyRead(60000))
        if (child.readAllStandardOutput().contains("shown"))
            break;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    child.waitForFinished(60000);
    return child.exitCode() == 0 ? ms : -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && qstrcmp(argv[1], "--bare") == 0)
        runBare(argc, argv);
    if (argc >= 3 && qstrcmp(argv[1], "--program") == 0)
        runProgram(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    QTemporaryDir dataDir;
    prepareDataFolder(dataDir.path());
    std::vector<double> bare, program;
    for (int i = 0; i < rounds; ++i) {
        bare.push_back(timeChild({QStringLiteral("--bare")}));
        program.push_back(timeChild({QStringLiteral("--program"), dataDir.path()}));
    }
    const double bareMs = median(bare), programMs = median(program);
    const double pausesMs = 3 * startupPauseMs, allowanceMs = 300;
    std::printf("desktop start-up, offscreen, definition server port closed; median of %d runs each\n", rounds);
    report("bare QApplication, empty window shown", {bareMs, *std::min_element(bare.begin(), bare.end())}, 0, {});
    report("velmoradown to the end of start-up", {programMs, *std::min_element(program.begin(), program.end())}, 0, {});
    std::printf("ratio program / bare: %.2f\n", programMs / bareMs);
    std::printf("program - bare - three pauses: %.0f ms (goal <= %.0f ms: %s)\n", programMs - bareMs - pausesMs, allowanceMs,
                programMs - bareMs - pausesMs <= allowanceMs ? "met" : "missed");
    return 0;
}
