/*
 * Wraps owned descriptors and opens folders carefully. FileDescriptor records errno when it is
 * given a negative fd, so the reason survives later calls. openFolderBelow walks a relative path
 * one component at a time with openat and O_NOFOLLOW. isStillNamed compares device and inode, and
 * openContainingFolder splits a path into an O_PATH folder and a last name.
 */
#include "file_descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace ombrix {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

}  // namespace

// errno is read here, so this must be constructed directly from the failing call's result.
FileDescriptor::FileDescriptor(int fd) : fd_(fd), error_(fd < 0 ? errno : 0) {}

// The source is left at -1, so its destructor closes nothing.
FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(other.error_) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    // Without this guard, a self-move would close its own descriptor.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        error_ = other.error_;
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

int FileDescriptor::release() { return std::exchange(fd_, -1); }

int FileDescriptor::close() {
    // A second close returns EBADF without calling close.
    if (fd_ < 0) return EBADF;
    // fd_ becomes -1 before the close, so a failed close is never retried by the destructor.
    return ::close(std::exchange(fd_, -1)) == 0 ? 0 : errno;
}

FileDescriptor openFolder(const std::string& path, bool create) {
    if (create) {
        std::error_code ignored;
        // Errors are ignored here, and any failure shows up as the open's errno.
        std::filesystem::create_directories(path, ignored);
    }
    return FileDescriptor(::open(path.c_str(), kFolderFlags));
}

FileDescriptor openFolderBelow(int baseFd, const std::string& relative, bool create, std::vector<std::string>* made) {
    // A duplicate means replacing `folder` never closes baseFd. A failed dup leaves the result
    // invalid with its errno.
    FileDescriptor folder(::fcntl(baseFd, F_DUPFD_CLOEXEC, 0));
    std::size_t start = 0;
    while (folder.valid() && start < relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string::npos) end = relative.size();
        const std::string part = relative.substr(start, end - start);
        start = end + 1;
        // Empty parts are skipped, so "a//b/" opens a and then b.
        if (part.empty()) continue;
        FileDescriptor next(::openat(folder.get(), part.c_str(), kFolderFlags | O_NOFOLLOW));
        // Only ENOENT leads to creation; a symlink's ELOOP does not.
        if (!next.valid() && next.errorNumber() == ENOENT && create) {
            // EEXIST means another process made the folder meanwhile, and the reopen below still
            // refuses a link.
            if (::mkdirat(folder.get(), part.c_str(), 0755) == 0) {
                // For "a/b", making b records "a/b".
                if (made) made->push_back(relative.substr(0, end));
            } else if (errno != EEXIST) {
                return FileDescriptor(-1);
            }
            next = FileDescriptor(::openat(folder.get(), part.c_str(), kFolderFlags | O_NOFOLLOW));
        }
        // A failed `next` carries its errno and ends the loop.
        folder = std::move(next);
    }
    return folder;
}

bool isStillNamed(int folderFd, const std::string& name, int fd) {
    struct stat open {};
    struct stat named {};
    // AT_SYMLINK_NOFOLLOW means a symlink now at `name` never matches the open file's inode.
    return fd >= 0 && ::fstat(fd, &open) == 0 &&
           ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

ContainingFolder openContainingFolder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // "/a/b" gives "/a/" and "b"; "/x" gives "/" and "x".
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    // O_PATH: the folder is only searched, never listed, so read permission is not needed.
    return {FileDescriptor(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)),
            slash == std::string::npos ? path : path.substr(slash + 1)};
}

}  // namespace ombrix
