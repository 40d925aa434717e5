/*
 * Deletes the viewer's settings with each platform's own means and returns any failure as an
 * AppError instead of throwing it.
 */
#include "viewer_settings.h"

#include "error_titles.h"

#ifdef _WIN32
#include "win_registry.h"
#else
#include "ini_settings_store.h"
#endif

namespace ombrix {

std::optional<AppError> deleteViewerSettings() {
#ifdef _WIN32
    // A false return, whatever its cause, becomes one permission-denied error naming the key.
    if (deleteUserKeyTree("Software\\Ombrix")) return std::nullopt;
    return titledError(ErrorNumber::kPermissionDenied, "cannot delete HKEY_CURRENT_USER\\Software\\Ombrix");
#else
    try {
        IniSettingsStore().deleteApplication();
        return std::nullopt;
    } catch (const AppError& error) {
        return error;
    }
#endif
}

}  // namespace ombrix
