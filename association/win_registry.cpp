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

}  // namespace

void WinRegistry::writeDefaultValue(const std::string& keyPath, const std::string& text) {
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, classesKey(keyPath).c_str(), 0, nullptr,
                                     REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) {
        problems_.push_back(describe("cannot create", keyPath, status));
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

}  // namespace ombrix
