#include "own_folder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <filesystem>
#endif

namespace ombrix {

std::string ownFolder() {
#ifdef _WIN32
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    folder.erase(folder.find_last_of('\\'));
    if (folder.size() == 2 && folder[1] == ':') folder += '\\';
    return folder;
#else
    const std::string folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    return folder.empty() ? "/" : folder;
#endif
}

}  // namespace ombrix
