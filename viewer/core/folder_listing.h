#pragma once
// The port through which the scan reads folders: a folder's entries with their kinds. The
// platform layer implements it; the front end hands one to the show.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace ombrix {

// Symlinks (and other links the platform has) are followed to decide: a link to a folder
// is kLinkedFolder, a link to anything else or to nothing kNonFolder.
enum class EntryKind { kNonFolder, kFolder, kLinkedFolder };

// `name` is UTF-8 on Windows and the raw bytes on Linux; valid only during the call.
struct FolderEntry {
    std::string_view name;
    EntryKind kind;
};

using FolderVisitor = std::function<void(const FolderEntry&)>;

inline constexpr std::size_t kMaxFolderHintBytes = std::size_t{64} << 20;

class FolderLister {
public:
    virtual ~FolderLister() = default;

    // Calls `visit` for every entry of `folder` (a path ending in its separator) except "."
    // and ".."; false when the folder cannot be opened. Safe to call from any thread.
    virtual bool list(const std::string& folder, const FolderVisitor& visit) const = 0;
    // About how many bytes the names in `folder` take, at most kMaxFolderHintBytes; 0 when
    // the platform cannot tell cheaply. Only for reserving room before a listing.
    virtual std::size_t bytesHint(const std::string& folder) const = 0;
};

}  // namespace ombrix
