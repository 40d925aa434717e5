/*
 * Keeps settings in memory for the store interface and reads or writes integer settings as decimal
 * text through a store.
 */
#include "settings.h"

#include "text_to_int.h"

namespace ombrix {

std::string MemorySettingsStore::read(std::string_view key, std::string_view defaultText) const {
    const auto found = values_.find(key);
    return found == values_.end() ? std::string(defaultText) : found->second;
}

void MemorySettingsStore::saveAll(const KeyTexts& texts) {
    // Each save overwrites existing keys and counts as one save, however many keys it holds.
    for (const auto& [key, text] : texts) values_[key] = text;
    ++saveCount_;
}

std::int32_t readSetting(const SettingsStore& store, const SettingKey& key) {
    return textToInt(store.read(key.name, key.defaultText), key.name);
}

void saveSetting(SettingsStore& store, const SettingKey& key, std::int32_t value) {
    store.save(key.name, std::to_string(value));
}

}  // namespace ombrix
