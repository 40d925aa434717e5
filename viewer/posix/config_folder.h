#pragma once
// Where the user's configuration files live on Linux, found by the XDG rules without Qt, so
// that the tools reach the viewer's settings without linking it.

#include <string>

namespace ombrix {

// The folder Qt names GenericConfigLocation: `xdgConfigHome` as given when it is set and
// not empty, else `home` cleaned of ".", ".." and doubled or trailing slashes ("/" when
// unset or empty) followed by "/.config".
std::string configFolderFrom(const char* xdgConfigHome, const char* home);

// configFolderFrom this process's environment as it was when the program started.
const std::string& userConfigFolder();

}  // namespace ombrix
