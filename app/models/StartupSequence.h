// The start-up sequence, one routine for the desktop and the command line: the splash shown over
// the loaded main window, the definition texts brought up to date along their version chain, the
// stored advert text parsed (its address lists go to the global module for the advert timers)
// and applied to the windows, the main window shown with its tree, the offline advert pages
// shown and the splash closed. The windows are reached through StartupWindows, which the desktop
// implements with its windows and the command line with the main window's model alone. Every
// step runs with errors ignored, so start-up always reaches the tree. An unreachable definition
// server costs up to 10 seconds per text; the desktop adds three pauses of 500 ms.
#pragma once

#include "definitions/InitalDataStru.h"

#include <QString>

class MainWindowModel;

// The texts of the splash's status label, one per phase.
inline const QString phaseSystemData = QStringLiteral("初始化系统数据 ... ... ");
inline const QString phaseNewsList = QStringLiteral("初始化新闻列表 ... ... ");
inline const QString phaseInterface = QStringLiteral("初始化界面元素 ... ... ");

// The page files of the offline adverts in the temporary folder.
inline const QString offlineAdvertFile1 = QStringLiteral("VelmoraviewADStatic1.html");
inline const QString offlineAdvertFile2 = QStringLiteral("VelmoraviewADStatic2.html");

// What the sequence asks of the windows, in the order it asks.
class StartupWindows {
public:
    virtual ~StartupWindows() = default;
    // The splash over the loaded (favourites menu built) but hidden main window.
    virtual void showSplash() = 0;
    // The splash's status label, repainted at once.
    virtual void setPhase(const QString& text) = 0;
    // The advert areas' and timers' current values, which an advert text may leave unchanged.
    virtual AdvertInfo designValues() = 0;
    // Heights, timers, caption, static text, start page and visibility of both advert areas.
    virtual void applyAdverts(const AdvertInfo& ad) = 0;
    // One of the three waits between the phases.
    virtual void pause() = 0;
    virtual void showMainWindow() = 0;
    // The tree filled from the database.
    virtual void refreshTV() = 0;
    virtual void showOfflineAdverts(const AdvertInfo& ad) = 0;
    virtual void closeSplash() = 0;
    // The notes of the definition refresh for the user (a server text that was not taken).
    virtual void reportDefinitionNotes(const QStringList& notes) = 0;
};

// The stored advert definition ("select ad from baseinfo") parsed over ad, so a value the text
// does not give (an empty text gives no numbers) keeps ad's; its address lists become
// gbl::adUrls1 and gbl::adUrls2. Errors are ignored (the values then keep ad's).
AdvertInfo loadAdvertDefinition(AdvertInfo ad);

// The whole sequence; refreshDefinitions false keeps the stored texts as they are. Returns the
// advert values that were applied.
AdvertInfo InitializeSystem(StartupWindows& windows, bool refreshDefinitions);

// The sequence over the main window's model alone (the command line): loading builds the
// favourites menu, the tree is rebuilt, nothing is shown and nothing waits; the refresh's notes
// go to mainWindow.definitionNotes.
AdvertInfo InitializeSystem(MainWindowModel& mainWindow, bool refreshDefinitions, const AdvertInfo& designValues);
