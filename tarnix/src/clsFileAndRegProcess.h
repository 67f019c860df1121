// clsFileAndRegProcess: profile (INI) files, the registry store, the temporary folder and file
// names, file and folder tests, text files, SQL quoting, long-data fields and file associations.
// Its one piece of state is ProcessKeyName. Every member except the ProcessKeyName accessors and
// changeSql suppresses its errors: a failed step is skipped and the member returns what it has.
#pragma once

#include "ComObject.h"
#include "FileListing.h"
#include "tarnix/clsFileAndRegProcess.h"

namespace tarnix {

class clsFileAndRegProcess final : public ComObject<_clsFileAndRegProcess> {
public:
    Variant ProcessKeyName() override;
    void ProcessKeyName(const Variant& value) override;
    VARIANT_BOOL OpenZhuCeBiao(VARIANT_BOOL bolIsWrite, std::u16string& Info, const std::u16string& Keyname,
        const Variant& Subkey, RegRootKey RootKey) override;
    std::u16string getTempDir() override;
    std::vector<std::u16string> getFilesByPointExtraFileNameInArray(const std::u16string& path,
        const std::u16string& ExtFileName) override;
    std::u16string getInfoFromIniFile(const std::u16string& lpApplicationName, const std::u16string& lpKeyName,
        const std::u16string& lpDefault, const std::optional<Variant>& Subkey) override;
    void WriteInfoToIniFile(const std::u16string& lpApplicationName, const std::u16string& lpKeyName,
        const std::u16string& lpString, const std::optional<Variant>& Subkey) override;
    void FileToBlob(IField* fld, const std::u16string& strFileName, std::int32_t ChunkSize) override;
    void BlobToFile(IField* fld, const std::u16string& strFileName, std::int32_t ChunkSize) override;
    void LoadPictureFromField(IField* field, IPictureHolder* obj) override;
    std::u16string getTempFileNameWithoutPath(const std::u16string& strPointExtraFilename) override;
    VARIANT_BOOL FileExists(const std::u16string& FileName) override;
    std::u16string ClearFile(const std::u16string& strTempDir, const std::u16string& strExtraFileName) override;
    VARIANT_BOOL isValidateDirectory(const std::u16string& strDirectory) override;
    Date getFileDate(const std::u16string& strFileName) override;
    Variant ValueIfNull(const Variant& inputValue, const Variant& changeValue) override;
    std::u16string changeSql(const std::u16string& strSql) override;
    std::u16string getTxtFileContent(const std::u16string& strFileName) override;
    void Associate(const std::u16string& EXT, const std::u16string& FileType, const std::u16string& FileName,
        const std::u16string& FileDesc) override;
    std::u16string GetInfoFromIniFileDirectly(const std::u16string& lpApplicationName, const std::u16string& lpKeyName,
        const std::u16string& lpDefaultString, const std::u16string& strFilePathName) override;
    void WriteInfoToIniFileDirectly(const std::u16string& lpApplicationName, const std::u16string& lpKeyName,
        const std::u16string& lpString, const std::u16string& strFilePathName) override;

private:
    // Bare names of the entries matching pattern; one empty name when there is none.
    std::vector<std::u16string> ListFilesByPattern(const std::u16string& pattern, Entries mask);
    // The INI file path stored under "ProfileName" of the subkey (ProcessKeyName when omitted);
    // blank when the registry has none.
    std::u16string profilePathFromRegistry(const std::optional<Variant>& Subkey);

    std::u16string processKeyName_;
};

} // namespace tarnix
