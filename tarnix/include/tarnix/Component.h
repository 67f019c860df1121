// The component model Tarnix is served through: 128-bit class and interface identifiers, the
// reference-counted IUnknown base, the dispatch base every dual interface starts with, the class
// factory and the four entry points of an in-process server. An interface is an abstract class
// whose virtual functions follow the slot order of its table; objects live until their last
// Release, and a library may be unloaded only while DllCanUnloadNow answers S_OK.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#define TARNIX_EXPORT __attribute__((visibility("default")))

namespace tarnix {

using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
inline constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201u);

inline constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// The component-model boolean: true is -1, false is 0.
using VARIANT_BOOL = std::int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;
inline constexpr VARIANT_BOOL toVariantBool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];

    friend constexpr bool operator==(const GUID& a, const GUID& b)
    {
        if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
            return false;
        for (int i = 0; i < 8; ++i)
            if (a.Data4[i] != b.Data4[i])
                return false;
        return true;
    }

    // The registry form: "{B785C5E8-08D1-464A-8443-C08D247BF3E9}".
    std::string toString() const
    {
        char text[39];
        std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
            static_cast<unsigned>(Data1), Data2, Data3, Data4[0], Data4[1], Data4[2], Data4[3], Data4[4],
            Data4[5], Data4[6], Data4[7]);
        return text;
    }

    // Reads the registry form (braces required, hex digits in either case); nullopt when malformed.
    static std::optional<GUID> fromString(std::string_view text)
    {
        if (text.size() != 38 || text.front() != '{' || text.back() != '}')
            return std::nullopt;
        std::uint8_t bytes[16];
        int count = 0;
        for (std::size_t i = 1; i + 1 < text.size();) {
            if (text[i] == '-') {
                ++i;
                continue;
            }
            const int high = hexDigit(text[i]);
            const int low = hexDigit(text[i + 1]);
            if (high < 0 || low < 0 || count == 16)
                return std::nullopt;
            bytes[count++] = static_cast<std::uint8_t>(high * 16 + low);
            i += 2;
        }
        if (count != 16 || text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-')
            return std::nullopt;
        GUID id {};
        id.Data1 = (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) | bytes[3];
        id.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
        id.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
        for (int i = 0; i < 8; ++i)
            id.Data4[i] = bytes[8 + i];
        return id;
    }

private:
    static constexpr int hexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }
};

inline constexpr GUID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr GUID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr GUID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Tarnix's own identifiers: the type library, both classes and their interfaces.
inline constexpr GUID LIBID_Tarnix = {0xE5BAB338, 0x2DBF, 0x4923, {0x9A, 0x86, 0x1F, 0xED, 0x0D, 0xC2, 0x6D, 0x5C}};
inline constexpr GUID CLSID_clsFileAndRegProcess = {0xB785C5E8, 0x08D1, 0x464A, {0x84, 0x43, 0xC0, 0x8D, 0x24, 0x7B, 0xF3, 0xE9}};
inline constexpr GUID IID__clsFileAndRegProcess = {0xF049EAE1, 0x5F4B, 0x4BE1, {0xA4, 0x70, 0x5E, 0xA2, 0xC6, 0xEF, 0xBB, 0x49}};
inline constexpr GUID CLSID_clsOftenUseFunction = {0x5E02387F, 0xB902, 0x4EFA, {0xB5, 0x19, 0x1E, 0x98, 0xDC, 0xFA, 0x22, 0x86}};
inline constexpr GUID IID__clsOftenUseFunction = {0xC68E0505, 0x2A29, 0x4A75, {0x82, 0xC3, 0x62, 0x0E, 0xB6, 0x7A, 0xAB, 0x69}};

class Variant;

class IUnknown {
public:
    static constexpr const GUID& IID = IID_IUnknown;
    virtual HRESULT QueryInterface(const GUID& iid, void** object) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

// The dispatch base that every dual interface starts with. Tarnix is bound early (through the
// virtual slots); its objects report no type information and refuse late-bound calls.
class IDispatch : public IUnknown {
public:
    static constexpr const GUID& IID = IID_IDispatch;
    virtual HRESULT GetTypeInfoCount(std::uint32_t* count) = 0;
    virtual HRESULT GetTypeInfo(std::uint32_t index, std::uint32_t localeId, void** typeInfo) = 0;
    virtual HRESULT GetIDsOfNames(const GUID& reserved, const char16_t* const* names, std::uint32_t nameCount,
        std::uint32_t localeId, std::int32_t* dispIds) = 0;
    virtual HRESULT Invoke(std::int32_t dispId, const GUID& reserved, std::uint32_t localeId, std::uint16_t flags,
        Variant* arguments, std::uint32_t argumentCount, Variant* result, std::uint32_t* badArgument) = 0;

protected:
    ~IDispatch() = default;
};

class IClassFactory : public IUnknown {
public:
    static constexpr const GUID& IID = IID_IClassFactory;
    // A new object of the factory's class; outer must be null (no aggregation).
    virtual HRESULT CreateInstance(IUnknown* outer, const GUID& iid, void** object) = 0;
    // Keeps the library loaded (lock true) or releases that hold (false).
    virtual HRESULT LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

// The entry points an in-process server exports (C linkage, found with dlsym by these names).
using DllGetClassObjectFn = HRESULT (*)(const GUID& clsid, const GUID& iid, void** object);
using DllCanUnloadNowFn = HRESULT (*)();
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();

} // namespace tarnix
