#pragma once
// An owned file descriptor and opening folders with it, the base of every careful file call.

#include <string>
#include <vector>

namespace ombrix {

// An owned descriptor, closed when it goes; a failed open keeps its error number.
class FileDescriptor {
public:
    FileDescriptor() = default;
    // Takes `fd` over; when it is negative, keeps the current errno as the reason.
    explicit FileDescriptor(int fd);
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Why the open failed (an errno value); 0 for a valid descriptor.
    int errorNumber() const { return error_; }
    // Hands the descriptor over to the caller.
    int release();
    // Closes now, so that a failing close is seen: 0, or the errno of the failure.
    int close();

private:
    int fd_ = -1;
    int error_ = 0;
};

// Opens `path` as a folder, symlinks followed (a location the user chose); with `create`,
// makes the missing folders first. Invalid, with the reason, on failure.
FileDescriptor openFolder(const std::string& path, bool create);

// Opens (and with `create` makes, mode 0755) each folder of `relative` below `baseFd`,
// refusing a symlink at any step. Invalid, with the reason, on failure. `made`, when given,
// gets the path below `baseFd` of each folder this call made, outermost first.
FileDescriptor openFolderBelow(int baseFd, const std::string& relative, bool create,
                               std::vector<std::string>* made = nullptr);

// True when `name` in `folderFd` (a symlink not followed) is the very file open as `fd`:
// it was neither removed nor replaced since.
bool isStillNamed(int folderFd, const std::string& name, int fd);

// The folder holding `path` ("." for a bare name), opened only as the base of lookups, so
// that a long name in a deep folder still opens; `name` is what is left of `path`.
struct ContainingFolder {
    FileDescriptor folder;
    std::string name;
};
ContainingFolder openContainingFolder(const std::string& path);

}  // namespace ombrix
