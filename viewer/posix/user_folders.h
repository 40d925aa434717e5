#pragma once
// The user's home and XDG base folders on Linux, without Qt: an XDG variable counts only when
// it holds an absolute path (the base-directory rules say to ignore a relative one), and a
// missing HOME is taken from the password database, not guessed as "/".

#include <optional>
#include <string>

namespace ombrix {

// `value` when it is set and an absolute path; nullopt for unset, empty or relative.
std::optional<std::string> xdgBaseFolder(const char* value);

// The home folder the password database gives the process's real user; nullopt when the
// user has no entry or it names no absolute folder.
std::optional<std::string> passwordHome();

// `home` when it is an absolute path, cleaned of ".", ".." and doubled or trailing slashes;
// otherwise passwordHome(); "/" when neither names a folder.
std::string homeFolderFrom(const char* home);

// xdgBaseFolder(`xdgValue`), else homeFolderFrom(`home`) followed by `belowHome`
// ("/.config", "/.local/share").
std::string baseFolderFrom(const char* xdgValue, const char* home, const std::string& belowHome);

// Makes this process's environment say what the functions above find, for every later reader
// (the toolkit too, which takes a relative XDG folder as given and even makes it below the
// working folder): unsets XDG_RUNTIME_DIR, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and
// XDG_STATE_HOME where they hold a relative path, sets HOME to passwordHome() where it names no
// absolute folder, and sets TMPDIR to the temporary folder's rule (temporary_folder.h) where it
// is set to something else (the toolkit takes an empty, relative or missing one for "", the
// root). Only before a second thread exists.
void settleUserFolderVariables();

}  // namespace ombrix
