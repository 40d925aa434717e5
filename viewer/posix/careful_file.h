#pragma once
// Reading, replacing and removing small files that anyone may have tampered with: never
// blocking on a FIFO or device, never reading without bound, never writing through a symlink.

#include <fcntl.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "file_descriptor.h"

namespace ombrix {

// What stopped a careful file call: the step that failed and the system's error number
// there (0 when the file itself was refused). A default-made problem means all went well.
class FileProblem {
public:
    enum class Step {
        kNone,
        kOpen,
        kSymlink,
        kInspect,
        kNotRegular,
        kTooLarge,
        kRead,
        kCreate,
        kNoFreeName,
        kWrite,
        kPermissions,
        kFlush,
        kReplace,
        kDelete,
    };

    FileProblem() = default;
    FileProblem(Step step, int errorNumber, std::int64_t limitBytes = 0)
        : step_(step), errorNumber_(errorNumber), limitBytes_(limitBytes) {}

    explicit operator bool() const { return step_ != Step::kNone; }
    Step step() const { return step_; }
    int errorNumber() const { return errorNumber_; }
    // The size bound that a kTooLarge file passed.
    std::int64_t limitBytes() const { return limitBytes_; }
    // The reason in a few words, for a report that names the file itself
    // ("not a regular file", "cannot open it: Permission denied").
    std::string why() const;

private:
    Step step_ = Step::kNone;
    int errorNumber_ = 0;
    std::int64_t limitBytes_ = 0;
};

// What a failed call did, worded for the user: "<what> <path>: <system message>".
std::string describeFailure(const std::string& what, const std::string& path, int errorNumber);

enum class LinkPolicy { kFollow, kRefuse };

struct FileContent {
    std::string bytes;
    mode_t permissions = 0;  // the file's permission bits
};

// A whole regular file, or no content and no problem when nothing exists there.
struct FileRead {
    std::optional<FileContent> content;
    FileProblem problem;
};

// Reads `name` in `folderFd` (a path of its own with AT_FDCWD) whole, without blocking.
// A problem when it is not a regular file (with kRefuse: also when `name` itself is a
// symlink), is larger than `maxBytes`, or cannot be read.
FileRead readRegularFile(int folderFd, const std::string& name, std::int64_t maxBytes, LinkPolicy links);
inline FileRead readRegularFile(const std::string& path, std::int64_t maxBytes, LinkPolicy links) {
    return readRegularFile(AT_FDCWD, path, maxBytes, links);
}

// True when `name` in `folderFd` is a regular file itself (not a symlink) whose first
// `maxBytes` hold `marker`.
bool isRegularFileHolding(int folderFd, const std::string& name, const std::string& marker, std::int64_t maxBytes);

// Writes all of `bytes` to `fd`, going on after an interrupted write; the errno of a failure, or 0.
int writeAll(int fd, const std::string& bytes);

// Puts `bytes` at `name` in `folderFd` (a path of its own with AT_FDCWD) in one step:
// written to a new file made exclusively under a unique random name beside it, given
// `permissions`, flushed, then renamed over `name` (a symlink there is replaced, never
// followed). On a problem `name` is unchanged and the new file is gone.
FileProblem replaceFile(int folderFd, const std::string& name, const std::string& bytes, mode_t permissions);
inline FileProblem replaceFile(const std::string& path, const std::string& bytes, mode_t permissions) {
    return replaceFile(AT_FDCWD, path, bytes, permissions);
}

// True for the name replaceFile gives the new file for `name` (a bare name):
// "." + name + ".tmp-" + 12 lower-case hex digits.
bool isTemporaryNameOf(const std::string& candidate, const std::string& name);

// Removes from `folderFd` what replaceFile calls killed on the way left behind for any of
// `names`: entries named as isTemporaryNameOf says that are regular files themselves (a
// symlink, folder or anything else of that name stays). The first problem, listing the
// folder or removing a file; the other files are still tried.
FileProblem removeStrayTemporaries(int folderFd, const std::vector<std::string>& names);

// Removes `path` when it is a regular file or a symlink (the link, not its target);
// `removed` says whether it was there. Anything else is a problem and stays.
struct Removal {
    bool removed = false;
    FileProblem problem;
};
Removal removeFileOrLink(const std::string& path);

}  // namespace ombrix
