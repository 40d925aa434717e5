/*
 * Reads a small file with bounded size and without blocking on a FIFO or device, replaces a file
 * in one atomic step, and deletes a file or symlink without touching folders or devices.
 * readRegularFile opens the file non-blocking, checks through fstat that it is a regular file
 * within the limit, and then reads it with readAtMost, which enforces the limit a second time.
 * replaceFile creates an exclusive sibling with a random name, writes, sets its mode, flushes and
 * closes it, then renames it over the target. If any of those steps throws a FileProblem, the
 * sibling is unlinked.
 */
#include "checked_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <utility>

namespace ombrix {

namespace {

// Each attempt draws a fresh suffix, and only an EEXIST clash leads to another try.
constexpr int kTemporaryNameAttempts = 100;

[[noreturn]] void throwErrno(const char* doing, int number) {
    throw FileProblem(std::string(doing) + ": " + std::generic_category().message(number));
}

// Owns a descriptor for the length of one call, so every throw path closes it.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, so that a failing close is seen.
    int close() { return ::close(std::exchange(fd_, -1)); }

private:
    int fd_;
};

// Reads to end of file and retries on EINTR. The limit is checked after each chunk, so a file that
// grew after fstat is still refused. With maxBytes 20000 and a 20001-byte file, the chunks are
// 16384 and then 3617 bytes, which makes 20001 > 20000, so it throws.
std::string readAtMost(int fd, std::int64_t maxBytes) {
    std::string bytes;
    char chunk[16384];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throwErrno("cannot read it", errno);
        if (got == 0) return bytes;
        bytes.append(chunk, static_cast<std::size_t>(got));
        if (static_cast<std::int64_t>(bytes.size()) > maxBytes) throw FileProblem("larger than " + std::to_string(maxBytes) + " bytes");
    }
}

// write may accept fewer bytes than asked, so `done` advances until the whole string is out.
void writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) throwErrno("cannot write it", errno);
        done += static_cast<std::size_t>(put);
    }
}

// Letters and digits from a seeded generator: unique enough, as O_EXCL catches a clash.
std::string randomSuffix() {
    // thread_local gives each thread its own generator, with no shared state. Only the low 32 bits
    // are kept, so the suffix has at most 7 base-36 digits.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::uint64_t number = generator() & 0xFFFFFFFFU;
    std::string suffix;
    do {
        // Each digit is put in front, so the most significant digit comes first. A zero still
        // yields "0" because the loop body runs once.
        suffix.insert(suffix.begin(), kDigits[number % 36]);
        number /= 36;
    } while (number != 0);
    return suffix;
}

std::string temporaryName(const std::string& target) {
    // For "/home/u/a.conf" this gives "/home/u/.a.conf.new-<pid>-<suffix>".
    const std::size_t slash = target.rfind('/') + 1;  // npos + 1 is 0: a bare name
    return target.substr(0, slash) + '.' + target.substr(slash) + ".new-" + std::to_string(::getpid()) + '-' +
           randomSuffix();
}

}  // namespace

std::optional<FileContent> readRegularFile(const std::string& path, std::int64_t maxBytes, LinkPolicy links) {
    // O_NOFOLLOW refuses only a symlink in the last component, and it shows up as ELOOP.
    const int noFollow = links == LinkPolicy::kRefuse ? O_NOFOLLOW : 0;
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | noFollow));
    if (fd.get() < 0 && errno == ENOENT) return std::nullopt;
    if (fd.get() < 0 && errno == ELOOP && noFollow) throw FileProblem("it is a symbolic link");
    if (fd.get() < 0) throwErrno("cannot open it", errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) throwErrno("cannot inspect it", errno);
    if (!S_ISREG(info.st_mode)) throw FileProblem("not a regular file");
    // This rejects a large file early, before anything is read.
    if (info.st_size > maxBytes) throw FileProblem("larger than " + std::to_string(maxBytes) + " bytes");
    // Masking with 0777 keeps only the permission bits and drops the type and the setuid, setgid
    // and sticky bits.
    return FileContent{readAtMost(fd.get(), maxBytes), static_cast<mode_t>(info.st_mode & 0777)};
}

void replaceFile(const std::string& path, const std::string& bytes, mode_t permissions) {
    std::error_code error;
    // An absolute target puts the temporary file in the same folder, so the rename stays on one
    // filesystem.
    const std::string target = std::filesystem::absolute(path, error).string();
    if (error) throw FileProblem("cannot find its folder: " + error.message());
    std::string temporary;
    int raw = -1;
    for (int attempt = 0; raw < 0 && attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = temporaryName(target);
        // Mode 0600 keeps partial contents private. O_EXCL with O_NOFOLLOW means an existing file
        // or link is never reused.
        raw = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (raw < 0 && errno != EEXIST) throwErrno("cannot create a file beside it", errno);
    }
    if (raw < 0) throw FileProblem("cannot create a file beside it: every name tried exists");
    Descriptor fd(raw);
    try {
        writeAll(fd.get(), bytes);
        // fchmod sets the requested bits exactly, unaffected by the umask that applied to open.
        if (::fchmod(fd.get(), permissions) != 0) throwErrno("cannot set its permissions", errno);
        if (::fsync(fd.get()) != 0) throwErrno("cannot flush it", errno);
        // After this call the destructor finds -1 and does not close again.
        if (fd.close() != 0) throwErrno("cannot write it", errno);
        // rename replaces whatever is at the target, including a symlink itself, rather than
        // following it.
        if (::rename(temporary.c_str(), target.c_str()) != 0) throwErrno("cannot replace it", errno);
    } catch (const FileProblem&) {
        ::unlink(temporary.c_str());
        // The unlink result is ignored, so the original problem is the one that propagates.
        throw;
    }
}

// lstat examines a symlink itself. A missing name returns false rather than throwing.
bool removeFileOrLink(const std::string& path) {
    const char* const name = path.c_str();
    struct stat info {};
    if (::lstat(name, &info) != 0) {
        if (errno == ENOENT) return false;
        throwErrno("cannot inspect it", errno);
    }
    // Folders, FIFOs, sockets and devices are refused.
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) throw FileProblem("not a regular file");
    if (::unlink(name) != 0) throwErrno("cannot delete it", errno);
    return true;
}

}  // namespace ombrix
