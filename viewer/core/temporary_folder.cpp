#include "temporary_folder.h"

#include <filesystem>

namespace ombrix {

namespace {

// An absolute path that, cleaned of ".", ".." and doubled slashes, is not the root: a folder of
// the root would be one that every user shares unchecked, or a system folder.
bool isAbsoluteBelowRoot(const char* path) {
    if (path == nullptr || path[0] != '/') return false;
    return std::filesystem::path(path).lexically_normal().relative_path() != std::filesystem::path();
}

}  // namespace

std::string temporaryFolderFrom(const char* tmpdir, const std::function<bool(const std::string&)>& isFolder) {
    if (isAbsoluteBelowRoot(tmpdir) && isFolder(tmpdir)) return tmpdir;
    return kDefaultTemporaryFolder;
}

std::optional<std::string> runtimeFolderFrom(const char* xdgRuntimeDir) {
    if (!isAbsoluteBelowRoot(xdgRuntimeDir)) return std::nullopt;
    return std::string(xdgRuntimeDir);
}

std::string privateRuntimeFolder(const std::string& temporary, unsigned long userId) {
    return temporary + "/Ombrix-" + std::to_string(userId);
}

}  // namespace ombrix
