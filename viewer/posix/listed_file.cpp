#include "listed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <system_error>

namespace ombrix {

namespace {

FileIdentity identityOf(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

// The folder part of `path` ("." for a bare name) and the name within it.
std::pair<std::string, std::string> splitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// A descriptor of `folder` that serves only as the base of a lookup; -1 with errno set.
int openFolder(const std::string& folder) { return ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); }

bool namesOtherThanRegularFile(int folderFd, const std::string& name) {
    struct stat info {};
    return fstatat(folderFd, name.c_str(), &info, 0) == 0 && !S_ISREG(info.st_mode);
}

}  // namespace

ListedFile ListedFile::open(const std::string& path) {
    ListedFile file;
    const auto [folder, name] = splitPath(path);
    const int folderFd = openFolder(folder);
    if (folderFd < 0) {
        file.error_ = errno;
        file.problem_ = Problem::kOther;
        return file;
    }
    // A device is not even opened: opening some has effects of its own. The check after
    // opening is the one that counts, as the name may change in between.
    if (namesOtherThanRegularFile(folderFd, name)) {
        close(folderFd);
        file.problem_ = Problem::kNotRegular;
        return file;
    }
    // Non-blocking, so that opening a FIFO or a device returns at once and can be refused.
    file.fd_ = openat(folderFd, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    file.error_ = errno;
    close(folderFd);
    if (file.fd_ < 0) {
        file.problem_ = file.error_ == ENOENT ? Problem::kMissing : Problem::kOther;
        return file;
    }
    struct stat info {};
    if (fstat(file.fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(std::exchange(file.fd_, -1));
        file.problem_ = Problem::kNotRegular;
        return file;
    }
    file.identity_ = identityOf(info);
    return file;
}

ListedFile::ListedFile(ListedFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), problem_(other.problem_), error_(other.error_), identity_(other.identity_) {}

ListedFile& ListedFile::operator=(ListedFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        problem_ = other.problem_;
        error_ = other.error_;
        identity_ = other.identity_;
    }
    return *this;
}

ListedFile::~ListedFile() {
    if (fd_ >= 0) close(fd_);
}

std::string ListedFile::why() const {
    if (problem_ == Problem::kNotRegular) return "not a regular file";
    return std::generic_category().message(error_);
}

int ListedFile::release() { return std::exchange(fd_, -1); }

std::optional<FileIdentity> currentIdentity(const std::string& path) {
    const auto [folder, name] = splitPath(path);
    const int folderFd = openFolder(folder);
    if (folderFd < 0) return std::nullopt;
    struct stat info {};
    const int result = fstatat(folderFd, name.c_str(), &info, 0);
    close(folderFd);
    if (result != 0) return std::nullopt;
    return identityOf(info);
}

}  // namespace ombrix
