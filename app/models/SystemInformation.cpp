/*
 * Finds a system-information program and starts it detached, trying three sources in order. The
 * first is the path stored under the MSINFO key. The second is MSINFO32.EXE in the shared-tools
 * folder, used only when that file exists. The third is the first entry of
 * desktopSystemInformationTools found on PATH. The first source that gives a result wins.
 */
#include "models/SystemInformation.h"

#include <tarnix/RegistryStore.h>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

const QStringList desktopSystemInformationTools{
    QStringLiteral("hardinfo2"),           QStringLiteral("hardinfo"),           QStringLiteral("kinfocenter"),
    QStringLiteral("gnome-system-monitor"), QStringLiteral("mate-system-monitor"), QStringLiteral("xfce4-taskmanager"),
};

namespace {

const QString msinfoKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString sharedToolsKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location");

// folder + "/" + name with every "//" collapsed.
QString inFolder(const QString& folder, const QString& name)
{
    QString path = folder + QLatin1Char('/') + name;
    // A single replace pass leaves runs of three or more slashes partly collapsed, so the loop
    // repeats. For example, "a///b" becomes "a//b", then "a/b".
    while (path.contains(QLatin1String("//")))
        path.replace(QLatin1String("//"), QLatin1String("/"));
    return path;
}

} // namespace

std::optional<QString> readRegistryString(const QString& key, const QString& valueName)
{
    const std::optional<std::string> value = tarnix::RegistryStore().queryValue(key.toStdString(), valueName.toStdString());
    if (!value)
        return std::nullopt;
    return QString::fromStdString(*value);
}

QString systemInformationProgram()
{
    // Unlike the shared-tools candidate, this stored path is returned without checking that the
    // file exists.
    if (const std::optional<QString> path = readRegistryString(msinfoKey, QStringLiteral("PATH")))
        return *path;
    if (const std::optional<QString> folder = readRegistryString(sharedToolsKey, QStringLiteral("MSINFO"))) {
        const QString tool = inFolder(*folder, QStringLiteral("MSINFO32.EXE"));
        if (QFileInfo::exists(tool))
            return tool;
    }
    for (const QString& name : desktopSystemInformationTools)
        if (const QString found = QStandardPaths::findExecutable(name); !found.isEmpty())
            return found;
    return {};
}

bool startSystemInformation()
{
    const QString program = systemInformationProgram();
    // An empty program short-circuits, so startDetached never runs. The program is started with no
    // arguments.
    return !program.isEmpty() && QProcess::startDetached(program, {});
}
