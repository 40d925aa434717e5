#pragma once
// The viewer's five per-user settings: the key table, the store interface with its
// in-memory implementation, and read-with-default-and-convert.
//
// Values are read at every use and never cached; only the options dialog writes.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "ini_text.h"

namespace ombrix {

struct SettingKey {
    const char* name;
    const char* defaultText;
};

inline constexpr SettingKey kShrinkLarge{"ShrinkLarge", "1"};
inline constexpr SettingKey kLoop{"Loop", "1"};
inline constexpr SettingKey kSmallAction{"SmallAction", "0"};
inline constexpr SettingKey kDelay{"Delay", "7000"};
inline constexpr SettingKey kBackColor{"BackColor", "0"};

// Application "Ombrix", section "Settings"; keys and texts are UTF-8. Every operation
// throws AppError on failure.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or `defaultText` when the key or the whole entry is absent.
    virtual std::string read(std::string_view key, std::string_view defaultText) const = 0;
    // Stores all `texts` in one step: afterwards either all of them or none are stored.
    // Creates the entry and keys as needed, replacing any earlier texts.
    virtual void saveAll(const KeyTexts& texts) = 0;
    // One key alone, as saveAll.
    void save(std::string_view key, std::string_view text) { saveAll({{std::string(key), std::string(text)}}); }
    // Removes every key of the application; an absent entry is not a failure.
    virtual void deleteApplication() = 0;
};

class MemorySettingsStore final : public SettingsStore {
public:
    std::string read(std::string_view key, std::string_view defaultText) const override;
    void saveAll(const KeyTexts& texts) override;
    void deleteApplication() override { values_.clear(); }
    const std::map<std::string, std::string, std::less<>>& values() const { return values_; }
    // How many saves were made, one per saveAll.
    int saveCount() const { return saveCount_; }

private:
    std::map<std::string, std::string, std::less<>> values_;
    int saveCount_ = 0;
};

// Reads `key` with its default text and converts it; throws AppError on a bad text.
std::int32_t readSetting(const SettingsStore& store, const SettingKey& key);

// Saves `value` as decimal text.
void saveSetting(SettingsStore& store, const SettingKey& key, std::int32_t value);

}  // namespace ombrix
