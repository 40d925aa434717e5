#pragma once
// Reading and replacing a small file that anyone may have tampered with: never blocking on
// a FIFO or device, never reading without bound, never writing through a symlink.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace ombrix {

// Why a file could not be read or replaced; the caller names the file.
class FileProblem : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class LinkPolicy { kFollow, kRefuse };

struct FileContent {
    std::string bytes;
    mode_t permissions;  // the file's permission bits
};

// The whole file, or nullopt when nothing exists at `path`. Throws FileProblem when it is
// not a regular file (with kRefuse: also when `path` itself is a symlink), is larger than
// `maxBytes`, or cannot be read.
std::optional<FileContent> readRegularFile(const std::string& path, std::int64_t maxBytes, LinkPolicy links);

// Puts `bytes` at `path` in one step: written to a new file made exclusively under a unique
// name in the same folder, flushed, then renamed over `path` (a symlink there is replaced,
// never followed). Throws FileProblem; `path` is then unchanged.
void replaceFile(const std::string& path, const std::string& bytes, mode_t permissions);

// Removes `path` when it is a regular file or a symlink (the link, not its target); true
// when it was there. Throws FileProblem for anything else or a failed removal.
bool removeFileOrLink(const std::string& path);

}  // namespace ombrix
