#include "TempFolder.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnix {

namespace {

std::string systemTempFolder()
{
    const char* folder = std::getenv("TMPDIR");
    std::string path = folder && *folder == '/' ? folder : "/tmp";
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// True when path is a real folder (not a link) that only the caller can use.
bool isPrivateFolder(const std::string& path)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    return (info.st_mode & 0777) == 0700 || ::chmod(path.c_str(), 0700) == 0;
}

// A fresh private folder for this process, made once per system temporary folder.
std::string processFolder(const std::string& base)
{
    static std::mutex guard;
    static std::map<std::string, std::string> made;
    std::lock_guard<std::mutex> lock(guard);
    std::string& folder = made[base];
    if (folder.empty() || !isPrivateFolder(folder)) {
        std::string pattern = base + "/tarnix-" + std::to_string(::geteuid()) + "-XXXXXX";
        folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    return folder;
}

// The private folder inside base; "" when none can be made there.
std::string privateFolderIn(const std::string& base)
{
    std::string folder = base + "/tarnix-" + std::to_string(::geteuid());
    ::mkdir(folder.c_str(), 0700);
    if (!isPrivateFolder(folder))
        folder = processFolder(base);
    return folder;
}

} // namespace

std::string privateTempFolder()
{
    std::string folder = privateFolderIn(systemTempFolder());
    if (folder.empty()) // $TMPDIR names a folder that is missing or cannot be used
        folder = privateFolderIn("/tmp");
    return folder.empty() ? folder : folder + "/";
}

} // namespace tarnix
