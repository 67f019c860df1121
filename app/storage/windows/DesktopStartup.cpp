/*
 * Carries out the window operations of the start-up sequence: DesktopStartup wraps frmMain and a
 * splash window that it owns, and startDesktop runs Main, builds the main window and passes both
 * to InitializeSystem. showSplash creates the splash, and closeSplash or the destructor deletes
 * it. setPhase and the show steps pump events so the windows repaint while start-up work blocks
 * the thread. Advert settings are applied one at a time, with each failure ignored.
 */
#include "storage/windows/DesktopStartup.h"

#include "definitions/OftenUseFunction.h"
#include "platform/ErrorStyles.h"
#include "storage/Main.h"
#include "storage/windows/frmSplash.h"
#include "ui/common/PaneLayout.h"
#include "ui/main/frmMain.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

namespace {

// Stops the timer and, with a positive interval, starts it again at that interval (a timer
// of interval 0 stays stopped).
void restartTimer(QTimer* timer, long interval)
{
    timer->stop();
    if (interval <= 0)
        return;
    timer->setInterval(int(interval));
    timer->start();
}

// Heights arrive in twips and are converted to pixels; the width stays unchanged.
void setHeight(QWidget* area, long twips) { area->resize(area->width(), twipsToPixels(int(twips))); }

} // namespace

DesktopStartup::DesktopStartup(frmMain& mainWindow) : mainWindow_(mainWindow) {}

DesktopStartup::~DesktopStartup() { delete splash_.data(); }

void DesktopStartup::showSplash()
{
    splash_ = new frmSplash(&mainWindow_);
    splash_->show();
    // Raising the splash is best effort; processEvents then lets it paint before start-up goes on.
    ignoringErrors([this] { OftenUseFunction().BringAWindowToTop(std::intptr_t(splash_->winId())); });
    QCoreApplication::processEvents();
}

void DesktopStartup::setPhase(const QString& text)
{
    if (splash_)
        splash_->setProgressText(text);
    QCoreApplication::processEvents();
}

AdvertInfo DesktopStartup::designValues()
{
    AdvertInfo design;
    // Reads the windows' designed advert heights, converted to twips, and their timer intervals,
    // in the units that applyAdverts takes.
    design.Height1 = mainWindow_.picAD()->height() * twipsPerPixel;
    design.TMInterval1 = mainWindow_.tmrAd()->interval();
    design.Height2 = mainWindow_.threadState().picAD()->height() * twipsPerPixel;
    design.TMInterval2 = mainWindow_.threadState().tmrAd2()->interval();
    return design;
}

void DesktopStartup::applyAdverts(const AdvertInfo& ad)
{
    frmThreadState& progress = mainWindow_.threadState();
    ignoringErrors([&] { setHeight(mainWindow_.picAD(), ad.Height1); });
    ignoringErrors([&] { setHeight(progress.picAD(), ad.Height2); });
    ignoringErrors([&] { restartTimer(mainWindow_.tmrAd(), ad.TMInterval1); });
    ignoringErrors([&] { restartTimer(progress.tmrAd2(), ad.TMInterval2); });
    ignoringErrors([&] {
        mainWindow_.lblText()->clear();
        mainWindow_.lblText()->resize(mainWindow_.lblText()->width(), 0);
    });
    ignoringErrors([&] { mainWindow_.setStatusPanelText(5, ad.AdTextStatic); });
    // An empty MyNewsURL leaves the browser where it is.
    if (!ad.MyNewsURL.isEmpty())
        ignoringErrors([&] { mainWindow_.WB().navigate(ad.MyNewsURL); });
    // This check runs after the resize: a height that converts to under one pixel hides the
    // picture box and its text label.
    if (mainWindow_.picAD()->height() < 1) {
        mainWindow_.picAD()->hide();
        mainWindow_.lblText()->hide();
    }
    if (progress.picAD()->height() < 1)
        progress.picAD()->hide();
}

void DesktopStartup::pause() { OftenUseFunction().SleepProgram(startupPauseMs); }

void DesktopStartup::showMainWindow() { mainWindow_.show(); }

void DesktopStartup::refreshTV() { mainWindow_.refreshTV(); }

void DesktopStartup::showOfflineAdverts(const AdvertInfo& ad)
{
    ignoringErrors([&] { ShowHtmlInBrowser(mainWindow_.WbAD(), ad.AdOffline1, offlineAdvertFile1); });
    ignoringErrors([&] { ShowHtmlInBrowser(mainWindow_.threadState().WB(), ad.AdOffline2, offlineAdvertFile2); });
}

void DesktopStartup::closeSplash()
{
    if (!splash_)
        return;
    // The splash is hidden and events are pumped first, so it disappears from the screen before it
    // is deleted.
    splash_->hide();
    QCoreApplication::processEvents();
    delete splash_.data();
}

void DesktopStartup::reportDefinitionNotes(const QStringList& notes)
{
    // The notes replace earlier ones in the model even when empty; the status panel is only
    // changed when there is text, joined with spaces.
    mainWindow_.model().definitionNotes = notes;
    // Panel 2 is free of the clock and of the progress copies; the note stays until replaced.
    if (!notes.isEmpty())
        mainWindow_.setStatusPanelText(2, notes.join(QLatin1Char(' ')));
}

std::unique_ptr<frmMain> startDesktop(const QStringList& arguments, bool refreshDefinitions)
{
    bool started = false;
    // An error in Main that is reported through withPlainMessage, or Main returning false, ends
    // here with nullptr before any window exists.
    if (!withPlainMessage(QString(), [&] { started = Main(arguments); }) || !started)
        return nullptr;
    auto mainWindow = std::make_unique<frmMain>();
    DesktopStartup windows(*mainWindow);
    InitializeSystem(windows, refreshDefinitions);
    return mainWindow;
}
