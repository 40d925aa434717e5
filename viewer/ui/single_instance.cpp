#include "single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace ombrix {

namespace {

std::string lockPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return std::string(runtime) + "/Ombrix.lock";
    return "/tmp/Ombrix-" + std::to_string(getuid()) + ".lock";
}

}  // namespace

bool acquireSingleInstanceLock() {
    // O_NOFOLLOW: in a shared /tmp a planted link must not make us open another file.
    const int fd = open(lockPath().c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return true;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;  // fd stays open: the lock lives with us
    const bool heldByAnother = errno == EWOULDBLOCK;
    close(fd);
    return !heldByAnother;
}

}  // namespace ombrix
