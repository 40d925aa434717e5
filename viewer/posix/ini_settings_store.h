#pragma once
// The settings store on Linux: an INI file in the user's configuration folder.

#include <cstdint>
#include <string>

#include "settings.h"

namespace ombrix {

// $XDG_CONFIG_HOME/Ombrix/Ombrix.conf (default ~/.config/...), group [Settings].
// The file must be a regular file of at most kMaxSettingsBytes that parses as INI text;
// anything else is reported naming the file, and never rewritten. Reading follows a
// symlink (a linked dotfile is common); saving refuses one, since replacing the link would
// cut it and writing through it would change a file elsewhere. A save replaces the whole
// file at once and keeps every other group, key and comment byte for byte.
class IniSettingsStore final : public SettingsStore {
public:
    static constexpr std::int64_t kMaxSettingsBytes = std::int64_t{1024} * 1024;

    IniSettingsStore();
    explicit IniSettingsStore(std::string filePath);
    std::string read(std::string_view key, std::string_view defaultText) const override;
    void saveAll(const KeyTexts& texts) override;
    // Removes the file (a symlink itself, never its target), then the temporary files killed
    // saves left beside it, then its folder when nothing else is in it.
    void deleteApplication() override;

    // The file's path in the user's configuration folder.
    static std::string defaultFilePath();

private:
    std::string filePath_;
};

}  // namespace ombrix
