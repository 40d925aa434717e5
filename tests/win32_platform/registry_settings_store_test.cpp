/*
 * Runs the shared SettingsStoreContract suite and registry-specific checks against
 * HKEY_CURRENT_USER\Software\Ombrix of the user running the tests. Both RegistryHarness and the
 * RegistryStore fixture delete the whole application key before and after each use, so the tests
 * do not depend on order, but they erase any settings stored there. The tests write raw values
 * with putRaw and read them back with rawText to check how RegistrySettingsStore stores text,
 * picks up outside edits, reports bad values and undoes a failed saveAll.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "app_error.h"
#include "options_values.h"
#include "registry_settings_store.h"
#include "settings_store_contract.h"
#include "utf8_text.h"

namespace ombrix {
namespace {

// The application key is the one deleted as a tree; the store's values live in its Settings
// subkey.
const wchar_t kApplication[] = L"Software\\Ombrix";
const wchar_t kSettings[] = L"Software\\Ombrix\\Settings";

bool keyExists(const wchar_t* path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// Writes a raw value, as another program or a hand edit might.
void putRaw(const wchar_t* name, DWORD type, const void* data, DWORD bytes) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kSettings, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr), 0);
    ASSERT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), bytes), 0);
    RegCloseKey(key);
}

std::wstring wide(const std::string& text) {
    const std::u16string units = toUtf16(text);
    return {units.begin(), units.end()};
}

// The settings store contract on the user's real key, emptied before and after.
class RegistryHarness {
public:
    // Members are built before the constructor body runs, so store_ already exists when the key is
    // deleted.
    RegistryHarness() { RegDeleteTreeW(HKEY_CURRENT_USER, kApplication); }
    ~RegistryHarness() { RegDeleteTreeW(HKEY_CURRENT_USER, kApplication); }
    RegistryHarness(const RegistryHarness&) = delete;
    RegistryHarness& operator=(const RegistryHarness&) = delete;

    SettingsStore& store() { return store_; }
    // The byte count includes the terminating null: "12" is stored as 3 wide characters, 6 bytes.
    void writeElsewhere(const std::string& key, const std::string& text) {
        const std::wstring value = wide(text);
        putRaw(wide(key).c_str(), REG_SZ, value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    // A REG_DWORD where text is expected, which the store has to report rather than read.
    void spoil(const std::string& key) {
        const DWORD number = 5;
        putRaw(wide(key).c_str(), REG_DWORD, &number, sizeof number);
    }
    bool entryExists() const { return keyExists(kApplication); }
    std::string place() const { return "HKEY_CURRENT_USER\\Software\\Ombrix\\Settings\\Delay"; }

private:
    RegistrySettingsStore store_;
};

// The value as stored, with its type; "absent" when it is not there.
std::wstring rawText(const wchar_t* name) {
    // Accepts only REG_SZ and at most 256 wide characters; a missing value, another type or a
    // longer text all give "absent".
    wchar_t text[256] = {};
    DWORD bytes = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, kSettings, name, RRF_RT_REG_SZ, nullptr, text, &bytes) != ERROR_SUCCESS)
        return L"absent";
    return text;
}

class RegistryStore : public ::testing::Test {
protected:
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, kApplication); }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kApplication); }
    RegistrySettingsStore store;
};

}  // namespace

namespace test {
// Instantiates the typed contract suite with RegistryHarness as its type, under the prefix
// Registry.
INSTANTIATE_TYPED_TEST_SUITE_P(Registry, SettingsStoreContract, RegistryHarness);
}  // namespace test

namespace {

// Fields left at their defaults still show up: ShrinkLarge as "1" and SmallAction as "0";
// delaySeconds 3 is stored as "3000" and read back as 3000.
TEST_F(RegistryStore, SavesTextValuesUnderTheUsersKey) {
    OptionsState state;
    state.loop = false;
    state.delaySeconds = 3;
    state.backColor = 255;
    saveOptions(store, state);
    EXPECT_EQ(rawText(L"ShrinkLarge"), L"1");
    EXPECT_EQ(rawText(L"Loop"), L"0");
    EXPECT_EQ(rawText(L"SmallAction"), L"0");
    EXPECT_EQ(rawText(L"Delay"), L"3000");
    EXPECT_EQ(rawText(L"BackColor"), L"255");
    EXPECT_EQ(readSetting(store, kDelay), 3000);
    store.save("Caf\xc3\xa9", "\xc3\xa9t\xc3\xa9 \xf0\x9f\x98\x80");
    EXPECT_EQ(rawText(L"Caf\u00e9"), L"\u00e9t\u00e9 \U0001f600") << "UTF-8 in, UTF-16 in the registry";
}

TEST_F(RegistryStore, AValueEditedElsewhereIsSeenAtTheNextRead) {
    saveSetting(store, kLoop, 1);
    // One wide character, 2 bytes, with no null: reading 5 right after saving 1 shows the store
    // reads again rather than keeping the saved value, and copes with the missing terminator.
    const wchar_t unterminated[] = {L'5'};
    putRaw(L"Loop", REG_SZ, unterminated, sizeof unterminated);
    EXPECT_EQ(readSetting(store, kLoop), 5) << "a text stored without its null";
}

// A value that is no text, or an endless one, is reported naming the key, never read as the default.
TEST_F(RegistryStore, AValueThatIsNoSaneTextIsReported) {
    const DWORD number = 5;
    putRaw(L"Delay", REG_DWORD, &number, sizeof number);
    AppError error = test::errorOf([&] { readSetting(store, kDelay); });
    EXPECT_EQ(error.number(), ErrorNumber::kPathFileAccess);
    EXPECT_NE(std::string(error.what()).find("Settings\\Delay"), std::string::npos) << error.what();

    // One character more than kMaxValueChars, stored with its null, so only the length makes the
    // value bad.
    const std::wstring endless(RegistrySettingsStore::kMaxValueChars + 1, L'7');
    putRaw(L"Delay", REG_SZ, endless.c_str(), static_cast<DWORD>((endless.size() + 1) * sizeof(wchar_t)));
    error = test::errorOf([&] { readSetting(store, kDelay); });
    EXPECT_EQ(error.number(), ErrorNumber::kPathFileAccess);
}

// When one value of a save cannot be written, the ones written before it are put back.
TEST_F(RegistryStore, AFailedSaveLeavesTheEarlierValues) {
    saveSetting(store, kDelay, 2000);
    const std::string badName(20000, 'x');  // beyond the registry's 16383 characters for a value name
    // Delay and Loop are written before the third pair fails, so both have to be undone: Delay
    // returns to 2000, and Loop, which was never saved, is removed again.
    const AppError error = test::errorOf([&] { store.saveAll({{"Delay", "9000"}, {"Loop", "0"}, {badName, "1"}}); });
    EXPECT_EQ(error.number(), ErrorNumber::kPathFileAccess);
    EXPECT_EQ(rawText(L"Delay"), L"2000");
    EXPECT_EQ(rawText(L"Loop"), L"absent");
}

}  // namespace
}  // namespace ombrix
