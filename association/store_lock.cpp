#include "store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "careful_file.h"

namespace ombrix {

namespace {

constexpr auto kLockWait = std::chrono::seconds(60);
constexpr auto kLockRetry = std::chrono::milliseconds(5);

// The file still named `name`: a holder that unlinked it (the store emptied) leaves a
// file nobody else will lock.
bool stillNamed(int folderFd, const std::string& name, int fd) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

std::string StoreLock::acquire(int folderFd, const std::string& name, const std::string& shownPath) {
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    folderGone_ = false;
    while (true) {
        FileDescriptor file(
            ::openat(folderFd, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
        if (!file.valid()) {
            folderGone_ = file.errorNumber() == ENOENT;
            return describeFailure("cannot lock", shownPath, file.errorNumber());
        }
        struct stat info {};
        if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
            return "cannot lock " + shownPath + ": not a regular file";
        while (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) return describeFailure("cannot lock", shownPath, errno);
            if (std::chrono::steady_clock::now() > deadline)
                return "cannot lock " + shownPath + ": another program holds it";
            std::this_thread::sleep_for(kLockRetry);
        }
        if (stillNamed(folderFd, name, file.get())) {
            file_ = std::move(file);
            return {};
        }
    }
}

void StoreLock::removeFile(int folderFd, const std::string& name) {
    if (file_.valid()) ::unlinkat(folderFd, name.c_str(), 0);
}

}  // namespace ombrix
