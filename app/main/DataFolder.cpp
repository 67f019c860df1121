/*
 * Chooses and prepares the folder that holds the program's data files. chooseDataFolder picks the
 * --data-dir value, the user's data folder or the executable's folder. useDataFolder makes that
 * folder the program folder. When asked, or when it is the user's data folder, it also creates the
 * folder and its missing database and help page, copied from templates or written from built-in
 * content.
 */
#include "main/DataFolder.h"

#include "main/HelpPage.h"
#include "platform/ErrorStyles.h"
#include "storage/DeliveredDatabase.h"
#include "storage/NewsDatabase.h"
#include "storage/gblModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString helpFile = QStringLiteral("Help.htm");
const QString databaseFile = QStringLiteral("sports.inf");

// Copies the template of the file into the program folder; false when there is no template.
bool copyTemplate(const QString& fileName)
{
    const QString source = QDir(templatesFolder(executableFolder())).filePath(fileName);
    // Also false when the copy fails, for instance because the target already exists.
    return QFile::exists(source) && QFile::copy(source, gbl::programFile(fileName));
}

void createMissingFiles()
{
    if (!QDir().mkpath(gbl::programFolder()))
        throw AppError(75, QStringLiteral("VelmoraDown"), QStringLiteral("cannot create %1").arg(gbl::programFolder()));
    // Without a database template, a new database is created in place.
    if (!QFile::exists(newsdb::path()) && !copyTemplate(databaseFile))
        createDeliveredDatabase(newsdb::path());
    QFile help(gbl::programFile(helpFile));
    // When the help file cannot be opened for writing, it is left missing without an error.
    if (!help.exists() && !copyTemplate(helpFile) && help.open(QIODevice::WriteOnly))
        help.write(helpPageHtml().toUtf8());
}

} // namespace

QString executableFolder() { return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath(); }

QString templatesFolder(const QString& exeFolder)
{
    // cleanPath folds the "..": for example, "/usr/bin" gives "/usr/share/velmoradown".
    return QDir::cleanPath(exeFolder + QStringLiteral("/../share/velmoradown"));
}

QString userDataFolder()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/velmoradown"));
}

QString chooseDataFolder(const QString& dataDir)
{
    if (!dataDir.isEmpty())
        return dataDir;
    const QString exeFolder = executableFolder();
    const bool installed = QFileInfo::exists(QDir(templatesFolder(exeFolder)).filePath(databaseFile));
    // The executable's folder is used only when no template database sits beside it and the folder
    // is writable.
    return installed || !QFileInfo(exeFolder).isWritable() ? userDataFolder() : exeFolder;
}

bool useDataFolder(const QString& folder, bool createFiles)
{
    // Set first, because createMissingFiles builds every path from the program folder.
    gbl::setProgramFolder(folder);
    if (!createFiles && folder != userDataFolder())
        return true;
    return withPlainMessage(QStringLiteral("velmoradown: "), createMissingFiles);
}

bool prepareStart(const QString& dataDir, bool createFiles)
{
    return useDataFolder(chooseDataFolder(dataDir), createFiles);
}
