#pragma once
// Deleting the viewer's whole settings entry: the INI file on Linux (a symlink there is
// removed itself, never its target; anything else but a file is refused), the registry key
// HKEY_CURRENT_USER\Software\Ombrix on Windows. An absent entry is no failure.

#include <optional>

#include "app_error.h"

namespace ombrix {

// Nothing on success; otherwise what went wrong.
std::optional<AppError> deleteViewerSettings();

}  // namespace ombrix
