#pragma once
// Where the user's configuration files live on Linux, found by the XDG rules without Qt, so
// that the tools reach the viewer's settings without linking it.

#include <string>

namespace ombrix {

// The folder Qt names GenericConfigLocation, by the XDG rules: `xdgConfigHome` when it is an
// absolute path, else the home folder (homeFolderFrom(`home`): HOME when absolute, else the
// password database's) followed by "/.config". Qt itself takes a relative value as given and
// "/" for a missing HOME; this finds the folder where the rules put it.
std::string configFolderFrom(const char* xdgConfigHome, const char* home);

// configFolderFrom this process's environment as it was when the program started.
const std::string& userConfigFolder();

}  // namespace ombrix
