// Creating component objects by class id, as the program does wherever it uses Tarnix: the
// registry store names the library that serves a class (the default value of key
// HKEY_CLASSES_ROOT\CLSID\{id}\InprocServer32), the library is loaded once and kept for the run,
// and its class factory makes a new object for each request. What a class resolved to is kept
// per store path and class id: a creation reads the store only when the store file (the one
// TARNIX_REGISTRY names now) has changed since, else it costs one stat of that file.
#pragma once

#include <tarnix/ComPtr.h>
#include <tarnix/Component.h>
#include <tarnix/PlatformHooks.h>

#include <string>
#include <vector>

namespace componentLoader {

// The library registered for the class, "" when the class is not registered.
std::string registeredLibrary(const tarnix::GUID& clsid);

// Self-registration at start: when any of the classes is unregistered or names a library file
// that no longer exists, the first of the candidate library files that exists registers itself
// (its DllRegisterServer) in the current store. A class registered to another existing library
// is left as it is. Returns false when a class still resolves to no existing file.
bool registerIfMissing(const std::vector<tarnix::GUID>& clsids, const std::vector<std::string>& candidates);

// A new object of the class, seen through interface iid: an owned reference (release it once).
// Throws AppError 429 "ActiveX component can't create object" when the class is not registered
// or its library cannot be loaded or does not serve it, and AppError 430 when the object lacks
// the interface.
void* createInstance(const tarnix::GUID& clsid, const tarnix::GUID& iid);

template <class Interface>
tarnix::ComPtr<Interface> create(const tarnix::GUID& clsid)
{
    return tarnix::ComPtr<Interface>::attach(static_cast<Interface*>(createInstance(clsid, Interface::IID)));
}

// Hands the window-system hooks to every component library, loaded now or later.
void installPlatformHooks(const tarnix::PlatformHooks& hooks);
// The hooks installed last (none set before the first installation).
tarnix::PlatformHooks installedPlatformHooks();

} // namespace componentLoader
