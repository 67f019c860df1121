/*
 * Lists the entries of one folder whose names match a wildcard pattern, splitting the pattern at
 * its last slash into a folder and a name part. A name part without "*" or "?" costs a single
 * stat, with no folder read. Otherwise each directory entry is matched in UTF-16 by
 * matchesWildcards, then filtered by accepts, and the survivors are sorted. firstMatch reuses
 * listFiles and puts the folder back in front of the first name.
 */
#include "FileListing.h"

#include "tarnix/Utf.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace tarnix {

namespace {

// Rejects empty names, the two dot entries, and any path stat cannot reach, such as a dangling
// link. NormalFiles passes only regular files (stat follows links) without a leading dot.
bool accepts(const std::string& path, std::string_view name, Entries entries)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return false;
    return entries == Entries::Anything || (S_ISREG(info.st_mode) && !name.starts_with('.'));
}

// Greedy match with one backtrack point per "*": linear for typical patterns.
bool matchesPlain(std::u16string_view name, std::u16string_view pattern)
{
    // starP is the last "*" seen and starN the name position it was tried from; on a mismatch the
    // star absorbs one more character. Example: "ab.c" against "*.c" tries the star as "", "a" and
    // "ab" before "." and "c" match.
    std::size_t n = 0, p = 0, starP = std::u16string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (starP != std::u16string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest, so "abc*" matches "abc".
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool matchesWildcards(std::u16string_view name, std::u16string_view pattern)
{
    if (matchesPlain(name, pattern))
        return true;
    // "readme" fails "*.*" literally, has no dot, and so is tried against "*".
    return pattern.ends_with(u".*") && name.find(u'.') == std::u16string_view::npos
        && matchesPlain(name, pattern.substr(0, pattern.size() - 2));
}

std::vector<std::string> listFiles(const std::string& pattern, Entries entries)
{
    const std::size_t slash = pattern.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
    const std::string namePattern = pattern.substr(folder.size());
    std::vector<std::string> names;
    // No wildcard: the pattern itself is the path tested, and the name is returned as typed.
    if (namePattern.find_first_of("*?") == std::string::npos) {
        if (accepts(pattern, namePattern, entries))
            names.push_back(namePattern);
        return names;
    }
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return names;
    const std::u16string wanted = utf8ToUtf16(namePattern);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // Matching first means stat runs only for candidates.
        if (matchesWildcards(utf8ToUtf16(name), wanted) && accepts(folder + name, name, entries))
            names.push_back(name);
    }
    ::closedir(dir);
    // readdir order is unspecified; sorting gives the promised name order, by UTF-8 bytes.
    std::sort(names.begin(), names.end());
    return names;
}

std::string firstMatch(const std::string& pattern, Entries entries)
{
    const std::vector<std::string> names = listFiles(pattern, entries);
    if (names.empty())
        return {};
    const std::size_t slash = pattern.find_last_of('/');
    return (slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1)) + names.front();
}

} // namespace tarnix
