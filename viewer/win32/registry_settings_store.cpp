/*
 * Reads and writes the settings as REG_SZ values under the user's settings key, with names and
 * texts turned between UTF-8 and UTF-16. read opens the key only to query it, and it gives the
 * default when the key or the value is absent. saveAll reads every old value before it writes any.
 * It then writes in order and, on the first failed write, restores them before throwing.
 */
#include "registry_settings_store.h"

#include <windows.h>

#include <optional>
#include <vector>

#include "error_titles.h"
#include "utf8_text.h"

namespace ombrix {

namespace {

std::wstring wide(std::string_view text) {
    const std::u16string units = toUtf16(text);
    return {units.begin(), units.end()};
}

std::string narrow(std::wstring_view text) { return fromUtf16(std::u16string(text.begin(), text.end())); }

std::string shownKey(std::string_view key) {
    return "HKEY_CURRENT_USER\\" + std::string(RegistrySettingsStore::kSettingsKey) + "\\" + std::string(key);
}

std::string systemMessage(LONG code) { return "system error " + std::to_string(code); }

[[noreturn]] void throwAccess(const char* doing, std::string_view key, const std::string& why) {
    throw titledError(ErrorNumber::kPathFileAccess, std::string("cannot ") + doing + " setting " + shownKey(key) + " (" + why + ")");
}

// Closes the opened key on every way out of a function, thrown errors included.
class Key {
public:
    Key() = default;
    ~Key() {
        if (handle_) RegCloseKey(handle_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY* out() { return &handle_; }
    HKEY get() const { return handle_; }

private:
    HKEY handle_ = nullptr;
};

// The value's text, nullopt when absent; throws for a value that is no text or too long.
std::optional<std::string> readValue(HKEY key, std::string_view name) {
    const std::wstring wideName = wide(name);
    DWORD type = 0;
    DWORD bytes = 0;
    // The first query, with no buffer, yields only the type and the size in bytes.
    LONG result = RegQueryValueExW(key, wideName.c_str(), nullptr, &type, nullptr, &bytes);
    if (result == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (result != ERROR_SUCCESS) throwAccess("read", name, systemMessage(result));
    if (type != REG_SZ) throwAccess("read", name, "not a text value");
    // The limit in bytes leaves room for one null after kMaxValueChars characters: 4096 characters
    // take (4096 + 1) * 2 = 8194 bytes.
    if (bytes > (RegistrySettingsStore::kMaxValueChars + 1) * sizeof(wchar_t))
        throwAccess("read", name, "longer than " + std::to_string(RegistrySettingsStore::kMaxValueChars) + " characters");
    // Sized from the first query plus one zeroed unit. If the value has grown since, the second
    // query fails and is reported as a change.
    std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
    result = RegQueryValueExW(key, wideName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &bytes);
    if (result != ERROR_SUCCESS || type != REG_SZ) throwAccess("read", name, "it changed while being read");
    // The stored data need not end in a null, nor end at the first one.
    std::wstring_view stored(text.data(), bytes / sizeof(wchar_t));
    stored = stored.substr(0, stored.find(L'\0'));
    return narrow(stored);
}

LONG writeValue(HKEY key, std::string_view name, std::string_view text) {
    const std::wstring wideName = wide(name);
    const std::wstring wideText = wide(text);
    // The size counts the terminating null, so "ab" is written as (2 + 1) * 2 = 6 bytes.
    const auto bytes = static_cast<DWORD>((wideText.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, wideName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wideText.c_str()), bytes);
}

// Puts back the values as they were before a failed save: old texts rewritten, new ones removed.
void restore(HKEY key, const std::vector<std::pair<std::string, std::optional<std::string>>>& before) {
    for (const auto& [name, text] : before) {
        // Failures while restoring are ignored, so the error thrown afterwards names the write
        // that failed.
        if (text)
            writeValue(key, name, *text);
        else
            RegDeleteValueW(key, wide(name).c_str());
    }
}

}  // namespace

std::string RegistrySettingsStore::read(std::string_view key, std::string_view defaultText) const {
    Key settings;
    const LONG result = RegOpenKeyExW(HKEY_CURRENT_USER, wide(kSettingsKey).c_str(), 0, KEY_QUERY_VALUE, settings.out());
    // With no settings key yet, nothing was ever saved, so every key reads as its default.
    if (result == ERROR_FILE_NOT_FOUND) return std::string(defaultText);
    if (result != ERROR_SUCCESS) throwAccess("read", key, systemMessage(result));
    return readValue(settings.get(), key).value_or(std::string(defaultText));
}

void RegistrySettingsStore::saveAll(const KeyTexts& texts) {
    Key settings;
    const LONG created = RegCreateKeyExW(HKEY_CURRENT_USER, wide(kSettingsKey).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                         KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, settings.out(), nullptr);
    // The failure names the first key being saved, or no key for an empty save.
    if (created != ERROR_SUCCESS) throwAccess("write", texts.empty() ? "" : texts.front().first, systemMessage(created));
    std::vector<std::pair<std::string, std::optional<std::string>>> before;
    for (const auto& [name, text] : texts) {
        // Every length is checked and every old value read before the first write, so a too-long
        // text or an unreadable old value throws with nothing changed.
        if (text.size() > kMaxValueChars) throwAccess("write", name, "the text is too long");
        before.emplace_back(name, readValue(settings.get(), name));
    }
    for (const auto& [name, text] : texts) {
        const LONG result = writeValue(settings.get(), name, text);
        if (result != ERROR_SUCCESS) {
            restore(settings.get(), before);
            throwAccess("write", name, systemMessage(result));
        }
    }
}

void RegistrySettingsStore::deleteApplication() {
    const LONG result = RegDeleteTreeW(HKEY_CURRENT_USER, wide(kApplicationKey).c_str());
    // A key that is already gone counts as deleted.
    if (result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND) return;
    throw AppError(ErrorNumber::kPermissionDenied, "Cannot delete HKEY_CURRENT_USER\\" + std::string(kApplicationKey) +
                                                        " (" + systemMessage(result) + ")");
}

}  // namespace ombrix
