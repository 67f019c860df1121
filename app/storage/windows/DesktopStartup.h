// The desktop's start: Main's steps (a second copy refused, the shared connection opened), then
// the start-up sequence with its windows — the splash over the loaded, hidden main window, the
// advert values applied to the main window and the progress window (heights in twips, a height
// below one pixel hides the area), the main window shown with its tree, the offline advert pages
// in both advert browsers, the splash closed. Each window step ignores its errors, so the main
// window is reached whatever fails. Costs the definition refresh plus three waits of 500 ms.
#pragma once

#include "models/StartupSequence.h"

#include <QPointer>
#include <QStringList>
#include <memory>

class frmMain;
class frmSplash;

class DesktopStartup : public StartupWindows {
public:
    explicit DesktopStartup(frmMain& mainWindow);
    ~DesktopStartup() override;

    void showSplash() override;
    void setPhase(const QString& text) override;
    AdvertInfo designValues() override;
    void applyAdverts(const AdvertInfo& ad) override;
    void pause() override;
    void showMainWindow() override;
    void refreshTV() override;
    void showOfflineAdverts(const AdvertInfo& ad) override;
    void closeSplash() override;
    void reportDefinitionNotes(const QStringList& notes) override;

protected:
    frmMain& mainWindow_;
    QPointer<frmSplash> splash_;
};

// The wait between the phases, blocking without processing events.
inline constexpr int startupPauseMs = 500;

// Main with the arguments (the program folder set before), then the start-up sequence with
// windows, refreshing the definitions unless told not to. Returns the shown main window, or
// null when the program must end: a second copy (after "系统已经在运行了") or a database that
// cannot be opened (after its error is shown).
std::unique_ptr<frmMain> startDesktop(const QStringList& arguments, bool refreshDefinitions);
