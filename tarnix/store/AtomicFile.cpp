/*
 * Provides whole-file reads, atomic file replacement and recursive folder creation on top of POSIX
 * calls. readWholeFile reads 64 KiB chunks until end of file and retries reads interrupted by
 * signals. writeFileAtomically writes into a uniquely named temporary beside the real target,
 * copies the target's permission bits, flushes and renames it over the target, and removes the
 * temporary on any failure. makeFolders creates missing parents first, recursing toward the root.
 */
#include "AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnix {

namespace {

// Loops because write may take fewer bytes than asked; EINTR is retried, while zero or any other
// error returns false instead of spinning.
bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The file a write must replace: the target of a symbolic link rather than the link itself.
std::string resolvedTarget(const std::string& path)
{
    char resolved[PATH_MAX];
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && ::realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

} // namespace

std::optional<std::string> readWholeFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes)
{
    static std::atomic<unsigned> counter {0};
    // Writing beside a link's target rather than the link keeps the rename inside the target's
    // folder and leaves the link pointing at the new file.
    const std::string target = resolvedTarget(path);
    // The process id plus a per-process counter keep writers in other processes and threads from
    // choosing the same name; O_EXCL refuses any leftover file that has it.
    const std::string temporary =
        target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    struct stat existing;
    bool ok = true;
    if (::stat(target.c_str(), &existing) == 0)
        ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
    ok = ok && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close runs even after a failed write so the descriptor is released, and a failing close also
    // fails the write.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

bool makeFolders(const std::string& folder, unsigned mode)
{
    struct stat info;
    // An existing path is success only when it is a directory; an empty path is false.
    if (folder.empty() || ::stat(folder.c_str(), &info) == 0)
        return !folder.empty() && S_ISDIR(info.st_mode);
    const std::size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeFolders(folder.substr(0, slash), mode))
        return false;
    // EEXIST also counts as success, since another process may create the folder between the stat
    // and the mkdir.
    return ::mkdir(folder.c_str(), mode) == 0 || errno == EEXIST;
}

} // namespace tarnix
