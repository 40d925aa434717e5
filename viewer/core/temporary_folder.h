#pragma once
// Where the program's temporary files go, and the private folder below it that stands in for
// a missing runtime folder: never the root, never below the working folder.

#include <functional>
#include <optional>
#include <string>

namespace ombrix {

// The temporary folder when TMPDIR names none that counts.
inline constexpr const char* kDefaultTemporaryFolder = "/tmp";

// `tmpdir` (TMPDIR's value, nullptr when unset) when it is an absolute path other than the root
// that `isFolder` accepts; kDefaultTemporaryFolder otherwise (unset, empty, relative, missing).
std::string temporaryFolderFrom(const char* tmpdir, const std::function<bool(const std::string&)>& isFolder);

// `xdgRuntimeDir` when it is an absolute path other than the root; nullopt otherwise.
std::optional<std::string> runtimeFolderFrom(const char* xdgRuntimeDir);

// The private folder that stands in for a missing runtime folder: "<temporary>/Ombrix-<userId>".
std::string privateRuntimeFolder(const std::string& temporary, unsigned long userId);

}  // namespace ombrix
