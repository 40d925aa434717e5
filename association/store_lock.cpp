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

constexpr auto kLockRetry = std::chrono::milliseconds(5);

// Opens the lock file, making it when it is missing; `created` says whether it was made here.
FileDescriptor openLockFile(int folderFd, const std::string& name, bool& created) {
    constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    while (true) {
        FileDescriptor made(::openat(folderFd, name.c_str(), kFlags | O_CREAT | O_EXCL, 0600));
        created = made.valid();
        if (made.valid() || made.errorNumber() != EEXIST) return made;
        FileDescriptor there(::openat(folderFd, name.c_str(), kFlags));
        // Gone again between the two opens: its holder emptied the store; make it anew.
        if (there.valid() || there.errorNumber() != ENOENT) return there;
    }
}

}  // namespace

std::string StoreLock::acquire(int folderFd, const std::string& name, const std::string& shownPath,
                               std::chrono::steady_clock::time_point deadline) {
    folderGone_ = false;
    while (true) {
        bool created = false;
        FileDescriptor file = openLockFile(folderFd, name, created);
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
        // A holder that unlinked it (the store emptied) leaves a file nobody else will lock.
        if (isStillNamed(folderFd, name, file.get())) {
            file_ = std::move(file);
            created_ = created;
            return {};
        }
    }
}

void StoreLock::removeFile(int folderFd, const std::string& name) {
    // Once unlinked, the name may already be another holder's lock file: it is left alone.
    if (file_.valid() && isStillNamed(folderFd, name, file_.get())) ::unlinkat(folderFd, name.c_str(), 0);
}

}  // namespace ombrix
