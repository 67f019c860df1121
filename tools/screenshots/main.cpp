// velmora_screenshots --data-dir DIR --out DIR --world URL [SCENE …]: opens the prepared data
// folder the way the program does (instance lock, database) and runs the named scenes, or all
// of them in name order, saving their PNGs in the output folder.
#include "Scene.h"

#include "storage/Main.h"
#include "storage/gblModule.h"
#include "ui/common/ProgramIcon.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setWindowIcon(programIcon());
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("data-dir"), QStringLiteral("prepared data folder"), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("folder of the PNGs"), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("world"), QStringLiteral("the demo news world's address"), QStringLiteral("URL")});
    parser.addPositionalArgument(QStringLiteral("scene"), QStringLiteral("scenes to run (all when none)"));
    parser.process(app);
    gbl::setProgramFolder(parser.value(QStringLiteral("data-dir")));
    if (!Main(QCoreApplication::arguments()))
        return 1;
    Stage stage(parser.value(QStringLiteral("data-dir")), parser.value(QStringLiteral("out")),
                parser.value(QStringLiteral("world")));
    const QStringList wanted = parser.positionalArguments();
    for (const auto& [name, run] : scenes())
        if (wanted.isEmpty() || wanted.contains(name)) {
            qInfo("screenshots: scene %s", qPrintable(name));
            run(stage);
        }
    return 0;
}
