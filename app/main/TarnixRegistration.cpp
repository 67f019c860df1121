/*
 * Ensures that both Tarnix classes have a library recorded in the store. If either has none, it
 * loads the library and calls its registration entry point.
 */
#include "main/TarnixRegistration.h"

#include "platform/ComponentLoader.h"

#include <tarnix/Component.h>

#include <QFileInfo>

#include <dlfcn.h>

namespace {

bool registered(const tarnix::GUID& clsid)
{
    const std::string library = componentLoader::registeredLibrary(clsid);
    // A recorded path to a file that no longer exists counts as unregistered.
    return !library.empty() && QFileInfo::exists(QString::fromStdString(library));
}

} // namespace

bool registerTarnixWhenMissing()
{
    if (registered(tarnix::CLSID_clsFileAndRegProcess) && registered(tarnix::CLSID_clsOftenUseFunction))
        return true;
    void* library = ::dlopen("libTarnix.so", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    auto entry = reinterpret_cast<tarnix::DllRegisterServerFn>(::dlsym(library, "DllRegisterServer"));
    // A missing entry point or any result other than S_OK gives false; the library is closed
    // either way.
    const bool done = entry && entry() == tarnix::S_OK;
    ::dlclose(library);
    return done;
}
