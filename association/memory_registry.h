#pragma once
// A class registry held in memory: the model behind the Linux store and the tests' fake.
// Key names compare without regard to ASCII letter case and keep the spelling they were
// created with.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "class_registry.h"

namespace ombrix {

struct RegistryKey {
    std::string path;                    // as first written
    std::optional<std::string> value;    // the unnamed default value, when set
};

class MemoryRegistry : public ClassRegistry {
public:
    void writeDefaultValue(const std::string& keyPath, const std::string& text) override;
    bool deleteKeyTree(const std::string& keyPath) override;
    // Every key here was made by this registry's writes (or read back from them).
    bool removeKeyIfUnused(const std::string& keyPath) override;

    bool exists(const std::string& keyPath) const;
    // The default value of the key, or nullopt when the key or its value is absent.
    std::optional<std::string> defaultValue(const std::string& keyPath) const;
    // The names of the direct subkeys of `keyPath`, in their stored spelling.
    std::vector<std::string> subkeys(const std::string& keyPath) const;
    const std::map<std::string, RegistryKey>& keys() const { return keys_; }

    // One line per key: the escaped path, a tab, "=" and the escaped value (or "-" for none).
    std::string serialize() const;
    // Reads what serialize() wrote; lines that do not parse are skipped.
    static MemoryRegistry parse(const std::string& text);

private:
    std::map<std::string, RegistryKey> keys_;  // by lower-cased path
};

// True for a path of non-empty names separated by single backslashes, none "." or "..",
// without control characters: the only paths the registries accept.
bool isValidKeyPath(const std::string& keyPath);

}  // namespace ombrix
