#pragma once
// The one platform call the folder scan needs: the entries of a folder with their kinds.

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

// Calls `visit` for every entry of `folder` (a path ending in its separator) except "."
// and ".."; false when the folder cannot be opened.
bool listFolder(const std::string& folder, const std::function<void(const FolderEntry&)>& visit);

// About how many bytes the names in `folder` take, at most kMaxFolderHintBytes; 0 when the
// platform cannot tell cheaply. Only for reserving room before a listing.
inline constexpr std::size_t kMaxFolderHintBytes = std::size_t{64} << 20;
std::size_t folderBytesHint(const std::string& folder);

}  // namespace ombrix
