// velmoradown: program entry. With a command the program runs it without windows and ends;
// without one it starts the desktop program.
#include "main/CommandLine.h"
#include "main/Commands.h"
#include "main/DataFolder.h"
#include "main/DesktopStart.h"
#include "main/Terminal.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    QString error;
    const std::optional<CommandLine> line = parseCommandLine(args, error);
    if (!line) {
        printErr(QStringLiteral("velmoradown: ") + error);
        std::fputs(qUtf8Printable(usageText(chooseDataFolder(QString()))), stderr);
        return ExitWrongUsage;
    }
    if (line->version) {
        printOut(versionLine());
        return ExitSuccess;
    }
    if (line->help) {
        std::fputs(qUtf8Printable(usageText(chooseDataFolder(line->dataDir))), stdout);
        return ExitSuccess;
    }
    if (line->command.isEmpty())
        return runDesktop(*line, argc, argv);
    QCoreApplication app(argc, argv);
    return runCommand(*line);
}
