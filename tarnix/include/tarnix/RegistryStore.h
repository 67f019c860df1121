// The registry as a small per-user file-backed store: keys named by a root ("HKEY_LOCAL_MACHINE",
// or a short form such as "HKLM") and subkeys separated by "\", compared without regard to ASCII
// letter case, each holding string values ("" names the key's default value). The store file is
// UTF-8 text; every change loads it, applies the change and replaces the file atomically under a
// lock, so concurrent writers never lose each other's keys and readers never see half a file.
// Reads and writes cost one pass over the file.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnix {

// The store's content in memory.
class RegistryTree {
public:
    // The canonical spelling of a key path (full root name, no empty parts); "" for an unknown root.
    static std::string canonicalKey(std::string_view key);
    // The root name of a predefined root handle (0x80000000 + n), "" for any other value.
    static std::string_view rootName(std::uint32_t rootHandle);

    static RegistryTree parse(std::string_view text);
    std::string serialize() const;

    std::optional<std::string> value(std::string_view key, std::string_view name) const;
    // A key exists when it was created, holds values or has subkeys.
    bool keyExists(std::string_view key) const;
    bool hasSubkeys(std::string_view key) const;

    bool createKey(std::string_view key);
    // Creates the key when it is missing.
    bool setValue(std::string_view key, std::string_view name, std::string_view value);
    // Each returns false when there was nothing to delete; deleteKey also refuses a key with subkeys.
    bool deleteValue(std::string_view key, std::string_view name);
    bool deleteKey(std::string_view key);
    bool deleteTree(std::string_view key);

private:
    struct Key {
        std::string path;
        std::vector<std::pair<std::string, std::string>> values;
    };
    static std::string folded(std::string_view canonical);
    const Key* find(std::string_view key) const;

    std::map<std::string, Key> keys_; // by folded canonical path, so a parent sorts before its subkeys
};

class RegistryStore {
public:
    // $TARNIX_REGISTRY when set, else $XDG_CONFIG_HOME/tarnix/registry.reg, else
    // ~/.config/tarnix/registry.reg.
    static std::string defaultPath();

    explicit RegistryStore(std::string path = defaultPath());
    const std::string& path() const { return path_; }

    // The current content; empty when the store file does not exist yet.
    RegistryTree load() const;
    // Applies change to the current content and saves it; false when the store cannot be written.
    bool update(const std::function<void(RegistryTree&)>& change);

    std::optional<std::string> queryValue(std::string_view key, std::string_view name) const
    {
        return load().value(key, name);
    }
    bool setValue(std::string_view key, std::string_view name, std::string_view value)
    {
        bool done = false;
        return update([&](RegistryTree& tree) { done = tree.setValue(key, name, value); }) && done;
    }

private:
    std::string path_;
};

} // namespace tarnix
