#pragma once
// Reading and replacing files below a folder without trusting what others may have put
// there: no blocking opens, no symlink followed on the way down, no fixed temporary names.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ombrix {

// An owned file descriptor, closed when it goes.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(FileHandle&& other) noexcept : fd_(other.release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release();

private:
    int fd_ = -1;
};

// What a failed call did, worded for the user: "<what> <path>: <strerror>".
std::string describeFailure(const std::string& what, const std::string& path, int errorNumber);

// A whole regular file (symlinks followed), at most `maxBytes`; a missing file reads as
// nullopt text with no problem. Anything else (a FIFO, a device, too large) is a problem.
struct ReadOutcome {
    std::optional<std::string> text;
    std::string problem;  // empty when all went well
};
ReadOutcome readRegularFile(int folderFd, const std::string& name, const std::string& shownPath,
                            std::size_t maxBytes);

// Opens (and with `create` makes, mode 0755) each folder of `relative` below `baseFd`,
// refusing a symlink at any step. Invalid handle on failure, errno set.
FileHandle openFolderBelow(int baseFd, const std::string& relative, bool create);

// Opens `path` as a folder, symlinks followed (the user's own choice of location).
FileHandle openFolder(const std::string& path, bool create);

// Writes `content` to a new, uniquely named file in `folderFd` (created exclusively, links
// never followed), gives it `mode`, then renames it over `name`. Empty or the problem.
std::string replaceFile(int folderFd, const std::string& name, const std::string& shownPath,
                        const std::string& content, unsigned mode);

// True when `name` in `folderFd` is a regular file itself (not a symlink) whose first
// `maxBytes` hold `marker`.
bool isRegularFileHolding(int folderFd, const std::string& name, const std::string& marker, std::size_t maxBytes);

}  // namespace ombrix
