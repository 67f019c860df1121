// The scenes of the screenshot tool: each scene file registers one function under a name with
// VELMORA_SCENE(name); the tool runs the scenes in the order of their names (so "10_main" runs
// before "20_progress"), each on the same stage: the prepared data folder, the demo news world's
// address and, created when a scene first asks for it, the main window started the plain way.
#pragma once

#include <QString>
#include <functional>
#include <map>

class QWidget;
class frmMain;

class Stage {
public:
    Stage(QString dataDir, QString outDir, QString worldAddress);
    ~Stage();

    const QString& dataDir() const { return dataDir_; }
    const QString& worldAddress() const { return worldAddress_; }
    // The main window, shown maximized with its tree built (created at the first call).
    frmMain& mainWindow();
    // Lets the windows work for ms milliseconds (pages load, timers fire, windows paint).
    void settle(int ms);
    // Saves the whole screen as OUT/name.png.
    void shoot(const QString& name);

private:
    QString dataDir_;
    QString outDir_;
    QString worldAddress_;
    frmMain* main_ = nullptr;
};

using SceneFunction = std::function<void(Stage&)>;

struct SceneRegistration {
    SceneRegistration(const char* name, SceneFunction run);
};

// The registered scenes by name.
const std::map<QString, SceneFunction>& scenes();

#define VELMORA_SCENE(name)                                                                 \
    static void velmoraScene_##name(Stage& stage);                                          \
    static const SceneRegistration velmoraSceneRegistration_##name(#name, velmoraScene_##name); \
    static void velmoraScene_##name(Stage& stage)
