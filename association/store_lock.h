#pragma once
// One change to the Linux store at a time: an exclusive lock on a file in the store's folder,
// held from reading the store to the last published file.

#include <chrono>
#include <string>

#include "file_descriptor.h"

namespace ombrix {

class StoreLock {
public:
    // How long a change waits for the others before it gives up.
    static constexpr auto kLockWait = std::chrono::seconds(60);

    // Takes the lock on `name` in `folderFd` (created as needed, never through a symlink),
    // waiting for another holder until `deadline`. Empty on success, else the problem.
    std::string acquire(int folderFd, const std::string& name, const std::string& shownPath,
                        std::chrono::steady_clock::time_point deadline);
    // Unlinks the lock file while it is held, so that the folder can go; a second call, when
    // the name may already be another's lock file, does nothing.
    void removeFile(int folderFd, const std::string& name);
    bool held() const { return file_.valid(); }
    // Whether the held lock file is one this lock made (and so has to remove again).
    bool created() const { return created_; }
    // After a failed acquire: the folder was removed meanwhile (by a holder that emptied the
    // store), so the caller opens it anew and tries again.
    bool folderGone() const { return folderGone_; }

private:
    FileDescriptor file_;
    bool created_ = false;
    bool folderGone_ = false;
};

}  // namespace ombrix
