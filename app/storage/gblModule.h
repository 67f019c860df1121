// The global module: the program-wide state that the windows, the harvest and the definitions
// share on the one UI thread. Everything here lives from start-up to the end of the run.
#pragma once

#include "platform/TextDictionary.h"

#include <QString>
#include <QStringList>

class Connection;

namespace gbl {

// The one open connection to sports.inf; null until start-up opens it.
extern Connection* cnNews;
// True while a harvest runs.
extern bool bolDownloading;
// Date patterns of the navigation text (key = item = pattern), loaded with the tree.
extern TextDictionary dateFormatDict;
// Program versions that must no longer run, from the version text.
extern QString strStopVersions;
// Result of the last probe of the definition server.
extern bool bolOnline;
// Online advert addresses of the main window (1) and the progress window (2).
extern QStringList adUrls1;
extern QStringList adUrls2;

// The program folder: the executable's folder or the one given with --data-dir.
QString programFolder();
void setProgramFolder(const QString& folder);
// A file beside the program: folder + "/" with every "//" collapsed, then the name.
QString programFile(const QString& fileName);

} // namespace gbl
