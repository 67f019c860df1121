/*
 * Implements clsFileAndRegProcess over INI-file, registry-store, file-listing and temp-folder
 * helpers, converting UTF-16 text at the interface to UTF-8 for files and the registry. The
 * profile members chain: getInfoFromIniFile and WriteInfoToIniFile ask profilePathFromRegistry for
 * the INI path, which reads the "ProfileName" value through OpenZhuCeBiao, whose "DefaultSubKey"
 * subkey resolves to ProcessKeyName. That key name is the class's only state, so it must be set
 * before the profile members can find a file. Most members run their work inside quietly, so a
 * failing step ends that step and the member returns whatever it holds by then.
 */
#include "clsFileAndRegProcess.h"

#include "IniFile.h"
#include "Suppress.h"
#include "TempFolder.h"
#include "TextFile.h"
#include "TrimBlanks.h"
#include "tarnix/RegistryStore.h"
#include "tarnix/Utf.h"

#include <cstdio>
#include <ctime>
#include <fcntl.h> // statx
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnix {

namespace {

constexpr std::size_t kProfileValueLimit = 254; // what a 255-character value buffer returns
// Passed as the fallback so getInfoFromIniFile can tell an absent key from a present one: getting
// this text back means the key was missing.
constexpr const char16_t* kMissingKeySentinel = u"Kestrabin-100";
// OpenZhuCeBiao presets Info to this before a read, so a read that finds nothing returns these 255
// spaces.
const std::u16string kRegistryReadFailure(255, u' '); // the untouched 255-character value buffer

std::string native(std::u16string_view path) { return utf16ToUtf8(path); }

// At most 254 characters, never ending inside a surrogate pair.
std::u16string cutToProfileLimit(std::u16string value)
{
    // Example: a 300-unit value whose unit 253 is a high surrogate is cut to 253 units, dropping
    // the whole pair instead of half of it.
    if (value.size() > kProfileValueLimit) {
        std::size_t size = kProfileValueLimit;
        if (value[size - 1] >= 0xD800 && value[size - 1] <= 0xDBFF)
            --size;
        value.resize(size);
    }
    return value;
}

std::u16string readProfile(const std::u16string& section, const std::u16string& key, const std::u16string& fallback,
    const std::u16string& file)
{
    // A missing key yields fallback, which is cut to the limit as well.
    return cutToProfileLimit(ini::readValue(native(file), section, key).value_or(fallback));
}

std::string registryKey(std::string_view root, const std::u16string& subkey)
{
    // Example: root "HKEY_LOCAL_MACHINE" and subkey "A\B" give "HKEY_LOCAL_MACHINE\A\B".
    return std::string(root) + "\\" + native(subkey);
}

// The time of day as "HHMMSS", then "12" (the month of a pure time value) and the seconds again.
std::u16string timeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    char text[16];
    // At 09:05:07 this gives "09050712" then "7"; the widest result is ten characters plus the
    // terminator, inside the 16-byte buffer.
    std::snprintf(text, sizeof text, "%02d%02d%02d12%d", local.tm_hour, local.tm_min, local.tm_sec, local.tm_sec);
    return utf8ToUtf16(text);
}

// A whole number from 1 to 100000 from a generator seeded once from the clock.
long randomNumber()
{
    // Seeded on the first call only, from the clock, the process id and random_device mixed by
    // XOR; later calls continue the same sequence.
    static std::mt19937 generator(static_cast<unsigned>(std::time(nullptr)) ^ static_cast<unsigned>(::getpid())
        ^ static_cast<unsigned>(std::random_device {}()));
    // A draw in [0, 1) times 100000, truncated, plus one: 0.0 gives 1 and 0.999999 gives 100000.
    return static_cast<long>(std::uniform_real_distribution<double>(0.0, 1.0)(generator) * 100000) + 1;
}

// Seconds since 1970 of the file's creation (birth) time, else of its last modification.
bool creationTime(const std::string& path, long long& seconds)
{
    struct statx info {};
    // Both times are requested; the returned mask tells whether the file system supplied a birth
    // time.
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0)
        return false;
    seconds = (info.stx_mask & STATX_BTIME) ? info.stx_btime.tv_sec : info.stx_mtime.tv_sec;
    return true;
}

// Rounds toward minus infinity: -1 / 86400 is 0 in C++, but floorDiv gives -1; 86401 / 86400 gives
// 1.
long long floorDiv(long long a, long long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// The registry writes of a file association, addressed the shell's way: a path ending in "\" sets
// that key's default value, otherwise its last part names a value of the key before it.
void shellRegWrite(RegistryTree& tree, const std::string& path, const std::string& value)
{
    // Example: "HKCR\.abc\" splits into key "HKCR\.abc" and an empty value name, the default
    // value; "X\Application" splits into key "X" and value "Application".
    const std::size_t slash = path.find_last_of('\\');
    tree.setValue(path.substr(0, slash), path.substr(slash + 1), value);
}

void shellRegDelete(RegistryTree& tree, const std::string& path)
{
    const std::size_t slash = path.find_last_of('\\');
    // A trailing backslash removes the whole key before it, otherwise only the named value.
    if (slash + 1 == path.size())
        tree.deleteKey(path.substr(0, slash));
    else
        tree.deleteValue(path.substr(0, slash), path.substr(slash + 1));
}

} // namespace

