#pragma once
// The one wide form of a path that the viewer's file calls use, the listing and every open
// alike, so that a file listed under a long path also opens.

#include <string>

namespace ombrix {

// `path` (UTF-8) as UTF-16 for the system's file calls: unchanged while it is shorter than
// the shortest limit the system sets on a path (248 units, a folder's); longer, made absolute
// and normalised ("/" to "\", "." and ".." resolved) and put in the "\\?\" form ("\\?\UNC\"
// for a share), which passes that limit. A path already in a device form stays as it is.
std::wstring fileSystemPath(const std::string& path);

}  // namespace ombrix
