#pragma once
// The class registry on Windows: HKEY_CLASSES_ROOT through the ANSI advapi32 calls.

#include "class_registry.h"

namespace ombrix {

class WinRegistry final : public ClassRegistry {
public:
    // RegCreateKeyExA (access 0x3F), RegSetValueExA (REG_SZ default value), RegCloseKey;
    // return codes are not looked at.
    void writeDefaultValue(const std::string& keyPath, const std::string& text) override;
    // Subkeys first, leaf to root, since RegDeleteKeyA refuses a key that has subkeys.
    bool deleteKeyTree(const std::string& keyPath) override;
};

}  // namespace ombrix
