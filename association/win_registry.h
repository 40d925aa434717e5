#pragma once
// The class registry on Windows: the current user's classes (HKEY_CURRENT_USER\Software\Classes,
// which the shell merges over the machine's), through the wide advapi32 calls, every call's
// outcome checked.

#include <string>
#include <vector>

#include "class_registry.h"

namespace ombrix {

class WinRegistry final : public ClassRegistry {
public:
    // Creates the key (and those above it) and sets its default value (REG_SZ, UTF-16); a
    // refused creation or write is added to problems() with the system's reason. Each key it
    // makes carries a class string of ours, so that removeKeyIfUnused knows it.
    void writeDefaultValue(const std::string& keyPath, const std::string& text) override;
    // Removes the key with its subkeys and values; false when that failed (missing key,
    // refused access), failureDescription() says why.
    bool deleteKeyTree(const std::string& keyPath) override;
    // Removes the key when it carries our class string, no value and no subkey.
    bool removeKeyIfUnused(const std::string& keyPath) override;
    // Why the last deleteKeyTree or removeKeyIfUnused failed; empty when the key did not exist.
    std::string failureDescription() const override { return failure_; }
    // Every write that failed since this object was made, naming the key and the reason.
    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::vector<std::string> problems_;
    std::string failure_;
};

}  // namespace ombrix
