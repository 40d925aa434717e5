#pragma once
// The class registry on Linux desktops: the keys kept per user in
// $XDG_DATA_HOME/Ombrix/classes.reg, and after every change the folder verbs published
// where file managers look for them (files listed in Ombrix/published.list, so that
// removing a verb removes every file published for it).

#include <filesystem>
#include <string>
#include <vector>

#include "memory_registry.h"

namespace ombrix {

class DesktopStore final : public ClassRegistry {
public:
    // `dataHome` is the user's data folder; the default reads $XDG_DATA_HOME or ~/.local/share.
    DesktopStore();
    explicit DesktopStore(std::filesystem::path dataHome);

    void writeDefaultValue(const std::string& keyPath, const std::string& text) override;
    bool deleteKeyTree(const std::string& keyPath) override;

    // What the last change could not publish (a command that cannot be expressed safely,
    // a file that could not be written); empty when all went well.
    const std::vector<std::string>& problems() const { return problems_; }
    MemoryRegistry load() const;
    const std::filesystem::path& dataHome() const { return dataHome_; }

    static std::filesystem::path defaultDataHome();

private:
    bool save(const MemoryRegistry& registry);
    void publish(const MemoryRegistry& registry);
    std::filesystem::path storeFile() const;
    std::filesystem::path manifestFile() const;

    std::filesystem::path dataHome_;
    std::vector<std::string> problems_;
};

}  // namespace ombrix
