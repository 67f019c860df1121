// _clsFileAndRegProcess: the interface of Tarnix's file, INI and registry class. Its operations
// follow the dispatch base in this exact slot order. Every member except the ProcessKeyName
// accessors and changeSql suppresses its errors and returns what it has; parameters that a
// member changes in the caller's variable are taken by non-const reference.
#pragma once

#include "tarnix/Component.h"
#include "tarnix/ExternalObjects.h"
#include "tarnix/Variant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnix {

// The registry's predefined root keys.
enum RegRootKey : std::int32_t {
    HKEY_CLASSES_ROOT = static_cast<std::int32_t>(0x80000000u),
    HKEY_CURRENT_USER = static_cast<std::int32_t>(0x80000001u),
    HKEY_LOCAL_MACHINE = static_cast<std::int32_t>(0x80000002u),
    HKEY_USERS = static_cast<std::int32_t>(0x80000003u),
    HKEY_PERFORMANCE_DATA = static_cast<std::int32_t>(0x80000004u),
    HKEY_CURRENT_CONFIG = static_cast<std::int32_t>(0x80000005u),
    HKEY_DYN_DATA = static_cast<std::int32_t>(0x80000006u),
};

struct FILETIME {
    std::uint32_t dwLowDateTime;
    std::uint32_t dwHighDateTime;
};

struct SYSTEMTIME {
    std::uint16_t wYear;
    std::uint16_t wMonth;
    std::uint16_t wDayOfWeek;
    std::uint16_t wDay;
    std::uint16_t wHour;
    std::uint16_t wMinute;
    std::uint16_t wSecond;
    std::uint16_t wMilliseconds;
};

class _clsFileAndRegProcess : public IDispatch {
public:
    static constexpr const GUID& IID = IID__clsFileAndRegProcess;

    // 1, 2: the registry key below which the non-"Directly" INI members find their file's path.
    // Reading it while empty raises 9999 "Must input keyname".
    virtual Variant ProcessKeyName() = 0;
    virtual void ProcessKeyName(const Variant& value) = 0;
    // 3: reads (into Info) or writes one registry string; writes always go below HKEY_LOCAL_MACHINE.
    // A failed read leaves Info as 255 blanks. Always returns true.
    virtual VARIANT_BOOL OpenZhuCeBiao(VARIANT_BOOL bolIsWrite, std::u16string& Info, const std::u16string& Keyname,
        const Variant& Subkey = Variant(u"DefaultSubKey"), RegRootKey RootKey = HKEY_LOCAL_MACHINE) = 0;
    // 4: the caller's private temporary folder, ending with "/".
    virtual std::u16string getTempDir() = 0;
    // 5: names (no folder) of the normal files in path matching "*." + ExtFileName; one empty name
    // when there is none.
    virtual std::vector<std::u16string> getFilesByPointExtraFileNameInArray(const std::u16string& path,
        const std::u16string& ExtFileName = u"*") = 0;
    // 6, 7: INI access through the file path stored in the registry (value "ProfileName" of Subkey,
    // or of ProcessKeyName when Subkey is omitted).
    virtual std::u16string getInfoFromIniFile(const std::u16string& lpApplicationName, const std::u16string& lpKeyName,
        const std::u16string& lpDefault, const std::optional<Variant>& Subkey = std::nullopt) = 0;
    virtual void WriteInfoToIniFile(const std::u16string& lpApplicationName, const std::u16string& lpKeyName,
        const std::u16string& lpString, const std::optional<Variant>& Subkey = std::nullopt) = 0;
    // 8, 9: move a file into or out of a long-data field in chunks.
    virtual void FileToBlob(IField* fld, const std::u16string& strFileName, std::int32_t ChunkSize = 8192) = 0;
    virtual void BlobToFile(IField* fld, const std::u16string& strFileName, std::int32_t ChunkSize = 8192) = 0;
    // 10: loads the field's bytes as obj's picture through a temporary file.
    virtual void LoadPictureFromField(IField* field, IPictureHolder* obj) = 0;
    // 11: "HHMMSS" "12" seconds, a random number 1..100000 and the extension (dot added when missing).
    virtual std::u16string getTempFileNameWithoutPath(const std::u16string& strPointExtraFilename) = 0;
    // 12: whether a normal file (regular, not hidden) matches the name; wildcards * and ? allowed.
    virtual VARIANT_BOOL FileExists(const std::u16string& FileName) = 0;
    // 13: deletes the files of getFilesByPointExtraFileNameInArray(folder, extension); returns "".
    virtual std::u16string ClearFile(const std::u16string& strTempDir, const std::u16string& strExtraFileName) = 0;
    // 14: whether the folder exists.
    virtual VARIANT_BOOL isValidateDirectory(const std::u16string& strDirectory) = 0;
    // 15: the creation day (UTC) of the first match, else 1 January 1601.
    virtual Date getFileDate(const std::u16string& strFileName) = 0;
    // 16: changeValue when inputValue is Null or Empty, else inputValue.
    virtual Variant ValueIfNull(const Variant& inputValue, const Variant& changeValue = Variant(u"")) = 0;
    // 17: every "'" doubled.
    virtual std::u16string changeSql(const std::u16string& strSql) = 0;
    // 18: the file's lines, each followed by CR LF; "" when it does not exist.
    virtual std::u16string getTxtFileContent(const std::u16string& strFileName) = 0;
    // 19: registers a file association (extension with its dot) in the registry store.
    virtual void Associate(const std::u16string& EXT, const std::u16string& FileType, const std::u16string& FileName,
        const std::u16string& FileDesc) = 0;
    // 20: the key's value in the section of the INI file, or the default when the file, section or
    // key is missing; at most 254 characters come back.
    virtual std::u16string GetInfoFromIniFileDirectly(const std::u16string& lpApplicationName,
        const std::u16string& lpKeyName, const std::u16string& lpDefaultString,
        const std::u16string& strFilePathName) = 0;
    // 21: writes the key, creating the file and section when missing.
    virtual void WriteInfoToIniFileDirectly(const std::u16string& lpApplicationName, const std::u16string& lpKeyName,
        const std::u16string& lpString, const std::u16string& strFilePathName) = 0;

protected:
    ~_clsFileAndRegProcess() = default;
};

} // namespace tarnix
