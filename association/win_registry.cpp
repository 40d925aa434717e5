#include "win_registry.h"

#include <windows.h>

#include <vector>

namespace ombrix {

namespace {

constexpr REGSAM kWriteAccess = 0x3F;

bool deleteTree(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
        std::vector<std::string> children;
        char name[256];
        for (DWORD index = 0;; ++index) {
            DWORD length = sizeof name;
            if (RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            children.emplace_back(name, length);
        }
        RegCloseKey(key);
        for (const std::string& child : children) deleteTree(root, path + "\\" + child);
    }
    return RegDeleteKeyA(root, path.c_str()) == ERROR_SUCCESS;
}

}  // namespace

void WinRegistry::writeDefaultValue(const std::string& keyPath, const std::string& text) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    RegCreateKeyExA(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, kWriteAccess, nullptr,
                    &key, &disposition);
    RegSetValueExA(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
}

bool WinRegistry::deleteKeyTree(const std::string& keyPath) {
    // An empty path would name the root itself, which is never ours to delete.
    if (keyPath.empty()) return false;
    return deleteTree(HKEY_CLASSES_ROOT, keyPath);
}

}  // namespace ombrix
