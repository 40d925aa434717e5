#include "runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "command_line.h"
#include "temporary_folder.h"

namespace ombrix {

namespace {

// In a shared temporary folder another user may have made the name first: the folder counts
// only when it is a real folder of ours that nobody else can enter. Why not, or "". (Unlike
// strerror's text, which may sit in a buffer every thread shares, the error's text is ours.)
std::string privateFolderProblem(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::generic_category().message(errno);
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) return std::generic_category().message(errno);
    if (!S_ISDIR(info.st_mode)) return "not a folder";
    if (info.st_uid != ::getuid()) return "owned by another user";
    if ((info.st_mode & 0777) != 0700) return "others may enter it; its mode must be 0700";
    return {};
}

}  // namespace

RuntimeFolder settleRuntimeFolder() {
    // The caller runs this before any other thread, so nothing reads the environment meanwhile.
    // NOLINTBEGIN(concurrency-mt-unsafe)
    if (auto folder = runtimeFolderFrom(std::getenv("XDG_RUNTIME_DIR"))) return {std::move(*folder), {}};
    RuntimeFolder runtime;
    runtime.path = privateRuntimeFolder(temporaryFolderFrom(std::getenv("TMPDIR"), isExistingFolder), ::getuid());
    runtime.problem = privateFolderProblem(runtime.path);
    if (runtime.problem.empty()) {
        ::setenv("XDG_RUNTIME_DIR", runtime.path.c_str(), 1);
    } else {
        ::unsetenv("XDG_RUNTIME_DIR");
    }
    // NOLINTEND(concurrency-mt-unsafe)
    return runtime;
}

}  // namespace ombrix
