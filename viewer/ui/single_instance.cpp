#include "single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "error_titles.h"

namespace ombrix {

namespace {

// Unlike strerror's text, which may sit in a buffer every thread shares, this one is ours.
std::string errnoText(int number) { return std::generic_category().message(number); }

[[noreturn]] void throwLockError(const std::string& path, const std::string& why) {
    throw titledError(ErrorNumber::kPathFileAccess, "cannot use the single-instance lock %1 (%2)", {path, why});
}

}  // namespace

bool acquireSingleInstanceLock(const RuntimeFolder& runtime) {
    if (!runtime.problem.empty()) throwLockError(runtime.path, runtime.problem);
    const std::string path = runtime.path + "/Ombrix.lock";
    // O_NOFOLLOW: a planted link must not make us open another file.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throwLockError(path, errnoText(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;  // fd stays open: the lock lives with us
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return false;
    throwLockError(path, errnoText(error));
}

}  // namespace ombrix