Variant clsFileAndRegProcess::ProcessKeyName()
{
    // An unset or empty name raises the class's own error rather than returning empty text.
    if (processKeyName_.empty())
        throw Error(kErrMustInputKeyname, u"Tarnix.clsFileAndRegProcess", u"Must input keyname");
    return Variant(processKeyName_);
}

// Any variant is stored as its text; storing an empty text makes the getter throw.
void clsFileAndRegProcess::ProcessKeyName(const Variant& value) { processKeyName_ = value.toText(); }

VARIANT_BOOL clsFileAndRegProcess::OpenZhuCeBiao(VARIANT_BOOL bolIsWrite, std::u16string& Info,
    const std::u16string& Keyname, const Variant& Subkey, RegRootKey RootKey)
{
    quietly([&] {
        // Only reads are preset, so a read that fails at any later step leaves the 255 spaces; a
        // write uses Info as the value to store.
        if (!bolIsWrite)
            Info = kRegistryReadFailure;
        std::u16string subkey = Subkey.toText();
        if (subkey == u"DefaultSubKey")
            subkey = ProcessKeyName().toText(); // an empty name fails here: there is no usable key
        RegistryStore store;
        if (bolIsWrite) {
            // Writes always go under HKEY_LOCAL_MACHINE, whatever RootKey is.
            store.setValue(registryKey("HKEY_LOCAL_MACHINE", subkey), native(Keyname), native(Info));
            return;
        }
        const std::string_view root = RegistryTree::rootName(static_cast<std::uint32_t>(RootKey));
        // An unknown root number ends the read with Info still preset.
        if (root.empty())
            return;
        if (const auto value = store.queryValue(registryKey(root, subkey), native(Keyname))) {
            const std::u16string text = utf8ToUtf16(*value);
            // Only the text before the first NUL character is kept.
            Info = text.substr(0, text.find(u'\0'));
        }
    });
    // The result is true even when a step failed, so success cannot be read from it.
    return VARIANT_TRUE;
}

std::u16string clsFileAndRegProcess::getTempDir()
{
    std::u16string folder;
    // If privateTempFolder throws, the empty string is returned.
    quietly([&] { folder = utf8ToUtf16(privateTempFolder()); });
    return folder;
}

std::vector<std::u16string> clsFileAndRegProcess::getFilesByPointExtraFileNameInArray(const std::u16string& path,
    const std::u16string& ExtFileName)
{
    std::u16string folder = trimBlanks(path);
    if (!folder.ends_with(u'/'))
        folder += u'/';
    return ListFilesByPattern(folder + u"*." + ExtFileName, Entries::NormalFiles);
}

std::vector<std::u16string> clsFileAndRegProcess::ListFilesByPattern(const std::u16string& pattern, Entries mask)
{
    std::vector<std::u16string> names;
    quietly([&] {
        for (const std::string& name : listFiles(native(pattern), mask))
            names.push_back(utf8ToUtf16(name));
    });
    // Callers always get at least one element and must skip the empty name, as ClearFile does.
    if (names.empty())
        names.emplace_back(); // an empty folder reads as one empty name
    return names;
}

std::u16string clsFileAndRegProcess::profilePathFromRegistry(const std::optional<Variant>& Subkey)
{
    std::optional<Variant> subkey = Subkey;
    // When ProcessKeyName is empty it throws, quietly swallows that and subkey stays unset, so
    // "DefaultSubKey" is passed and OpenZhuCeBiao fails on the same empty name, returning the 255
    // spaces.
    if (!subkey)
        quietly([&] { subkey = ProcessKeyName(); });
    std::u16string path;
    // The path is read under HKEY_LOCAL_MACHINE only.
    OpenZhuCeBiao(VARIANT_FALSE, path, u"ProfileName", subkey.value_or(Variant(u"DefaultSubKey")), HKEY_LOCAL_MACHINE);
    return path;
}

