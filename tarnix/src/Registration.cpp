// Self-registration: DllRegisterServer records both classes, their program identifiers, their
// interfaces and the type library in the registry store, with this library's own path as the
// in-process server; DllUnregisterServer removes exactly those keys. One locked store update each.
#include "tarnix/Component.h"
#include "tarnix/RegistryStore.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <string>

namespace tarnix {

namespace {

// One class to register: its class name, from which the identifier "Tarnix.<className>" is built,
// its interface's name, and both GUIDs.
struct ClassEntry {
    const char* className;
    const char* interfaceName;
    const GUID& clsid;
    const GUID& iid;
};
// Registration and unregistration both walk this table, so an entry added here is written and
// removed alike.
const ClassEntry kClasses[] = {
    {"clsFileAndRegProcess", "_clsFileAndRegProcess", CLSID_clsFileAndRegProcess, IID__clsFileAndRegProcess},
    {"clsOftenUseFunction", "_clsOftenUseFunction", CLSID_clsOftenUseFunction, IID__clsOftenUseFunction},
};
constexpr const char* kTypeLibVersion = "2.f"; // 2.15, written in hexadecimal as type libraries are
constexpr const char* kTypeLibHelp = "Quorvel SoftWare Files And Regvalue Process Type Library";
constexpr const char* kAutomationProxy = "{00020424-0000-0000-C000-000000000046}";
// Every key written or deleted is a backslash-separated path below this root in the registry
// store.
const std::string kClassesRoot = "HKEY_CLASSES_ROOT\\";

// The absolute path of this library file, "" when it cannot be found.
std::string ownLibraryPath()
{
    // dladdr is asked about a function inside this library, so dli_fname names this shared object
    // rather than the executable; realpath makes it absolute and resolves links.
    Dl_info info {};
    char resolved[PATH_MAX];
    if (!::dladdr(reinterpret_cast<void*>(&ownLibraryPath), &info) || !info.dli_fname)
        return {};
    return ::realpath(info.dli_fname, resolved) ? std::string(resolved) : std::string();
}

void registerClass(RegistryTree& tree, const ClassEntry& entry, const std::string& library)
{
    const std::string progId = std::string("Tarnix.") + entry.className;
    const std::string clsidKey = kClassesRoot + "CLSID\\" + entry.clsid.toString();
    const std::string libid = LIBID_Tarnix.toString();
    // The CLSID key's default value is the program identifier; InprocServer32 names this library
    // as the server.
    tree.setValue(clsidKey, "", progId);
    tree.setValue(clsidKey + "\\InprocServer32", "", library);
    tree.setValue(clsidKey + "\\InprocServer32", "ThreadingModel", "Apartment");
    tree.setValue(clsidKey + "\\ProgID", "", progId);
    // VERSION holds the dotted decimal form, while the TypeLib key path and Version value use the
    // hexadecimal kTypeLibVersion.
    tree.setValue(clsidKey + "\\VERSION", "", "2.15");
    tree.setValue(clsidKey + "\\TypeLib", "", libid);
    tree.createKey(clsidKey + "\\Programmable");
    // The ProgID key maps back to the CLSID, so either can be found from the other.
    tree.setValue(kClassesRoot + progId, "", progId);
    tree.setValue(kClassesRoot + progId + "\\Clsid", "", entry.clsid.toString());

    const std::string interfaceKey = kClassesRoot + "Interface\\" + entry.iid.toString();
    tree.setValue(interfaceKey, "", entry.interfaceName);
    // The interface is tied to the proxy/stub class in kAutomationProxy and to the same type
    // library ID.
    tree.setValue(interfaceKey + "\\ProxyStubClsid32", "", kAutomationProxy);
    tree.setValue(interfaceKey + "\\TypeLib", "", libid);
    tree.setValue(interfaceKey + "\\TypeLib", "Version", kTypeLibVersion);
}

void registerTypeLibrary(RegistryTree& tree, const std::string& library)
{
    const std::string key = kClassesRoot + "TypeLib\\" + LIBID_Tarnix.toString() + "\\" + kTypeLibVersion;
    tree.setValue(key, "", kTypeLibHelp);
    // Under the "0" subkey the "linux" entry gives the library path as the type library file.
    tree.setValue(key + "\\0\\linux", "", library);
    tree.setValue(key + "\\FLAGS", "", "0");
    // HELPDIR is everything before the last slash of the absolute path from ownLibraryPath, i.e.
    // its folder.
    tree.setValue(key + "\\HELPDIR", "", library.substr(0, library.find_last_of('/')));
}

} // namespace

} // namespace tarnix

extern "C" TARNIX_EXPORT tarnix::HRESULT DllRegisterServer()
{
    using namespace tarnix;
    const std::string library = ownLibraryPath();
    // Without its own path the library cannot name itself as server, so this fails before touching
    // the store.
    if (library.empty())
        return SELFREG_E_CLASS;
    RegistryStore store;
    // All keys are written inside one update; its result says whether the store was saved.
    const bool saved = store.update([&](RegistryTree& tree) {
        for (const ClassEntry& entry : kClasses)
            registerClass(tree, entry, library);
        registerTypeLibrary(tree, library);
    });
    return saved ? S_OK : SELFREG_E_CLASS;
}

extern "C" TARNIX_EXPORT tarnix::HRESULT DllUnregisterServer()
{
    using namespace tarnix;
    RegistryStore store;
    const bool saved = store.update([](RegistryTree& tree) {
        for (const ClassEntry& entry : kClasses) {
            // Deleting whole trees also removes the subkeys registerClass made below each key.
            tree.deleteTree(kClassesRoot + "CLSID\\" + entry.clsid.toString());
            tree.deleteTree(kClassesRoot + "Tarnix." + entry.className);
            tree.deleteTree(kClassesRoot + "Interface\\" + entry.iid.toString());
        }
        // Removed at the LIBID level, taking every version below it, not only kTypeLibVersion.
        tree.deleteTree(kClassesRoot + "TypeLib\\" + LIBID_Tarnix.toString());
    });
    return saved ? S_OK : SELFREG_E_CLASS;
}
