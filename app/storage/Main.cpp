#include "storage/Main.h"

#include "platform/Connection.h"
#include "platform/ErrorStyles.h"
#include "platform/Prompter.h"
#include "storage/InstanceLock.h"
#include "storage/NewsDatabase.h"
#include "storage/gblModule.h"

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
