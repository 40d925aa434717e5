#include "viewer_settings.h"

#ifdef _WIN32
#include "win_registry.h"
#else
#include "app_error.h"
#include "settings.h"
#endif

namespace ombrix {

bool deleteViewerSettings(DeleteFailure& failure) {
#ifdef _WIN32
    if (deleteUserKeyTree("Software\\Ombrix")) return true;
    failure = {70, "Permission denied: cannot delete HKEY_CURRENT_USER\\Software\\Ombrix"};
    return false;
#else
    try {
        IniSettingsStore().deleteApplication();
        return true;
    } catch (const AppError& error) {
        failure = {error.number(), error.what()};
        return false;
    }
#endif
}

}  // namespace ombrix
