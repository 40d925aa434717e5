/*
 * Reads, replaces and removes small files through raw POSIX calls, turning each failure into a
 * FileProblem that says what failed. Reading checks the opened descriptor's type and size, then
 * reads under a running cap. Replacing writes an exclusively created temporary beside the target,
 * flushes it and renames it over the target. Removing inspects the path itself with lstat.
 */
#include "checked_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace ombrix {

namespace {

constexpr int kTemporaryNameAttempts = 100;

[[noreturn]] void throwErrno(const char* doing, int number) {
    throw FileProblem(std::string(doing) + ": " + std::strerror(number));
}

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

QByteArray readAtMost(int fd, qint64 maxBytes) {
    QByteArray bytes;
    char chunk[16384];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A read interrupted by a signal is retried instead of counted as a failure.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throwErrno("cannot read it", errno);
        if (got == 0) return bytes;
        bytes.append(chunk, got);
        // The fstat size may be stale or the file may grow, so the cap is enforced again on the
        // bytes actually read.
        if (bytes.size() > maxBytes) throw FileProblem("larger than " + std::to_string(maxBytes) + " bytes");
    }
}

void writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) throwErrno("cannot write it", errno);
        done += put;
    }
}

QByteArray temporaryName(const QByteArray& target) {
    // With no slash, lastIndexOf gives -1, so the folder is empty and the name is the whole
    // target; for example, /a/b.conf becomes /a/.b.conf.new- followed by the pid and a base-36
    // random number.
    const QByteArray folder = target.left(target.lastIndexOf('/') + 1);
    const QByteArray name = target.mid(target.lastIndexOf('/') + 1);
    return folder + '.' + name + ".new-" + QByteArray::number(::getpid()) + '-' +
           QByteArray::number(QRandomGenerator::global()->generate(), 36);
}

}  // namespace

std::optional<FileContent> readRegularFile(const QString& path, qint64 maxBytes, LinkPolicy links) {
    const int noFollow = links == LinkPolicy::kRefuse ? O_NOFOLLOW : 0;
    // O_NONBLOCK keeps open from waiting on a FIFO's writer, and the type check below then refuses
    // such a file.
    Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | noFollow));
    if (fd.get() < 0 && errno == ENOENT) return std::nullopt;
    // With O_NOFOLLOW, ELOOP means the last part of the path is a symlink.
    if (fd.get() < 0 && errno == ELOOP && noFollow) throw FileProblem("it is a symbolic link");
    if (fd.get() < 0) throwErrno("cannot open it", errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) throwErrno("cannot inspect it", errno);
    if (!S_ISREG(info.st_mode)) throw FileProblem("not a regular file");
    if (info.st_size > maxBytes) throw FileProblem("larger than " + std::to_string(maxBytes) + " bytes");
    return FileContent{readAtMost(fd.get(), maxBytes), static_cast<mode_t>(info.st_mode & 0777)};
}

void replaceFile(const QString& path, const QByteArray& bytes, mode_t permissions) {
    const QByteArray target = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    QByteArray temporary;
    int raw = -1;
    // A new name is tried only while the previous one exists; any other open failure ends the call
    // at once.
    for (int attempt = 0; raw < 0 && attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = temporaryName(target);
        // O_EXCL and O_NOFOLLOW make open fail rather than reuse an existing file or follow a
        // link; mode 0600 holds until fchmod.
        raw = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (raw < 0 && errno != EEXIST) throwErrno("cannot create a file beside it", errno);
    }
    if (raw < 0) throw FileProblem("cannot create a file beside it: every name tried exists");
    Descriptor fd(raw);
    try {
        writeAll(fd.get(), bytes);
        if (::fchmod(fd.get(), permissions) != 0) throwErrno("cannot set its permissions", errno);
        if (::fsync(fd.get()) != 0) throwErrno("cannot flush it", errno);
        // Closing before the rename lets a failed close count as a failed write.
        if (fd.close() != 0) throwErrno("cannot write it", errno);
        if (::rename(temporary.constData(), target.constData()) != 0) throwErrno("cannot replace it", errno);
    } catch (const FileProblem&) {
        ::unlink(temporary.constData());
        throw;
    }
}

bool removeFileOrLink(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0) {
        if (errno == ENOENT) return false;
        throwErrno("cannot inspect it", errno);
    }
    // Anything else, such as a folder, is refused before unlink is tried.
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) throw FileProblem("not a regular file");
    if (::unlink(name.constData()) != 0) throwErrno("cannot delete it", errno);
    return true;
}

}  // namespace ombrix
