/*
 * Keeps the scenes in a map sorted by name, which the registration objects fill before main runs,
 * and gives each scene the same Stage. The stage creates its output folder at once. It builds and
 * shows the main window only on the first mainWindow call, and deletes that window when the stage
 * ends. shoot lets events run for 300 ms before it saves the screen.
 */
#include "Scene.h"

#include "definitions/NewsConnection.h"
#include "models/StartupSequence.h"
#include "ui/main/frmMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>

namespace {

std::map<QString, SceneFunction>& registry()
{
    // A function-local static, so registrations from static objects in other files find the map
    // built whatever their order of initialization. emplace keeps the first function under a
    // repeated name.
    static std::map<QString, SceneFunction> all;
    return all;
}

} // namespace

SceneRegistration::SceneRegistration(const char* name, SceneFunction run)
{
    registry().emplace(QString::fromLatin1(name), std::move(run));
}

const std::map<QString, SceneFunction>& scenes() { return registry(); }

Stage::Stage(QString dataDir, QString outDir, QString worldAddress)
    : dataDir_(std::move(dataDir)), outDir_(std::move(outDir)), worldAddress_(std::move(worldAddress))
{
    QDir().mkpath(outDir_);
}

Stage::~Stage() { delete main_; }

frmMain& Stage::mainWindow()
{
    if (!main_) {
        main_ = new frmMain;
        InitializeSystem(main_->model(), false, AdvertInfo{});
        main_->RefreshFavorateMenu();
        // Xvfb has no window manager to maximize it: the window takes the whole screen.
        main_->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        main_->show();
        settle(1500);
    }
    return *main_;
}

void Stage::settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

void Stage::shoot(const QString& name)
{
    settle(300);
    const QString path = QDir(outDir_).filePath(name + QStringLiteral(".png"));
    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(path))
        qWarning("screenshots: could not write %s", qPrintable(path));
    else
        qInfo("screenshots: %s", qPrintable(path));
}
