/*
 * Keeps a registry-like tree of keys and string values in a text file. Key paths are made
 * canonical, with the first part turned into a full root name and empty parts dropped, then folded
 * to lowercase ASCII to index keys_, so lookups ignore case while each Key keeps the spelling it
 * was first stored with. parse reads [key] headers and value lines, and serialize writes them
 * back. RegistryStore::update takes a lock file, loads, applies a change and writes atomically, so
 * concurrent updaters do not lose each other's changes.
 */
#include "tarnix/RegistryStore.h"

#include "AtomicFile.h"

#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace tarnix {

namespace {

// Either spelling is accepted as a key's first part; the full one is what gets stored.
struct RootName {
    std::string_view full;
    std::string_view brief;
};
// Order matters: rootName maps handle 0x80000000 plus an index into this array, e.g. 0x80000001
// gives HKEY_CURRENT_USER.
constexpr std::array<RootName, 7> kRoots {{
    {"HKEY_CLASSES_ROOT", "HKCR"},
    {"HKEY_CURRENT_USER", "HKCU"},
    {"HKEY_LOCAL_MACHINE", "HKLM"},
    {"HKEY_USERS", "HKU"},
    {"HKEY_PERFORMANCE_DATA", "HKPD"},
    {"HKEY_CURRENT_CONFIG", "HKCC"},
    {"HKEY_DYN_DATA", "HKDD"},
}};

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Case is ignored only for ASCII letters; every other byte must match exactly.
bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

// A value or name between double quotes, with \\ \" \n \r escaped.
std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

// Reads a quoted text at pos (just past its opening quote); advances pos past the closing quote.
std::optional<std::string> unquoted(std::string_view line, std::size_t& pos)
{
    std::string out;
    while (pos < line.size()) {
        const char c = line[pos++];
        if (c == '"')
            return out;
        if (c != '\\' || pos == line.size()) {
            out += c;
            continue;
        }
        const char escaped = line[pos++];
        out += escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped;
    }
    // The line ended before a closing quote, so the text is rejected.
    return std::nullopt;
}

// One value line: @="text" or "name"="text".
bool parseValueLine(std::string_view line, std::string& name, std::string& value)
{
    std::size_t pos = 0;
    // An empty name stands for the default value, written as @.
    if (line.starts_with("@=")) {
        name.clear();
        pos = 2;
    } else if (line.starts_with('"')) {
        pos = 1;
        std::optional<std::string> parsed = unquoted(line, pos);
        // The closing quote of the name must be followed directly by '=', with no spaces.
        if (!parsed || pos >= line.size() || line[pos] != '=')
            return false;
        name = std::move(*parsed);
        ++pos;
    } else {
        return false;
    }
    // Anything after the value's closing quote is ignored.
    if (pos >= line.size() || line[pos] != '"')
        return false;
    ++pos;
    std::optional<std::string> parsed = unquoted(line, pos);
    if (!parsed)
        return false;
    value = std::move(*parsed);
    return true;
}

std::string homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    // /tmp is used when neither HOME nor the password entry gives a folder.
    return "/tmp";
}

// Holds an exclusive lock on the store's lock file while it lives.
class StoreLock {
public:
    // The lock sits on a separate .lock file because the store itself is replaced by rename, and a
    // lock on the old inode would no longer guard the new file.
    explicit StoreLock(const std::string& storePath)
        : fd_(::open((storePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // F_SETLKW waits until the lock is free; a zero l_len covers the whole file. Closing the
        // descriptor in the destructor releases it.
        locked_ = fd_ >= 0 && ::fcntl(fd_, F_SETLKW, &lock) == 0;
    }
    ~StoreLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    bool locked() const { return locked_; }

private:
    int fd_;
    bool locked_ = false;
};

} // namespace

std::string RegistryTree::canonicalKey(std::string_view key)
{
    std::string out;
    bool first = true;
    while (!key.empty()) {
        const std::size_t slash = key.find('\\');
        const std::string_view part = key.substr(0, slash);
        key = slash == std::string_view::npos ? std::string_view() : key.substr(slash + 1);
        if (part.empty())
            continue;
        if (first) {
            for (const RootName& root : kRoots)
                if (sameName(part, root.full) || sameName(part, root.brief))
                    out = root.full;
            if (out.empty())
                return {};
            first = false;
            continue;
        }
        out += '\\';
        out += part;
    }
    return out;
}

std::string_view RegistryTree::rootName(std::uint32_t rootHandle)
{
    // Unsigned subtraction wraps handles below 0x80000000 to huge indexes, so they also fall
    // outside the array and give an empty view.
    const std::uint32_t index = rootHandle - 0x80000000u;
    return index < kRoots.size() ? kRoots[index].full : std::string_view();
}

std::string RegistryTree::folded(std::string_view canonical)
{
    std::string out(canonical);
    for (char& c : out)
        c = lowerAscii(c);
    return out;
}

const RegistryTree::Key* RegistryTree::find(std::string_view key) const
{
    const auto found = keys_.find(folded(canonicalKey(key)));
    return found == keys_.end() ? nullptr : &found->second;
}

// A header with an unknown root sets current to null, so its value lines are skipped until the
// next valid header. Lines of neither form, such as the ; comment, are ignored. A repeated header
// merges into the same key.
RegistryTree RegistryTree::parse(std::string_view text)
{
    RegistryTree tree;
    Key* current = nullptr;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        std::string name;
        std::string value;
        if (line.starts_with('[') && line.ends_with(']')) {
            const std::string canonical = canonicalKey(line.substr(1, line.size() - 2));
            current = nullptr;
            if (!canonical.empty()) {
                // operator[] either creates the key or returns the one from an earlier header with
                // the same folded path; the stored spelling becomes this header's.
                current = &tree.keys_[folded(canonical)];
                current->path = canonical;
            }
        } else if (current && parseValueLine(line, name, value)) {
            current->values.emplace_back(std::move(name), std::move(value));
        }
    }
    return tree;
}

