#include "storage/Main.h"

#include "platform/ComponentLoader.h"
#include "platform/Connection.h"
#include "platform/ErrorStyles.h"
#include "platform/Prompter.h"
#include "storage/InstanceLock.h"
#include "storage/NewsDatabase.h"
#include "storage/gblModule.h"
#include "platform/Tarnix.h"

#include <tarnix/RegistryStore.h>

#include <QCoreApplication>

#include <memory>

namespace {

bool startedAsComponent(const QStringList& arguments)
{
    for (const QString& a : arguments)
        if (a.compare(QLatin1String("-Embedding"), Qt::CaseInsensitive) == 0
            || a.compare(QLatin1String("/Embedding"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The lock of the running program, held until the process ends.
std::unique_ptr<InstanceLock>& runningLock()
{
    static std::unique_ptr<InstanceLock> lock;
    return lock;
}

// Where the program looks for its own Tarnix: beside it (a build folder), then in ../lib (an
// installed copy).
std::vector<std::string> tarnixBesideProgram()
{
    const QString folder = QCoreApplication::applicationDirPath();
    return {(folder + QStringLiteral("/libTarnix.so")).toStdString(), (folder + QStringLiteral("/../lib/libTarnix.so")).toStdString()};
}

// The component classes resolve, the library beside the program registering itself when they do
// not; a class that still cannot be created stops the start with a clear error.
void makeTarnixReachable()
{
    componentLoader::registerIfMissing({tarnix::CLSID_clsFileAndRegProcess, tarnix::CLSID_clsOftenUseFunction},
                                       tarnixBesideProgram());
    try {
        newFileAndRegProcess();
        newOftenUseFunction();
    } catch (const AppError& e) {
        throw AppError(e.number(), e.source(),
                       QStringLiteral("%1: the Tarnix component library cannot be loaded (registry store %2)")
                           .arg(e.description(), QString::fromStdString(tarnix::RegistryStore::defaultPath())));
    }
}

} // namespace

bool Main(const QStringList& arguments)
{
    if (startedAsComponent(arguments))
        throw AppError(automationStartError, QStringLiteral("VelmoraDown"), QStringLiteral("Unable to be instantiated as a component"));
    auto lock = std::make_unique<InstanceLock>();
    if (!lock->acquire(gbl::programFolder())) {
        msgBox(QStringLiteral("系统已经在运行了"));
        return false;
    }
    runningLock() = std::move(lock);
    makeTarnixReachable();
    auto connection = std::make_unique<Connection>();
    OpenNewsDatabase(*connection);
    gbl::cnNews = connection.release();
    return true;
}

void UnloadNewsDatabase()
{
    if (!gbl::cnNews)
        return;
    ignoringErrors([] { gbl::cnNews->execute(QString::fromUtf16(newsdb::purgeStatement)); });
    ignoringErrors([] { gbl::cnNews->close(); });
    delete gbl::cnNews;
    gbl::cnNews = nullptr;
}
