#pragma once
// One change to the Linux store at a time: an exclusive lock on a file in the store's folder,
// held from reading the store to the last published file.

#include <string>

#include "file_descriptor.h"

namespace ombrix {

class StoreLock {
public:
    // Takes the lock on `name` in `folderFd` (created as needed, never through a symlink),
    // waiting a bounded time for another holder. Empty on success, else the problem.
    std::string acquire(int folderFd, const std::string& name, const std::string& shownPath);
    // Unlinks the lock file while it is held, so that the folder can go.
    void removeFile(int folderFd, const std::string& name);
    bool held() const { return file_.valid(); }
    // After a failed acquire: the folder was removed meanwhile (by a holder that emptied the
    // store), so the caller opens it anew and tries again.
    bool folderGone() const { return folderGone_; }

private:
    FileDescriptor file_;
    bool folderGone_ = false;
};

}  // namespace ombrix