std::u16string clsFileAndRegProcess::getInfoFromIniFile(const std::u16string& lpApplicationName,
    const std::u16string& lpKeyName, const std::u16string& lpDefault, const std::optional<Variant>& Subkey)
{
    std::u16string result;
    quietly([&] {
        const std::u16string file = profilePathFromRegistry(Subkey);
        if (trimBlanks(file).empty()) { // no file is known: nothing to read or write back
            result = lpDefault;
            return;
        }
        // Reading with the sentinel as fallback; getting it back means the key is absent, so the
        // default is written into the file and returned.
        result = readProfile(lpApplicationName, lpKeyName, kMissingKeySentinel, file);
        if (result == kMissingKeySentinel) {
            ini::writeValue(native(file), lpApplicationName, lpKeyName, lpDefault);
            result = lpDefault;
        }
        // A present but blank value also yields the default, without writing it back.
        if (trimBlanks(result).empty())
            result = lpDefault;
    });
    return result;
}

void clsFileAndRegProcess::WriteInfoToIniFile(const std::u16string& lpApplicationName, const std::u16string& lpKeyName,
    const std::u16string& lpString, const std::optional<Variant>& Subkey)
{
    quietly([&] {
        const std::u16string file = profilePathFromRegistry(Subkey);
        // With no known profile path the write is dropped.
        if (!trimBlanks(file).empty())
            ini::writeValue(native(file), lpApplicationName, lpKeyName, lpString);
    });
}

void clsFileAndRegProcess::FileToBlob(IField* fld, const std::u16string& strFileName, std::int32_t ChunkSize)
{
    quietly([&] {
        if (!fld || !(fld->Attributes() & IField::adFldLong))
            return; // 1001 "Field doesn't support the GetChunk method."
        if (listFiles(native(strFileName), Entries::NormalFiles).empty())
            return; // 53 "File not found"
        std::FILE* file = std::fopen(native(strFileName).c_str(), "rb");
        if (!file)
            return;
        // A zero or negative ChunkSize falls back to 8192 bytes.
        const std::size_t chunk = ChunkSize > 0 ? static_cast<std::size_t>(ChunkSize) : 8192;
        std::vector<std::uint8_t> bytes(chunk);
        // Each read, including a short last one, appends exactly the bytes got; a failing append
        // is suppressed on its own and reading goes on.
        for (std::size_t got; (got = std::fread(bytes.data(), 1, chunk, file)) > 0;)
            quietly([&] { fld->AppendChunk(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(got))); });
        std::fclose(file);
    });
}

void clsFileAndRegProcess::BlobToFile(IField* fld, const std::u16string& strFileName, std::int32_t ChunkSize)
{
    quietly([&] {
        if (!fld || !(fld->Attributes() & IField::adFldLong))
            return; // 1001 "Field doesn't support the GetChunk method."
        const std::string path = native(strFileName);
        // An existing target is removed before it is created anew.
        if (FileExists(strFileName))
            ::unlink(path.c_str());
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file)
            return;
        const std::int32_t chunk = ChunkSize > 0 ? ChunkSize : 8192;
        // Each request is at most the bytes still due: 20000 bytes in 8192-byte chunks are asked
        // for as 8192, 8192 and 3616; an empty chunk ends the loop early.
        for (std::int32_t remaining = fld->ActualSize(); remaining > 0;) {
            const std::vector<std::uint8_t> bytes = fld->GetChunk(std::min(chunk, remaining));
            if (bytes.empty())
                break;
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            remaining -= static_cast<std::int32_t>(bytes.size());
        }
        std::fclose(file);
    });
}

void clsFileAndRegProcess::LoadPictureFromField(IField* field, IPictureHolder* obj)
{
    quietly([&] {
        if (!field || field->Value().isNull())
            return;
        // The extension gets a leading dot, so the name ends in ".TM!!!".
        const std::u16string path = getTempDir() + getTempFileNameWithoutPath(u"TM!!!");
        BlobToFile(field, path, 8192);
        if (obj) {
            // Clearing and loading are suppressed separately, so a failed clear does not stop the
            // load.
            quietly([&] { obj->ClearPicture(); });
            quietly([&] { obj->LoadPictureFromFile(path); });
        }
        // The temporary file is removed whether or not the picture loaded.
        if (FileExists(path))
            ::unlink(native(path).c_str());
    });
}

std::u16string clsFileAndRegProcess::getTempFileNameWithoutPath(const std::u16string& strPointExtraFilename)
{
    std::u16string name;
    quietly([&] {
        const std::u16string extension = trimBlanks(strPointExtraFilename);
        // Time stamp, then a number from 1 to 100000, then the extension.
        name = timeStamp() + utf8ToUtf16(std::to_string(randomNumber()));
        // "txt" and ".txt" both end the name in ".txt".
        if (!extension.starts_with(u'.'))
            name += u'.';
        name += extension;
    });
    return name;
}

VARIANT_BOOL clsFileAndRegProcess::FileExists(const std::u16string& FileName)
{
    bool exists = false;
    // A blank name is false without listing; otherwise the name goes to listFiles as a pattern, so
    // it is true when any normal file matches it.
    quietly([&] { exists = !trimBlanks(FileName).empty() && !listFiles(native(FileName), Entries::NormalFiles).empty(); });
    return toVariantBool(exists);
}

