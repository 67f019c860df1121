/*
 * Supplies the library's `bringWindowToTop` platform hook, which looks a native window id up among
 * this program's widgets and raises and activates it.
 */
#include "ui/common/WindowRaising.h"

#include "platform/ComponentLoader.h"

#include <QWidget>

namespace {

std::int32_t raiseWindow(std::intptr_t handle)
{
    // A handle that belongs to none of this program's widgets answers 0, which means nothing was
    // raised; success answers 1.
    QWidget* window = QWidget::find(WId(handle));
    if (!window)
        return 0;
    window->raise();
    window->activateWindow();
    return 1;
}

} // namespace

void installWindowRaising()
{
    // The hooks already installed are read first and written back with only this entry changed, so
    // other hooks keep working.
    tarnix::PlatformHooks hooks = componentLoader::installedPlatformHooks();
    hooks.bringWindowToTop = &raiseWindow;
    componentLoader::installPlatformHooks(hooks);
}
