#include "listed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace ombrix {

namespace {

FileIdentity identityOf(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

// A file gone, or a folder on its way gone or replaced by a file, is missing; anything else
// keeps an existing file shut.
ListedFile::Problem problemOf(int error) {
    return error == ENOENT || error == ENOTDIR ? ListedFile::Problem::kMissing : ListedFile::Problem::kOther;
}

bool namesOtherThanRegularFile(int folderFd, const std::string& name) {
    struct stat info {};
    return fstatat(folderFd, name.c_str(), &info, 0) == 0 && !S_ISREG(info.st_mode);
}

}  // namespace

ListedFile ListedFile::open(const std::string& path) {
    ListedFile file;
    const ContainingFolder place = openContainingFolder(path);
    if (!place.folder.valid()) {
        file.error_ = place.folder.errorNumber();
        file.problem_ = problemOf(file.error_);
        return file;
    }
    // A device is not even opened: opening some has effects of its own. The check after
    // opening is the one that counts, as the name may change in between.
    if (namesOtherThanRegularFile(place.folder.get(), place.name)) {
        file.problem_ = Problem::kNotRegular;
        return file;
    }
    // Non-blocking, so that opening a FIFO or a device returns at once and can be refused.
    file.fd_ = FileDescriptor(openat(place.folder.get(), place.name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.fd_.valid()) {
        file.error_ = file.fd_.errorNumber();
        file.problem_ = problemOf(file.error_);
        return file;
    }
    struct stat info {};
    if (fstat(file.fd_.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        file.fd_ = FileDescriptor();
        file.problem_ = Problem::kNotRegular;
        return file;
    }
    file.identity_ = identityOf(info);
    return file;
}

std::size_t ListedFile::readHead(std::span<unsigned char> head) const {
    std::size_t done = 0;
    while (done < head.size()) {
        const ssize_t got = ::pread(fd_.get(), head.data() + done, head.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

std::string ListedFile::why() const {
    if (problem_ == Problem::kNotRegular) return "not a regular file";
    return std::generic_category().message(error_);
}

std::optional<FileIdentity> currentIdentity(const std::string& path) {
    const ContainingFolder place = openContainingFolder(path);
    struct stat info {};
    if (!place.folder.valid() || fstatat(place.folder.get(), place.name.c_str(), &info, 0) != 0) return std::nullopt;
    return identityOf(info);
}

}  // namespace ombrix
