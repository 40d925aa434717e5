/*
 * Reads keys and default values under the current user's Software\Classes through the Windows
 * registry API, so tests can check what was written there. makeProbe returns a WinProbe that owns
 * its WinRegistry.
 */
#include <windows.h>

#include "registry_probe.h"
#include "win_registry.h"

namespace ombrix {

namespace {

// Both lookups put this before the caller's path, so callers pass paths such as Folder\shell.
const std::string kClasses = "Software\\Classes\\";

class WinProbe final : public RegistryProbe {
public:
    ClassRegistry& registry() override { return registry_; }

    // The registry writes the current user's classes; these key paths are ASCII.
    bool exists(const std::string& keyPath) override {
        HKEY key = nullptr;
        // Any failure to open reads as false, not only a missing key.
        if (RegOpenKeyExA(HKEY_CURRENT_USER, (kClasses + keyPath).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    // Read wide and turned into UTF-8 by the system, not by the component's own conversion.
    std::optional<std::string> value(const std::string& keyPath) override {
        const std::wstring path(kClasses.begin(), kClasses.end());
        wchar_t data[1024];
        // The size is in bytes, 2048 here; a longer value makes RegGetValueW fail, and that reads
        // as no value.
        DWORD size = sizeof data;
        DWORD type = 0;
        if (RegGetValueW(HKEY_CURRENT_USER, (path + std::wstring(keyPath.begin(), keyPath.end())).c_str(), nullptr,
                         RRF_RT_ANY, &type, data, &size) != ERROR_SUCCESS)
            return std::nullopt;
        if (type != REG_SZ || size < sizeof(wchar_t)) return std::nullopt;
        // The byte size counts the terminating null: a stored "ab" is 6 bytes, or 3 units, so 2
        // units are converted.
        const int units = static_cast<int>(size / sizeof(wchar_t)) - 1;
        // The first call, with no buffer, only measures; the second writes into a string of
        // exactly that length.
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, data, units, nullptr, 0, nullptr, nullptr);
        std::string text(static_cast<std::size_t>(bytes), '\0');
        WideCharToMultiByte(CP_UTF8, 0, data, units, text.data(), bytes, nullptr, nullptr);
        return text;
    }

private:
    WinRegistry registry_;
};

}  // namespace

std::unique_ptr<RegistryProbe> makeProbe() { return std::make_unique<WinProbe>(); }

}  // namespace ombrix
