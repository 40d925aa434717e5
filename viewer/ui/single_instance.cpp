#include "single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <string>
#include <system_error>

#include "error_titles.h"
#include "user_folders.h"

namespace ombrix {

namespace {

// Unlike strerror's text, which may sit in a buffer every thread shares, this one is ours.
std::string errnoText(int number) { return std::generic_category().message(number); }

[[noreturn]] void throwLockError(const QString& path, const std::string& why) {
    throw titledError(ErrorNumber::kPathFileAccess, "cannot use the single-instance lock %1 (%2)",
                      {path.toStdString(), why});
}

// In a shared temporary folder another user may have made the name first: use the folder
// only when it is a real folder of ours that nobody else can enter.
void requirePrivateFolder(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) throwLockError(folder, errnoText(errno));
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0) throwLockError(folder, errnoText(errno));
    if (!S_ISDIR(info.st_mode)) throwLockError(folder, "not a folder");
    if (info.st_uid != ::getuid()) throwLockError(folder, "owned by another user");
    if ((info.st_mode & 0777) != 0700) throwLockError(folder, "others may enter it; its mode must be 0700");
}

// Without a runtime folder: $TMPDIR (or /tmp)/Ombrix-<uid>.
QString fallbackLockFolder() { return QDir::tempPath() + QStringLiteral("/Ombrix-") + QString::number(::getuid()); }

QString lockPath() {
    // Qt's reader, unlike getenv, holds the lock that its own environment writes take.
    // A relative value counts as unset, as the XDG rules say: it would name a folder below
    // wherever the viewer was started.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (const auto folder = xdgBaseFolder(runtime.constData()))
        return QFile::decodeName(QByteArray::fromStdString(*folder)) + QStringLiteral("/Ombrix.lock");
    const QString folder = fallbackLockFolder();
    requirePrivateFolder(folder);
    return folder + QStringLiteral("/Ombrix.lock");
}

}  // namespace

bool acquireSingleInstanceLock() {
    const QString path = lockPath();
    // O_NOFOLLOW: a planted link must not make us open another file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throwLockError(path, errnoText(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;  // fd stays open: the lock lives with us
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return false;
    throwLockError(path, errnoText(error));
}

}  // namespace ombrix
