#pragma once
// The viewer's five per-user settings: the key table, the store interface with its
// INI-file and in-memory implementations, and read-with-default-and-convert.
//
// Values are read at every use and never cached; only the options dialog writes.

#include <QString>
#include <cstdint>
#include <map>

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

// Application "Ombrix", section "Settings". Every operation throws AppError on failure.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or `defaultText` when the key or the whole entry is absent.
    virtual QString read(const QString& key, const QString& defaultText) const = 0;
    // Creates the entry and key as needed, replacing any earlier text.
    virtual void save(const QString& key, const QString& text) = 0;
    // Removes every key of the application; an absent entry is not a failure.
    virtual void deleteApplication() = 0;
};

// $XDG_CONFIG_HOME/Ombrix/Ombrix.conf (default ~/.config/...), group [Settings].
class IniSettingsStore final : public SettingsStore {
public:
    IniSettingsStore();
    explicit IniSettingsStore(QString filePath);
    QString read(const QString& key, const QString& defaultText) const override;
    void save(const QString& key, const QString& text) override;
    void deleteApplication() override;
    const QString& filePath() const { return filePath_; }

    static QString defaultFilePath();

private:
    QString filePath_;
};

class MemorySettingsStore final : public SettingsStore {
public:
    QString read(const QString& key, const QString& defaultText) const override;
    void save(const QString& key, const QString& text) override;
    void deleteApplication() override { values_.clear(); }
    const std::map<QString, QString>& values() const { return values_; }

private:
    std::map<QString, QString> values_;
};

// Reads `key` with its default text and converts it; throws AppError on a bad text.
std::int32_t readSetting(const SettingsStore& store, const SettingKey& key);

// Saves `value` as decimal text.
void saveSetting(SettingsStore& store, const SettingKey& key, std::int32_t value);

}  // namespace ombrix
