#include "config_folder.h"

#include <cstdlib>

#include "user_folders.h"

namespace ombrix {

namespace {

// Read during static initialisation, before main and so before any second thread: the
// viewer opens its settings on a worker thread while Qt may be editing the environment on
// the main one, and getenv takes no lock against that.
// NOLINTNEXTLINE(concurrency-mt-unsafe)
const std::string kStartConfigFolder = configFolderFrom(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));

}  // namespace

std::string configFolderFrom(const char* xdgConfigHome, const char* home) {
    return baseFolderFrom(xdgConfigHome, home, "/.config");
}

const std::string& userConfigFolder() { return kStartConfigFolder; }

}  // namespace ombrix
