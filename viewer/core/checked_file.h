#pragma once
// Reading and replacing a small file that anyone may have tampered with: never blocking on
// a FIFO or device, never reading without bound, never writing through a symlink.

#include <QByteArray>
#include <QString>
#include <optional>
#include <stdexcept>
#include <sys/types.h>

namespace ombrix {

// Why a file could not be read or replaced; the caller names the file.
class FileProblem : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class LinkPolicy { kFollow, kRefuse };

struct FileContent {
    QByteArray bytes;
    mode_t permissions;  // the file's permission bits
};

// The whole file, or nullopt when nothing exists at `path`. Throws FileProblem when it is
// not a regular file (with kRefuse: also when `path` itself is a symlink), is larger than
// `maxBytes`, or cannot be read.
std::optional<FileContent> readRegularFile(const QString& path, qint64 maxBytes, LinkPolicy links);

// Puts `bytes` at `path` in one step: written to a new file made exclusively under a unique
// name in the same folder, flushed, then renamed over `path` (a symlink there is replaced,
// never followed). Throws FileProblem; `path` is then unchanged.
void replaceFile(const QString& path, const QByteArray& bytes, mode_t permissions);

// Removes `path` when it is a regular file or a symlink (the link, not its target); true
// when it was there. Throws FileProblem for anything else or a failed removal.
bool removeFileOrLink(const QString& path);

}  // namespace ombrix
