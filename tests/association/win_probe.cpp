#include <windows.h>

#include "registry_probe.h"
#include "win_registry.h"

namespace ombrix {

namespace {

class WinProbe final : public RegistryProbe {
public:
    ClassRegistry& registry() override { return registry_; }

    bool exists(const std::string& keyPath) override {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
        RegCloseKey(key);
        return true;
    }

    std::optional<std::string> value(const std::string& keyPath) override {
        char data[1024];
        DWORD size = sizeof data;
        DWORD type = 0;
        if (RegGetValueA(HKEY_CLASSES_ROOT, keyPath.c_str(), nullptr, RRF_RT_ANY, &type, data, &size) != ERROR_SUCCESS)
            return std::nullopt;
        if (type != REG_SZ || size == 0) return std::nullopt;
        return std::string(data, size - 1);
    }

private:
    WinRegistry registry_;
};

}  // namespace

std::unique_ptr<RegistryProbe> makeProbe() { return std::make_unique<WinProbe>(); }

}  // namespace ombrix
