#pragma once
// Deleting the viewer's whole settings entry: the INI file on Linux (a symlink there is
// removed itself, never its target; anything else but a file is refused), the registry key
// HKEY_CURRENT_USER\Software\Ombrix on Windows. An absent entry is no failure.

#include <string>

namespace ombrix {

// Empty on success; otherwise the error's number and description.
struct DeleteFailure {
    int number = 0;
    std::string description;
};

// True on success; fills `failure` otherwise.
bool deleteViewerSettings(DeleteFailure& failure);

}  // namespace ombrix
