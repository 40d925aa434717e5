#pragma once
// Opening a file of the play list for reading: never blocking, regular files only, by its
// name within its folder.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "file_descriptor.h"

namespace ombrix {

// What tells one file from its replacement: a rename, a rewrite or a truncation changes one of these.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t sizeBytes = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
};

class ListedFile {
public:
    // kMissing: the file, or a folder on its way, is gone; kOther: it exists but stays shut.
    enum class Problem { kNone, kMissing, kNotRegular, kOther };

    // Opens `path` as its folder and then the name within it (so that a long name in a deep
    // folder opens), without blocking; a FIFO, device or folder is refused once open, with
    // symlinks followed.
    static ListedFile open(const std::string& path);


    Problem problem() const { return problem_; }
    // Why it failed, for a report ("not a regular file", or the system's message).
    std::string why() const;
    // The open descriptor, still owned by this object (-1 when it failed).
    int fd() const { return fd_.get(); }
    // Reads the file's first bytes into `head`, as many as it holds and as fit; how many were
    // read (0 when it cannot be read).
    std::size_t readHead(std::span<unsigned char> head) const;
    // Hands the descriptor over to the caller.
    int release() { return fd_.release(); }
    // The opened file's identity, taken from the descriptor.
    const FileIdentity& identity() const { return identity_; }

private:
    ListedFile() = default;

    FileDescriptor fd_;
    Problem problem_ = Problem::kNone;
    int error_ = 0;
    FileIdentity identity_;
};

// The identity of what `path` names now, symlinks followed; nullopt when it cannot be read.
std::optional<FileIdentity> currentIdentity(const std::string& path);

}  // namespace ombrix
