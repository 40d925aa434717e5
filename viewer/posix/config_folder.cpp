#include "config_folder.h"

#include <cstdlib>
#include <filesystem>

namespace ombrix {

namespace {

bool isSet(const char* text) { return text != nullptr && *text != '\0'; }

std::string cleanedHome(const char* home) {
    if (!isSet(home)) return "/";
    std::string cleaned = std::filesystem::path(home).lexically_normal().string();
    while (cleaned.size() > 1 && cleaned.back() == '/') cleaned.pop_back();
    return cleaned;
}

// Read during static initialisation, before main and so before any second thread: the
// viewer opens its settings on a worker thread while Qt may be editing the environment on
// the main one, and getenv takes no lock against that.
// NOLINTNEXTLINE(concurrency-mt-unsafe)
const std::string kStartConfigFolder = configFolderFrom(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));

}  // namespace

std::string configFolderFrom(const char* xdgConfigHome, const char* home) {
    if (isSet(xdgConfigHome)) return xdgConfigHome;
    return cleanedHome(home) + "/.config";
}

const std::string& userConfigFolder() { return kStartConfigFolder; }

}  // namespace ombrix
