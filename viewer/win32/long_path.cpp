#include "long_path.h"

#include <windows.h>

#include "wide_text.h"

namespace ombrix {

namespace {

// CreateDirectory's limit, the shortest: a folder's path leaves room for an 8.3 file name.
constexpr std::size_t kShortPathUnits = MAX_PATH - 12;

// The form that Windows takes as it stands, without normalising or the length limit.
bool isDevicePath(const std::wstring& path) {
    return path.starts_with(L"\\\\?\\") || path.starts_with(L"\\\\.\\");
}

}  // namespace

std::wstring fileSystemPath(const std::string& path) {
    std::wstring wide = toWide(path);
    if (wide.size() < kShortPathUnits || isDevicePath(wide)) return wide;
    // The "\\?\" form is taken literally: the normalising the system would do is done here.
    const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return wide;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return wide;
    full.resize(length);
    if (isDevicePath(full)) return full;
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

}  // namespace ombrix
