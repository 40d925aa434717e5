/*
 * Reads, writes and deletes files relative to a folder descriptor, turning each failure into a
 * FileProblem that names the failing step and its errno. Reads open without blocking, then check
 * on the open descriptor with fstat that the file is regular and within the bound before reading
 * it in chunks. Writes go to a freshly made exclusive temporary beside the target and reach the
 * target only by rename. removeStrayTemporaries recognises those temporaries by the name
 * temporaryName builds, so the two must stay in step.
 */
#include "careful_file.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <string_view>
#include <system_error>

namespace ombrix {

namespace {

// O_NOCTTY keeps an opened terminal from becoming the process's controlling terminal.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
constexpr int kTemporaryNameAttempts = 100;
constexpr std::size_t kChunkBytes = 65536;
constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr std::size_t kTemporaryDigits = 12;

std::string systemMessage(int errorNumber) { return std::generic_category().message(errorNumber); }

// Reads until the end or past `limitBytes`, whichever comes first; the errno of a failure.
int readUpTo(int fd, std::int64_t limitBytes, std::string& bytes) {
    std::string chunk(kChunkBytes, '\0');
    // Each read asks at most the room left, so bytes never passes limitBytes: with a limit of
    // 100001 and 65536-byte chunks, the second read asks 34465.
    while (static_cast<std::int64_t>(bytes.size()) < limitBytes) {
        const auto want = static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(kChunkBytes), limitBytes - static_cast<std::int64_t>(bytes.size())));
        const ssize_t got = ::read(fd, chunk.data(), want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) break;
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
    return 0;
}

// "<folder part>.<name>.tmp-<12 random hex digits>": unique enough, as O_EXCL catches a clash.
std::string temporaryName(const std::string& target) {
    // Each thread has its own generator, seeded from random_device mixed with the process id, so
    // no lock is shared.
    thread_local std::mt19937_64 generator{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string suffix;
    // One 64-bit draw holds 16 hex digits; the loop takes its lowest 12, lowest first.
    for (std::uint64_t bits = generator(); suffix.size() < kTemporaryDigits; bits >>= 4) suffix += kDigits[bits & 15U];
    const std::size_t slash = target.rfind('/') + 1;  // npos + 1 is 0: a bare name
    // For "a/b.txt" slash is 2, giving "a/.b.txt.tmp-" followed by the digits.
    return target.substr(0, slash) + '.' + target.substr(slash) + std::string(kTemporaryInfix) + suffix;
}

bool isLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Writes, sets the mode, flushes and closes the new file, then renames it over `name`.
FileProblem fillAndRename(FileDescriptor& file, int folderFd, const std::string& temporary, const std::string& name,
                          const std::string& bytes, mode_t permissions) {
    using Step = FileProblem::Step;
    if (const int error = writeAll(file.get(), bytes)) return {Step::kWrite, error};
    // The file was created 0600, so the requested permissions are set only once it is fully
    // written, before it takes the target's name.
    if (::fchmod(file.get(), permissions) != 0) return {Step::kPermissions, errno};
    // Flushed before the rename so the content is on disk before it replaces the old file.
    if (::fsync(file.get()) != 0) return {Step::kFlush, errno};
    // A failing close is reported as a write failure.
    if (const int error = file.close()) return {Step::kWrite, error};
    if (::renameat(folderFd, temporary.c_str(), folderFd, name.c_str()) != 0) return {Step::kReplace, errno};
    return {};
}

}  // namespace

std::string FileProblem::why() const {
    switch (step_) {
        case Step::kNone: return {};
        case Step::kOpen: return "cannot open it: " + systemMessage(errorNumber_);
        case Step::kSymlink: return "it is a symbolic link";
        case Step::kInspect: return "cannot inspect it: " + systemMessage(errorNumber_);
        case Step::kNotRegular: return "not a regular file";
        case Step::kTooLarge: return "larger than " + std::to_string(limitBytes_) + " bytes";
        case Step::kRead: return "cannot read it: " + systemMessage(errorNumber_);
        case Step::kCreate: return "cannot create a file beside it: " + systemMessage(errorNumber_);
        case Step::kNoFreeName: return "cannot create a file beside it: every name tried exists";
        case Step::kWrite: return "cannot write it: " + systemMessage(errorNumber_);
        case Step::kPermissions: return "cannot set its permissions: " + systemMessage(errorNumber_);
        case Step::kFlush: return "cannot flush it: " + systemMessage(errorNumber_);
        case Step::kReplace: return "cannot replace it: " + systemMessage(errorNumber_);
        case Step::kDelete: return "cannot delete it: " + systemMessage(errorNumber_);
    }
    // Reached only for a Step value outside the listed enumerators.
    return systemMessage(errorNumber_);
}

std::string describeFailure(const std::string& what, const std::string& path, int errorNumber) {
    return what + " " + path + ": " + systemMessage(errorNumber);
}

FileRead readRegularFile(int folderFd, const std::string& name, std::int64_t maxBytes, LinkPolicy links) {
    using Step = FileProblem::Step;
    // O_NOFOLLOW refuses only a symlink as the last component; folders along the path are still
    // followed.
    const int noFollow = links == LinkPolicy::kRefuse ? O_NOFOLLOW : 0;
    const FileDescriptor file(::openat(folderFd, name.c_str(), kReadFlags | noFollow));
    if (!file.valid()) {
        // A missing file is no problem: no content and a default FileProblem.
        if (file.errorNumber() == ENOENT) return {};
        // Without O_NOFOLLOW an ELOOP is a link loop, reported as an open failure.
        if (file.errorNumber() == ELOOP && noFollow) return {std::nullopt, {Step::kSymlink, ELOOP}};
        return {std::nullopt, {Step::kOpen, file.errorNumber()}};
    }
    struct stat info {};
    // fstat on the open descriptor inspects the very file that will be read, whatever the name
    // points to afterwards.
    if (::fstat(file.get(), &info) != 0) return {std::nullopt, {Step::kInspect, errno}};
    if (!S_ISREG(info.st_mode)) return {std::nullopt, {Step::kNotRegular, 0}};
    const FileProblem tooLarge(Step::kTooLarge, 0, maxBytes);
    if (info.st_size > maxBytes) return {std::nullopt, tooLarge};
    // Only the 0777 bits are kept; setuid, setgid and sticky bits are dropped.
    FileContent content{{}, static_cast<mode_t>(info.st_mode & 0777)};
    // One byte past the bound tells a file that grew since fstat.
    if (const int error = readUpTo(file.get(), maxBytes + 1, content.bytes)) return {std::nullopt, {Step::kRead, error}};
    // With maxBytes 10, a file that grew to 11 bytes after fstat yields 11 bytes here and is
    // refused as too large.
    if (static_cast<std::int64_t>(content.bytes.size()) > maxBytes) return {std::nullopt, tooLarge};
    return {std::move(content), {}};
}

bool isRegularFileHolding(int folderFd, const std::string& name, const std::string& marker, std::int64_t maxBytes) {
    const FileDescriptor file(::openat(folderFd, name.c_str(), kReadFlags | O_NOFOLLOW));
    struct stat info {};
    // A missing file, a symlink, a non-regular file or a failed fstat all give false, without
    // telling which.
    if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    std::string head;
    // Only the first maxBytes bytes are searched, so a marker crossing that bound is not found.
    return readUpTo(file.get(), maxBytes, head) == 0 && head.find(marker) != std::string::npos;
}

int writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        // A short write moves done forward and the rest is written on the next pass.
        done += static_cast<std::size_t>(put);
    }
    return 0;
}