std::string RegistryTree::serialize() const
{
    std::string out = "; Tarnix registry store: [key] lines, then its values as \"name\"=\"text\" (@ names the "
                      "default value).\n";
    // keys_ is walked in folded-key order, so the output does not depend on the order keys were
    // added.
    for (const auto& [sortKey, key] : keys_) {
        out += "\n[" + key.path + "]\n";
        for (const auto& [name, value] : key.values)
            out += (name.empty() ? std::string("@") : quoted(name)) + "=" + quoted(value) + "\n";
    }
    return out;
}

std::optional<std::string> RegistryTree::value(std::string_view key, std::string_view name) const
{
    if (const Key* found = find(key))
        for (const auto& [valueName, text] : found->values)
            if (sameName(valueName, name))
                return text;
    return std::nullopt;
}

bool RegistryTree::keyExists(std::string_view key) const
{
    const std::string canonical = canonicalKey(key);
    // A key exists if it has its own entry or any entry lies below it, so parents that were never
    // created explicitly still count.
    return !canonical.empty() && (find(canonical) || hasSubkeys(canonical));
}

bool RegistryTree::hasSubkeys(std::string_view key) const
{
    const std::string canonical = canonicalKey(key);
    if (canonical.empty())
        return false;
    // The trailing backslash stops a sibling such as ...\ab from matching key ...\a. lower_bound
    // gives the first key at or after the prefix, and that key starts with the prefix whenever any
    // subkey exists.
    const std::string prefix = folded(canonical) + "\\";
    const auto next = keys_.lower_bound(prefix);
    return next != keys_.end() && next->first.starts_with(prefix);
}

bool RegistryTree::createKey(std::string_view key)
{
    const std::string canonical = canonicalKey(key);
    if (canonical.empty())
        return false;
    Key& entry = keys_[folded(canonical)];
    // An existing key keeps the spelling from its first creation.
    if (entry.path.empty())
        entry.path = canonical;
    return true;
}

bool RegistryTree::setValue(std::string_view key, std::string_view name, std::string_view value)
{
    if (!createKey(key))
        return false;
    // createKey has just made sure this entry exists.
    Key& entry = keys_[folded(canonicalKey(key))];
    for (auto& [valueName, text] : entry.values)
        if (sameName(valueName, name)) {
            text = value;
            return true;
        }
    entry.values.emplace_back(std::string(name), std::string(value));
    return true;
}

bool RegistryTree::deleteValue(std::string_view key, std::string_view name)
{
    const auto found = keys_.find(folded(canonicalKey(key)));
    if (found == keys_.end())
        return false;
    auto& values = found->second.values;
    for (auto it = values.begin(); it != values.end(); ++it)
        if (sameName(it->first, name)) {
            values.erase(it);
            return true;
        }
    return false;
}

bool RegistryTree::deleteKey(std::string_view key)
{
    // A key with subkeys is left alone; deleteTree removes a key together with everything below
    // it.
    if (hasSubkeys(key))
        return false;
    return keys_.erase(folded(canonicalKey(key))) > 0;
}

bool RegistryTree::deleteTree(std::string_view key)
{
    const std::string canonical = canonicalKey(key);
    if (canonical.empty())
        return false;
    const std::string own = folded(canonical);
    const std::string prefix = own + "\\";
    // The key's own entry and each subkey both count, so the result is true even when only subkeys
    // existed.
    std::size_t removed = keys_.erase(own);
    for (auto it = keys_.lower_bound(prefix); it != keys_.end() && it->first.starts_with(prefix);) {
        it = keys_.erase(it);
        ++removed;
    }
    return removed > 0;
}

std::string RegistryStore::defaultPath()
{
    if (const char* explicitPath = std::getenv("TARNIX_REGISTRY"); explicitPath && *explicitPath)
        return explicitPath;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME is used only when it is absolute; otherwise ~/.config.
    const std::string folder = config && *config == '/' ? std::string(config) : homeFolder() + "/.config";
    return folder + "/tarnix/registry.reg";
}

RegistryStore::RegistryStore(std::string path) : path_(std::move(path)) { }

RegistryTree RegistryStore::load() const
{
    const std::optional<std::string> text = readWholeFile(path_);
    return text ? RegistryTree::parse(*text) : RegistryTree();
}

bool RegistryStore::update(const std::function<void(RegistryTree&)>& change)
{
    const std::size_t slash = path_.find_last_of('/');
    // Parent folders are created with mode 0700 before the lock, because the lock file lives
    // beside the store.
    if (slash != std::string::npos && slash > 0 && !makeFolders(path_.substr(0, slash), 0700))
        return false;
    StoreLock lock(path_);
    if (!lock.locked())
        return false;
    // Loading only after the lock is held lets the change see every earlier update; a missing or
    // unreadable file loads as an empty tree.
    RegistryTree tree = load();
    change(tree);
    return writeFileAtomically(path_, tree.serialize());
}

} // namespace tarnix
