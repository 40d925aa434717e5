#include "win_registry.h"

#include <windows.h>

#include "wide_text.h"

namespace ombrix {

namespace {

// Per user: needs no administrator, and what OmbrixDetach removes is only this user's.
const std::string kClassesPath = "Software\\Classes";
const std::string kShownRoot = "HKEY_CURRENT_USER\\" + kClassesPath + "\\";

// "<what> <key>: <the system's text for code> (error <code>)".
std::string describe(const std::string& what, const std::string& keyPath, LSTATUS code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason = length > 0 ? toUtf8({text, length}) : "unknown reason";
    LocalFree(text);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
        reason.pop_back();
    return what + " " + kShownRoot + keyPath + ": " + reason + " (error " + std::to_string(code) + ")";
}

std::wstring classesKey(const std::string& keyPath) { return toWide(kClassesPath + "\\" + keyPath); }

// The class string of every key this registry makes (the registry keeps it with the key and
// shows it nowhere else): what tells a key the tools made from one that was there before.
// Only given when the key does not exist yet, as Wine would set it on an existing key too.
const std::wstring kOwnKeyClass = L"OmbrixAttach";
constexpr DWORD kLongestClassChars = 64;

// Makes the key (its parent must exist) unless it is there.
LSTATUS makeKey(const std::string& keyPath) {
    HKEY key = nullptr;
    LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, classesKey(keyPath).c_str(), 0, KEY_QUERY_VALUE, &key);
    if (status == ERROR_SUCCESS) return RegCloseKey(key);
    if (status != ERROR_FILE_NOT_FOUND) return status;
    std::wstring keyClass = kOwnKeyClass;
    status = RegCreateKeyExW(HKEY_CURRENT_USER, classesKey(keyPath).c_str(), 0, keyClass.data(),
                             REG_OPTION_NON_VOLATILE, KEY_QUERY_VALUE, nullptr, &key, nullptr);
    return status == ERROR_SUCCESS ? RegCloseKey(key) : status;
}

// The key was made here and holds no value and no subkey: ERROR_SUCCESS with `unused` set,
// or the failure of looking.
LSTATUS inspect(const std::string& keyPath, bool& unused) {
    unused = false;
    HKEY key = nullptr;
    LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, classesKey(keyPath).c_str(), 0, KEY_QUERY_VALUE, &key);
    if (status != ERROR_SUCCESS) return status;
    wchar_t keyClass[kLongestClassChars] = {};
    DWORD classChars = kLongestClassChars;
    DWORD subkeys = 0;
    DWORD values = 0;
    status = RegQueryInfoKeyW(key, keyClass, &classChars, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                              nullptr, nullptr, nullptr);
    RegCloseKey(key);
    if (status == ERROR_MORE_DATA) return ERROR_SUCCESS;  // a class longer than ours
    unused = status == ERROR_SUCCESS && std::wstring(keyClass, classChars) == kOwnKeyClass && subkeys == 0 &&
             values == 0;
    return status;
}

}  // namespace

void WinRegistry::writeDefaultValue(const std::string& keyPath, const std::string& text) {
    // One level at a time, so that each key made here is made with our class.
    for (std::size_t end = keyPath.find('\\');; end = keyPath.find('\\', end + 1)) {
        if (const LSTATUS status = makeKey(keyPath.substr(0, end)); status != ERROR_SUCCESS) {
            problems_.push_back(describe("cannot create", keyPath, status));
            return;
        }
        if (end == std::string::npos) break;
    }
    HKEY key = nullptr;
    LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, classesKey(keyPath).c_str(), 0, KEY_SET_VALUE, &key);
    if (status != ERROR_SUCCESS) {
        problems_.push_back(describe("cannot open", keyPath, status));
        return;
    }
    const std::wstring value = toWide(text);
    status = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS) problems_.push_back(describe("cannot write the value of", keyPath, status));
    status = RegCloseKey(key);
    if (status != ERROR_SUCCESS) problems_.push_back(describe("cannot close", keyPath, status));
}

bool WinRegistry::deleteKeyTree(const std::string& keyPath) {
    failure_.clear();
    // An empty path would name the classes' root itself, which is never ours to delete.
    if (keyPath.empty()) return false;
    const LSTATUS status = RegDeleteTreeW(HKEY_CURRENT_USER, classesKey(keyPath).c_str());
    if (status == ERROR_SUCCESS) return true;
    if (status != ERROR_FILE_NOT_FOUND) failure_ = describe("cannot delete", keyPath, status);
    return false;
}

bool WinRegistry::removeKeyIfUnused(const std::string& keyPath) {
    failure_.clear();
    if (keyPath.empty()) return true;
    bool unused = false;
    LSTATUS status = inspect(keyPath, unused);
    if (status == ERROR_FILE_NOT_FOUND || (status == ERROR_SUCCESS && !unused)) return true;
    if (status == ERROR_SUCCESS) status = RegDeleteKeyW(HKEY_CURRENT_USER, classesKey(keyPath).c_str());
    if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) return true;
    failure_ = describe("cannot delete", keyPath, status);
    return false;
}

}  // namespace ombrix
