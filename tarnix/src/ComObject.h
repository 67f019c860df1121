// The component plumbing every Tarnix object shares: a reference count that deletes the object
// at its last Release, QueryInterface for IUnknown, IDispatch and the class's own interface, and
// the count of live objects and server locks that DllCanUnloadNow answers from.
#pragma once

#include "tarnix/Variant.h"

#include <atomic>

namespace tarnix {

// Objects alive in this library, and LockServer holds; the library may unload when both are 0.
inline std::atomic<long> liveObjects {0};
inline std::atomic<long> serverLocks {0};

template <class Interface>
class ComObject : public Interface {
public:
    ComObject() { ++liveObjects; }
    virtual ~ComObject() { --liveObjects; }
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (!(iid == IID_IUnknown || iid == IID_IDispatch || iid == Interface::IID))
            return E_NOINTERFACE;
        *object = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }
    std::uint32_t AddRef() override { return ++references_; }
    std::uint32_t Release() override
    {
        const std::uint32_t left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    // Early binding only: no type information, no late-bound calls.
    HRESULT GetTypeInfoCount(std::uint32_t* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(std::uint32_t, std::uint32_t, void** typeInfo) override
    {
        if (typeInfo)
            *typeInfo = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetIDsOfNames(const GUID&, const char16_t* const*, std::uint32_t, std::uint32_t, std::int32_t*) override
    {
        return E_NOTIMPL;
    }
    HRESULT Invoke(std::int32_t, const GUID&, std::uint32_t, std::uint16_t, Variant*, std::uint32_t, Variant*,
        std::uint32_t*) override
    {
        return E_NOTIMPL;
    }

private:
    std::atomic<std::uint32_t> references_ {1};
};

} // namespace tarnix
