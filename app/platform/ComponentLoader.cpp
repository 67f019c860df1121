#include "platform/ComponentLoader.h"

#include "platform/ErrorStyles.h"

#include <tarnix/RegistryStore.h>

#include <algorithm>
#include <dlfcn.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace componentLoader {

namespace {

// The state of a store file as far as a reader can tell: a rewrite replaces the file, so it
// changes the inode, and it changes the time of the last change unless two fall in one tick.
struct StoreStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified = {};

    friend bool operator==(const StoreStamp& a, const StoreStamp& b)
    {
        return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modified.tv_sec == b.modified.tv_sec
            && a.modified.tv_nsec == b.modified.tv_nsec;
    }
};

// The stamp of the store file; none when there is no file to read.
std::optional<StoreStamp> stampOf(const std::string& store)
{
    struct stat status {};
    if (::stat(store.c_str(), &status) != 0)
        return std::nullopt;
    return StoreStamp{status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

// A class resolved to the entry that makes its class factory, with the store as it was read.
struct Resolved {
    StoreStamp stamp;
    tarnix::DllGetClassObjectFn getClassObject = nullptr;
};

// By store path and class id, for the run.
std::map<std::pair<std::string, std::string>, Resolved>& resolvedClasses()
{
    static std::map<std::pair<std::string, std::string>, Resolved> classes;
    return classes;
}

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

std::string libraryIn(const std::string& store, const tarnix::GUID& clsid)
{
    const std::string key = "HKEY_CLASSES_ROOT\\CLSID\\" + clsid.toString() + "\\InprocServer32";
    return tarnix::RegistryStore(store).queryValue(key, "").value_or(std::string());
}

// DllGetClassObject of the library that the current store names for the class; null when the
// class is not registered or its library cannot be loaded or lacks the entry. A found entry is
// kept and used again while the store file keeps its stamp; a failure is looked up again.
tarnix::DllGetClassObjectFn classObjectEntry(const tarnix::GUID& clsid)
{
    const std::string store = tarnix::RegistryStore::defaultPath();
    const std::optional<StoreStamp> stamp = stampOf(store); // before the read: a later rewrite shows
    Resolved& known = resolvedClasses()[{store, clsid.toString()}];
    if (stamp && known.getClassObject && known.stamp == *stamp)
        return known.getClassObject;
    const std::string path = libraryIn(store, clsid);
    void* handle = path.empty() ? nullptr : library(path);
    auto entry = handle ? reinterpret_cast<tarnix::DllGetClassObjectFn>(::dlsym(handle, "DllGetClassObject")) : nullptr;
    if (stamp)
        known = {*stamp, entry};
    return entry;
}

} // namespace

std::string registeredLibrary(const tarnix::GUID& clsid) { return libraryIn(tarnix::RegistryStore::defaultPath(), clsid); }

bool registerIfMissing(const std::vector<tarnix::GUID>& clsids, const std::vector<std::string>& candidates)
{
    const auto resolves = [](const tarnix::GUID& clsid) {
        const std::string path = registeredLibrary(clsid);
        struct stat status {};
        return !path.empty() && ::stat(path.c_str(), &status) == 0;
    };
    if (std::all_of(clsids.begin(), clsids.end(), resolves))
        return true;
    for (const std::string& candidate : candidates) {
        struct stat status {};
        if (::stat(candidate.c_str(), &status) != 0)
            continue;
        void* handle = library(candidate);
        auto entry = handle ? reinterpret_cast<tarnix::DllRegisterServerFn>(::dlsym(handle, "DllRegisterServer")) : nullptr;
        if (entry && entry() == tarnix::S_OK)
            break;
    }
    return std::all_of(clsids.begin(), clsids.end(), resolves);
}

void* createInstance(const tarnix::GUID& clsid, const tarnix::GUID& iid)
{
    const tarnix::DllGetClassObjectFn getClassObject = classObjectEntry(clsid);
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

tarnix::PlatformHooks installedPlatformHooks() { return installedHooks().value_or(tarnix::PlatformHooks{}); }

void installPlatformHooks(const tarnix::PlatformHooks& hooks)
{
    installedHooks() = hooks;
    for (const auto& [path, handle] : loadedLibraries())
        if (handle)
            applyHooks(handle);
}

} // namespace componentLoader
