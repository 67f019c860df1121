// The class factories of Tarnix's two creatable classes and the entry points that hand them out.
// A factory is a static object that lives as long as the library; each CreateInstance makes a new
// object (no shared instance). DllCanUnloadNow refuses while any object lives or a lock is held.
#include "clsFileAndRegProcess.h"
#include "clsOftenUseFunction.h"

#include <new>

namespace tarnix {

namespace {

template <class Class>
class ClassFactory final : public IClassFactory {
public:
    HRESULT QueryInterface(const GUID& iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (!(iid == IID_IUnknown || iid == IID_IClassFactory))
            return E_NOINTERFACE;
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    // The factory lives as long as the library, so its count only has to look plausible.
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }

    HRESULT CreateInstance(IUnknown* outer, const GUID& iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        Class* created = new (std::nothrow) Class();
        if (!created)
            return E_OUTOFMEMORY;
        const HRESULT result = created->QueryInterface(iid, object);
        created->Release();
        return result;
    }
    HRESULT LockServer(bool lock) override
    {
        if (lock)
            ++serverLocks;
        else
            --serverLocks;
        return S_OK;
    }
};

ClassFactory<clsFileAndRegProcess> fileAndRegProcessFactory;
ClassFactory<clsOftenUseFunction> oftenUseFunctionFactory;

} // namespace

} // namespace tarnix

extern "C" TARNIX_EXPORT tarnix::HRESULT DllGetClassObject(const tarnix::GUID& clsid, const tarnix::GUID& iid,
    void** object)
{
    using namespace tarnix;
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (clsid == CLSID_clsFileAndRegProcess)
        return fileAndRegProcessFactory.QueryInterface(iid, object);
    if (clsid == CLSID_clsOftenUseFunction)
        return oftenUseFunctionFactory.QueryInterface(iid, object);
    return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" TARNIX_EXPORT tarnix::HRESULT DllCanUnloadNow()
{
    return tarnix::liveObjects == 0 && tarnix::serverLocks == 0 ? tarnix::S_OK : tarnix::S_FALSE;
}
