/*
 * Defines the shared program-wide variables and the program folder, which falls back to the
 * executable's folder while none has been set.
 */
#include "storage/gblModule.h"

#include <QCoreApplication>

namespace gbl {

Connection* cnNews = nullptr;
bool bolDownloading = false;
TextDictionary dateFormatDict;
QString strStopVersions;
bool bolOnline = false;
QStringList adUrls1;
QStringList adUrls2;

namespace {
QString folder;
}

QString programFolder()
{
    if (folder.isEmpty() && QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return folder;
}

void setProgramFolder(const QString& f) { folder = f; }

QString programFile(const QString& fileName)
{
    QString dir = programFolder() + QLatin1Char('/');
    // A folder ending in "/", such as "/opt/app/", first gives "/opt/app//", which collapses to
    // "/opt/app/".
    while (dir.contains(QLatin1String("//")))
        dir.replace(QLatin1String("//"), QLatin1String("/"));
    return dir + fileName;
}

} // namespace gbl
