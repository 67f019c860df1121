#include "platform/ComponentLoader.h"

#include "platform/ErrorStyles.h"

#include <tarnix/RegistryStore.h>

#include <dlfcn.h>
#include <map>
#include <optional>

namespace componentLoader {

namespace {

std::map<std::string, void*>& loadedLibraries()
{
    static std::map<std::string, void*> libraries;
    return libraries;
}

std::optional<tarnix::PlatformHooks>& installedHooks()
{
    static std::optional<tarnix::PlatformHooks> hooks;
    return hooks;
}

AppError cannotCreate()
{
    return AppError(429, QStringLiteral("VelmoraDown"), QStringLiteral("ActiveX component can't create object"));
}

void applyHooks(void* library)
{
    if (!installedHooks())
        return;
    if (auto set = reinterpret_cast<tarnix::TarnixSetPlatformHooksFn>(::dlsym(library, tarnix::kSetPlatformHooksName)))
        set(&*installedHooks());
}

// The library loaded from path, loading it on first use; null when it cannot be loaded.
void* library(const std::string& path)
{
    void*& handle = loadedLibraries()[path];
    if (!handle) {
        handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle)
            applyHooks(handle);
    }
    return handle;
}

} // namespace

std::string registeredLibrary(const tarnix::GUID& clsid)
{
    const std::string key = "HKEY_CLASSES_ROOT\\CLSID\\" + clsid.toString() + "\\InprocServer32";
    return tarnix::RegistryStore().queryValue(key, "").value_or(std::string());
}

void* createInstance(const tarnix::GUID& clsid, const tarnix::GUID& iid)
{
    const std::string path = registeredLibrary(clsid);
    void* handle = path.empty() ? nullptr : library(path);
    auto getClassObject =
        handle ? reinterpret_cast<tarnix::DllGetClassObjectFn>(::dlsym(handle, "DllGetClassObject")) : nullptr;
    void* factoryPointer = nullptr;
    if (!getClassObject || getClassObject(clsid, tarnix::IID_IClassFactory, &factoryPointer) != tarnix::S_OK)
        throw cannotCreate();
    auto factory = tarnix::ComPtr<tarnix::IClassFactory>::attach(static_cast<tarnix::IClassFactory*>(factoryPointer));
    void* object = nullptr;
    const tarnix::HRESULT created = factory->CreateInstance(nullptr, iid, &object);
    if (created == tarnix::E_NOINTERFACE)
        throw AppError(430, QStringLiteral("VelmoraDown"),
            QStringLiteral("Class does not support Automation or does not support expected interface"));
    if (created != tarnix::S_OK || !object)
        throw cannotCreate();
    return object;
}

void installPlatformHooks(const tarnix::PlatformHooks& hooks)
{
    installedHooks() = hooks;
    for (const auto& [path, handle] : loadedLibraries())
        if (handle)
            applyHooks(handle);
}

} // namespace componentLoader
