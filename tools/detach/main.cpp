// OmbrixDetach: deletes the viewer's settings, then the folder command "View in Slideshow".
// Silent when both succeed; a failure stops it with the error reported, and so does a
// published file that could not be removed.

#include "error_report.h"
#include "error_titles.h"
#include "file_association.h"

// The viewer's own settings store, so that the entry removed is the one the viewer writes.
#ifdef _WIN32
#include "registry_settings_store.h"
#include "win_registry.h"
#else
#include "desktop_store.h"
#include "ini_settings_store.h"
#endif

int main() {
    using namespace ombrix;
#ifdef _WIN32
    RegistrySettingsStore settings;
    WinRegistry registry;
#else
    IniSettingsStore settings;
    DesktopStore registry;
#endif
    FileAssociation association(registry);

    const std::string tool = "OmbrixDetach";
    try {
        settings.deleteApplication();
    } catch (const AppError& error) {
        return failTool(tool, {error});
    }
    try {
        association.DeleteVerbOnly("Folder", "View in Slideshow");
    } catch (const AssociationError& error) {
        return failTool(tool, {AppError(error.number(), error.what())});
    }
#ifndef _WIN32
    // The verb is gone from the store; a published file that could not be removed is still
    // listed there, and reported here.
    if (!registry.problems().empty())
        return failTool(tool, titledErrors(ErrorNumber::kPathFileAccess, registry.problems()));
#endif
    return 0;
}
