#pragma once
// The viewer's five per-user settings: the key table, the store interface with its
// INI-file and in-memory implementations, and read-with-default-and-convert.
//
// Values are read at every use and never cached; only the options dialog writes.

#include <QString>
#include <cstdint>
#include <map>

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

// Application "Ombrix", section "Settings". Every operation throws AppError on failure.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or `defaultText` when the key or the whole entry is absent.
    virtual QString read(const QString& key, const QString& defaultText) const = 0;
    // Stores all `texts` in one step: afterwards either all of them or none are stored.
    // Creates the entry and keys as needed, replacing any earlier texts.
    virtual void saveAll(const KeyTexts& texts) = 0;
    // One key alone, as saveAll.
    void save(const QString& key, const QString& text) { saveAll({{key, text}}); }
    // Removes every key of the application; an absent entry is not a failure.
    virtual void deleteApplication() = 0;
};

// $XDG_CONFIG_HOME/Ombrix/Ombrix.conf (default ~/.config/...), group [Settings].
// The file must be a regular file of at most kMaxSettingsBytes that parses as INI text;
// anything else is reported naming the file, and never rewritten. Reading follows a
// symlink (a linked dotfile is common); saving refuses one, since replacing the link would
// cut it and writing through it would change a file elsewhere. A save replaces the whole
// file at once and keeps every other group, key and comment byte for byte.
class IniSettingsStore final : public SettingsStore {
public:
    static constexpr qint64 kMaxSettingsBytes = qint64{1024} * 1024;

    IniSettingsStore();
    explicit IniSettingsStore(QString filePath);
    QString read(const QString& key, const QString& defaultText) const override;
    void saveAll(const KeyTexts& texts) override;
    // Removes the file (a symlink itself, never its target) and its folder when empty.
    void deleteApplication() override;

    static QString defaultFilePath();

private:
    QString filePath_;
};

class MemorySettingsStore final : public SettingsStore {
public:
    QString read(const QString& key, const QString& defaultText) const override;
    void saveAll(const KeyTexts& texts) override;
    void deleteApplication() override { values_.clear(); }
    const std::map<QString, QString>& values() const { return values_; }
    // How many saves were made, one per saveAll.
    int saveCount() const { return saveCount_; }

private:
    std::map<QString, QString> values_;
    int saveCount_ = 0;
};

// Reads `key` with its default text and converts it; throws AppError on a bad text.
std::int32_t readSetting(const SettingsStore& store, const SettingKey& key);

// Saves `value` as decimal text.
void saveSetting(SettingsStore& store, const SettingKey& key, std::int32_t value);

}  // namespace ombrix