FileProblem replaceFile(int folderFd, const std::string& name, const std::string& bytes, mode_t permissions) {
    std::string temporary;
    FileDescriptor file;
    // Stops at the first successful open or after 100 names; only EEXIST moves on to another name,
    // any other error returns at once.
    for (int attempt = 0; attempt < kTemporaryNameAttempts && !file.valid(); ++attempt) {
        temporary = temporaryName(name);
        file = FileDescriptor(
            ::openat(folderFd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!file.valid() && file.errorNumber() != EEXIST) return {FileProblem::Step::kCreate, file.errorNumber()};
    }
    if (!file.valid()) return {FileProblem::Step::kNoFreeName, EEXIST};
    const FileProblem problem = fillAndRename(file, folderFd, temporary, name, bytes, permissions);
    // After any failed step the temporary is unlinked, ignoring that call's own result; the target
    // was untouched, as the rename is the last step.
    if (problem) ::unlinkat(folderFd, temporary.c_str(), 0);
    return problem;
}

bool isTemporaryNameOf(const std::string& candidate, const std::string& name) {
    const std::string head = "." + name + std::string(kTemporaryInfix);
    // An empty name is refused; otherwise ".a.cfg.tmp-0123456789ab" matches "a.cfg", being 11
    // characters of head plus 12 hex digits.
    return !name.empty() && candidate.size() == head.size() + kTemporaryDigits && candidate.rfind(head, 0) == 0 &&
           std::all_of(candidate.begin() + static_cast<std::ptrdiff_t>(head.size()), candidate.end(), isLowerHex);
}

FileProblem removeStrayTemporaries(int folderFd, const std::vector<std::string>& names) {
    using Step = FileProblem::Step;
    // A descriptor of its own for the listing, which closedir closes.
    const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) return {Step::kOpen, errno};
    DIR* folder = ::fdopendir(listFd);
    if (folder == nullptr) {
        const int error = errno;
        ::close(listFd);
        return {Step::kOpen, error};
    }
    // Matching names are collected first and removed only after the listing is closed, so no entry
    // is unlinked while the stream is being read.
    std::vector<std::string> strays;
    // A stream of its own, which is all readdir needs to be safe across threads.
    while (const dirent* entry = ::readdir(folder)) {  // NOLINT(concurrency-mt-unsafe)
        const std::string candidate = entry->d_name;
        if (std::any_of(names.begin(), names.end(),
                        [&](const std::string& name) { return isTemporaryNameOf(candidate, name); }))
            strays.push_back(candidate);
    }
    ::closedir(folder);
    FileProblem first;
    for (const std::string& stray : strays) {
        struct stat info {};
        // AT_SYMLINK_NOFOLLOW reports a link as a link, so a symlink of that name is skipped, as
        // is an entry gone since the listing.
        if (::fstatat(folderFd, stray.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
        // ENOENT means the file vanished since fstatat and is not a problem; only the first other
        // error is kept, and the loop goes on.
        if (::unlinkat(folderFd, stray.c_str(), 0) != 0 && errno != ENOENT && !first) first = {Step::kDelete, errno};
    }
    return first;
}

Removal removeFileOrLink(const std::string& path) {
    using Step = FileProblem::Step;
    struct stat info {};
    // lstat inspects the link itself, so a symlink is removed whatever its target is, even when
    // that target does not exist.
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return {};
        return {false, {Step::kInspect, errno}};
    }
    // A folder, FIFO or device is refused with error number 0 and left in place.
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) return {false, {Step::kNotRegular, 0}};
    if (::unlink(path.c_str()) != 0) return {false, {Step::kDelete, errno}};
    return {true, {}};
}

}  // namespace ombrix
