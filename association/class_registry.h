#pragma once
// The class registry the folder-command tools write to: keys named by paths of
// backslash-separated names (compared without regard to letter case), each with an
// unnamed default text value.

#include <string>

namespace ombrix {

class ClassRegistry {
public:
    virtual ~ClassRegistry() = default;
    // Creates the key and any missing keys above it, then sets its default value.
    // Reports nothing: a key that cannot be written is simply left as it was.
    virtual void writeDefaultValue(const std::string& keyPath, const std::string& text) = 0;
    // Removes the key with all its subkeys and values; false when that failed (missing key,
    // refused access, a path that names no key).
    virtual bool deleteKeyTree(const std::string& keyPath) = 0;
    // Removes the key when this registry's own writes made it and it now holds no value and
    // no subkey. True when it is gone or stays for a reason (absent, in use, made by someone
    // else); false when a removal that was due failed, failureDescription() saying why.
    virtual bool removeKeyIfUnused(const std::string& keyPath) = 0;
    // Why the last deleteKeyTree or removeKeyIfUnused failed when the key was there or could not be looked at
    // (a store that cannot be read or written); empty for a key that does not exist.
    virtual std::string failureDescription() const { return {}; }
};

}  // namespace ombrix
