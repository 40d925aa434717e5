#pragma once
// The settings store on Windows: text values under the user's registry key of the program.

#include <cstddef>
#include <string>

#include "settings.h"

namespace ombrix {

// HKEY_CURRENT_USER\Software\Ombrix\Settings, one REG_SZ value per key. A value of any
// other type, or longer than kMaxValueChars, is reported naming the key, never read as
// the default. The registry has no transaction that Wine or current Windows offers for
// plain keys, so saveAll writes the values one by one and, when one fails, puts back what
// was there before; only a process killed between two writes can leave a mix.
class RegistrySettingsStore final : public SettingsStore {
public:
    static constexpr std::size_t kMaxValueChars = 4096;
    // The key OmbrixDetach deletes, relative to HKEY_CURRENT_USER.
    static constexpr const char* kApplicationKey = "Software\\Ombrix";
    static constexpr const char* kSettingsKey = "Software\\Ombrix\\Settings";

    std::string read(std::string_view key, std::string_view defaultText) const override;
    void saveAll(const KeyTexts& texts) override;
    // Deletes HKEY_CURRENT_USER\Software\Ombrix with everything below it.
    void deleteApplication() override;
};

}  // namespace ombrix
