/*
 * Finds the user's home and XDG base folders from the environment, falling back to the password
 * database when HOME names no absolute folder. passwordHome asks getpwuid_r with a buffer that
 * doubles after each ERANGE. homeFolderFrom and baseFolderFrom build on it.
 * settleUserFolderVariables rewrites the environment so later readers see the same answers.
 */
#include "user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <vector>

#include "command_line.h"
#include "temporary_folder.h"

namespace ombrix {

namespace {

// Far above any real entry; getpwuid_r says ERANGE when a buffer is too small.
constexpr std::size_t kFirstBufferBytes = 1024;
// Sizes go 1024, 2048, … up to 1048576, eleven tries in all; past this cap passwordHome gives
// nullopt.
constexpr std::size_t kLargestBufferBytes = std::size_t{1} << 20;

// An empty string fails too, since its first character is the terminator.
bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// "/home/u/./x/../" normalises to "/home/u/", and the loop trims it to "/home/u"; size > 1 keeps
// the root "/" as it is.
std::string cleaned(const std::string& path) {
    std::string text = std::filesystem::path(path).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

std::optional<std::string> xdgBaseFolder(const char* value) {
    if (!isAbsolute(value)) return std::nullopt;
    return std::string(value);
}

std::optional<std::string> passwordHome() {
    for (std::size_t size = kFirstBufferBytes; size <= kLargestBufferBytes; size *= 2) {
        std::vector<char> buffer(size);
        passwd entry{};
        passwd* found = nullptr;
        const int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
        // Only ERANGE retries with a doubled buffer; any other error, a missing entry or a
        // relative folder ends the search.
        if (error == ERANGE) continue;
        if (error != 0 || found == nullptr || !isAbsolute(found->pw_dir)) return std::nullopt;
        return cleaned(found->pw_dir);
    }
    return std::nullopt;
}

std::string homeFolderFrom(const char* home) {
    if (isAbsolute(home)) return cleaned(home);
    return passwordHome().value_or("/");
}

std::string baseFolderFrom(const char* xdgValue, const char* home, const std::string& belowHome) {
    // An XDG value is returned as given, uncleaned, while the home part is cleaned: (nullptr,
    // "/home/u/", "/.config") gives "/home/u/.config".
    if (auto folder = xdgBaseFolder(xdgValue)) return *folder;
    return homeFolderFrom(home) + belowHome;
}

void settleUserFolderVariables() {
    // The caller runs this before any other thread, so nothing reads the environment meanwhile.
    // NOLINTBEGIN(concurrency-mt-unsafe)
    for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const char* value = std::getenv(name);
        // An unset variable stays unset; only an empty or relative one is removed.
        if (value != nullptr && !xdgBaseFolder(value)) ::unsetenv(name);
    }
    if (const char* tmpdir = std::getenv("TMPDIR")) {
        const std::string folder = temporaryFolderFrom(tmpdir, isExistingFolder);
        // Rewritten only when the rule's answer differs from the current value.
        if (folder != tmpdir) ::setenv("TMPDIR", folder.c_str(), 1);
    }
    if (!isAbsolute(std::getenv("HOME")))
        if (const auto home = passwordHome()) ::setenv("HOME", home->c_str(), 1);
    // NOLINTEND(concurrency-mt-unsafe)
}

}  // namespace ombrix