std::u16string clsFileAndRegProcess::ClearFile(const std::u16string& strTempDir, const std::u16string& strExtraFileName)
{
    quietly([&] {
        // The empty placeholder name from ListFilesByPattern is skipped.
        for (const std::u16string& name : getFilesByPointExtraFileNameInArray(strTempDir, strExtraFileName))
            if (!name.empty())
                ::unlink(native(strTempDir + name).c_str());
    });
    // Always returns an empty string.
    return {};
}

VARIANT_BOOL clsFileAndRegProcess::isValidateDirectory(const std::u16string& strDirectory)
{
    bool valid = false;
    quietly([&] {
        struct stat info;
        // stat follows symbolic links, so a link to a folder counts as a folder.
        valid = !trimBlanks(strDirectory).empty() && ::stat(native(strDirectory).c_str(), &info) == 0
            && S_ISDIR(info.st_mode);
    });
    return toVariantBool(valid);
}

Date clsFileAndRegProcess::getFileDate(const std::u16string& strFileName)
{
    Date day = Date::fromCivil(1601, 1, 1); // the zero file time
    quietly([&] {
        long long seconds = 0;
        // Only the first match is dated; no match keeps the 1601 date.
        const std::string match = firstMatch(native(strFileName), Entries::Anything);
        if (!match.empty() && creationTime(match, seconds))
            day = Date {static_cast<double>(floorDiv(seconds, 86400) + 25569)};
    });
    return day;
}

Variant clsFileAndRegProcess::ValueIfNull(const Variant& inputValue, const Variant& changeValue)
{
    // Both Null and Empty are replaced, where NullToSomething replaces only Null.
    return inputValue.isNull() || inputValue.isEmpty() ? changeValue : inputValue;
}

std::u16string clsFileAndRegProcess::changeSql(const std::u16string& strSql)
{
    std::u16string quoted;
    quoted.reserve(strSql.size());
    // Each single quote is doubled: it's becomes it''s.
    for (char16_t c : strSql) {
        quoted += c;
        if (c == u'\'')
            quoted += c;
    }
    return quoted;
}

std::u16string clsFileAndRegProcess::getTxtFileContent(const std::u16string& strFileName)
{
    std::u16string content;
    quietly([&] {
        // A missing file returns empty text.
        if (!FileExists(strFileName))
            return;
        content = textFileLines(native(strFileName));
    });
    return content;
}

void clsFileAndRegProcess::Associate(const std::u16string& EXT, const std::u16string& FileType,
    const std::u16string& FileName, const std::u16string& FileDesc)
{
    quietly([&] {
        const std::string ext = native(EXT);
        const std::string type = native(FileType);
        const std::string program = native(FileName);
        // The per-user key of the extension, emptied and refilled below.
        const std::string fileExts = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\" + ext;
        // All writes of the association go through one update call on the store.
        RegistryStore().update([&](RegistryTree& tree) {
            shellRegWrite(tree, "HKCR\\" + ext + "\\", type);
            shellRegWrite(tree, "HKCR\\" + type + "\\", native(FileDesc));
            shellRegWrite(tree, "HKCR\\" + type + "\\DefaultIcon\\", program);
            // The shell passes the opened file in place of %L.
            shellRegWrite(tree, "HKCR\\" + type + "\\shell\\open\\command\\", program + " %L");
            // Application is deleted then rewritten, and the whole OpenWithList key is deleted
            // before its "a" value is written, so only this program remains in it.
            shellRegDelete(tree, fileExts + "\\Application");
            shellRegWrite(tree, fileExts + "\\Application", program);
            shellRegDelete(tree, fileExts + "\\OpenWithList\\");
            shellRegWrite(tree, fileExts + "\\OpenWithList\\a", program);
        });
    });
}

std::u16string clsFileAndRegProcess::GetInfoFromIniFileDirectly(const std::u16string& lpApplicationName,
    const std::u16string& lpKeyName, const std::u16string& lpDefaultString, const std::u16string& strFilePathName)
{
    std::u16string result;
    // Unlike getInfoFromIniFile, the path is used as given and a missing or blank value is neither
    // written back nor replaced.
    quietly([&] { result = readProfile(lpApplicationName, lpKeyName, lpDefaultString, strFilePathName); });
    return result;
}

void clsFileAndRegProcess::WriteInfoToIniFileDirectly(const std::u16string& lpApplicationName,
    const std::u16string& lpKeyName, const std::u16string& lpString, const std::u16string& strFilePathName)
{
    // The path is used as given, with no test for a blank name.
    quietly([&] { ini::writeValue(native(strFilePathName), lpApplicationName, lpKeyName, lpString); });
}

} // namespace tarnix
