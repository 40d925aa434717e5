#include "own_folder.h"

#ifdef _WIN32
#include <windows.h>

#include <vector>

#include "wide_text.h"
#else
#include <filesystem>
#endif

namespace ombrix {

namespace {

#ifdef _WIN32
// The wide call: the ANSI one turns a name outside the system's code page into question
// marks. The buffer grows until the whole path fits (long paths exceed MAX_PATH).
std::string ownPath() {
    constexpr DWORD kLongestPath = 32768;
    for (DWORD size = MAX_PATH;; size *= 2) {
        std::vector<wchar_t> path(size);
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), size);
        if (length == 0) return {};
        if (length < size || size >= kLongestPath) return toUtf8({path.data(), length});
    }
}
#endif

}  // namespace

std::string ownFolder() {
#ifdef _WIN32
    std::string folder = ownPath();
    const std::size_t separator = folder.find_last_of('\\');
    if (separator != std::string::npos) folder.erase(separator);
    if (folder.size() == 2 && folder[1] == ':') folder += '\\';
    return folder;
#else
    const std::string folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    return folder.empty() ? "/" : folder;
#endif
}

}  // namespace ombrix
