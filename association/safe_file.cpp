/*
 * Wraps POSIX descriptors in an owning FileHandle and uses them to walk folders one name at a time
 * with O_NOFOLLOW, read regular files up to a size cap, and replace a file by writing a randomly
 * named temporary and renaming it over the target. Failures come back as user-facing strings from
 * describeFailure; an empty string or empty problem means success. Callers get a folder descriptor
 * from openFolder or openFolderBelow and pass it to the readers and replaceFile, which resolve
 * names relative to it.
 */
#include "safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

namespace ombrix {

namespace {

// O_NONBLOCK keeps the open from hanging on a FIFO, which the type check after fstat then rejects.
// O_NOCTTY keeps a terminal from becoming the controlling one.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// Reads at most `limit` bytes; nullopt (errno set) on a read error.
std::optional<std::string> readUpTo(int fd, std::size_t limit) {
    std::string text;
    char buffer[65536];
    while (text.size() < limit) {
        // The last chunk is trimmed so the total never passes limit: a limit of 70000 reads 65536
        // bytes, then 4464.
        const std::size_t want = std::min(sizeof buffer, limit - text.size());
        const ssize_t got = ::read(fd, buffer, want);
        // An interrupted read is retried, and a zero return ends the loop at end of file.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

std::string temporaryName(const std::string& name) {
    // Seeded once per process, with the pid mixed in so that two processes started together are
    // less likely to share a sequence.
    static std::mt19937_64 generator{std::random_device{}() ^ static_cast<unsigned long>(::getpid())};
    static const char kDigits[] = "0123456789abcdef";
    std::string suffix;
    // Takes the low four bits twelve times from one 64-bit draw, giving twelve hex digits, so
    // "foo" becomes ".foo.tmp-" followed by those digits.
    for (std::uint64_t bits = generator(); suffix.size() < 12; bits >>= 4) suffix += kDigits[bits & 15U];
    return "." + name + ".tmp-" + suffix;
}

// Loops because write may accept fewer bytes than asked. It retries on EINTR and stops at any
// other error with errno left set.
bool writeAll(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t wrote = ::write(fd, content.data() + done, content.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace

// The self check stops the handle from closing its descriptor and then taking over the closed
// number.
FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

FileHandle::~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
}

// Leaves this handle at -1, so its destructor no longer closes the descriptor it handed back.
int FileHandle::release() { return std::exchange(fd_, -1); }

std::string describeFailure(const std::string& what, const std::string& path, int errorNumber) {
    return what + " " + path + ": " + std::generic_category().message(errorNumber);
}

ReadOutcome readRegularFile(int folderFd, const std::string& name, const std::string& shownPath,
                            std::size_t maxBytes) {
    // This open follows symlinks. Only a missing file counts as no problem and returns no text.
    const FileHandle file(::openat(folderFd, name.c_str(), kReadFlags));
    if (!file.valid()) {
        if (errno == ENOENT) return {};
        return {std::nullopt, describeFailure("cannot read", shownPath, errno)};
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return {std::nullopt, describeFailure("cannot read", shownPath, errno)};
    // Rejected before any read, so a folder or device is never read.
    if (!S_ISREG(info.st_mode)) return {std::nullopt, "cannot read " + shownPath + ": not a regular file"};
    const auto tooLarge = [&] {
        return ReadOutcome{std::nullopt, "cannot read " + shownPath + ": larger than " +
                                             std::to_string(maxBytes / 1024) + " KiB"};
    };
    // Checks the size before reading. Reading maxBytes + 1 then catches a file that grew after
    // fstat: with maxBytes 1024, 1025 bytes read gives the too-large problem.
    if (static_cast<std::size_t>(info.st_size) > maxBytes) return tooLarge();
    auto text = readUpTo(file.get(), maxBytes + 1);
    if (!text) return {std::nullopt, describeFailure("cannot read", shownPath, errno)};
    if (text->size() > maxBytes) return tooLarge();
    return {std::move(text), {}};
}

FileHandle openFolderBelow(int baseFd, const std::string& relative, bool create) {
    // Works on a duplicate of baseFd, so the caller's descriptor is not closed when folder is
    // replaced or destroyed.
    FileHandle folder(::fcntl(baseFd, F_DUPFD_CLOEXEC, 0));
    std::size_t start = 0;
    while (folder.valid() && start < relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string::npos) end = relative.size();
        const std::string part = relative.substr(start, end - start);
        start = end + 1;
        // Empty parts from doubled, leading or trailing slashes are skipped, and an empty relative
        // path returns the duplicate itself.
        if (part.empty()) continue;
        FileHandle next(::openat(folder.get(), part.c_str(), kFolderFlags | O_NOFOLLOW));
        // Only a missing folder is made. EEXIST means another process made it between the two
        // calls, and the reopen still refuses a symlink.
        if (!next.valid() && errno == ENOENT && create) {
            if (::mkdirat(folder.get(), part.c_str(), 0755) != 0 && errno != EEXIST) return {};
            next = FileHandle(::openat(folder.get(), part.c_str(), kFolderFlags | O_NOFOLLOW));
        }
        folder = std::move(next);
    }
    return folder;
}

FileHandle openFolder(const std::string& path, bool create) {
    if (create) {
        std::error_code ignored;
        // Creation errors are ignored; the open below shows whether the folder is usable.
        std::filesystem::create_directories(path, ignored);
    }
    return FileHandle(::open(path.c_str(), kFolderFlags));
}

std::string replaceFile(int folderFd, const std::string& name, const std::string& shownPath,
                        const std::string& content, unsigned mode) {
    std::string temporary;
    FileHandle file;
    // Tries up to 100 names. Only a name clash (EEXIST) moves on to a new name; any other error
    // stops at once.
    for (int attempt = 0; attempt < 100 && !file.valid(); ++attempt) {
        temporary = temporaryName(name);
        file = FileHandle(
            ::openat(folderFd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!file.valid() && errno != EEXIST) break;
    }
    if (!file.valid()) return describeFailure("cannot write", shownPath, errno);
    // Runs in order and stops at the first failure: write, set the mode, fsync so the data is on
    // disk before the rename, close, then rename, which replaces name atomically so readers see
    // either the old file or the whole new one.
    const bool written = writeAll(file.get(), content) && ::fchmod(file.get(), mode) == 0 &&
                         ::fsync(file.get()) == 0 && ::close(file.release()) == 0 &&
                         ::renameat(folderFd, temporary.c_str(), folderFd, name.c_str()) == 0;
    if (written) return {};
    // errno is saved before unlinkat can change it, and the temporary is removed so that a failed
    // replace leaves it behind only if that unlink fails.
    const int failure = errno;
    ::unlinkat(folderFd, temporary.c_str(), 0);
    return describeFailure("cannot write", shownPath, failure);
}

// Unlike readRegularFile, the open refuses a final symlink. Only the first maxBytes are searched,
// so a marker beyond them is not found.
bool isRegularFileHolding(int folderFd, const std::string& name, const std::string& marker, std::size_t maxBytes) {
    const FileHandle file(::openat(folderFd, name.c_str(), kReadFlags | O_NOFOLLOW));
    struct stat info {};
    if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    const auto text = readUpTo(file.get(), maxBytes);
    return text && text->find(marker) != std::string::npos;
}

}  // namespace ombrix
