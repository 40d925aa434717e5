// OmbrixDetach: deletes the viewer's settings, then the folder command "View in Slideshow",
// then the keys above the command that attach made and nothing else uses (Folder\shell,
// Folder). Silent when all succeed; a failure stops it with the error reported, and so does a
// published file that could not be removed.

#include "error_report.h"
#include "error_titles.h"
#include "file_association.h"
#include "tool_arguments.h"
#include "verb_parents.h"

// The viewer's own settings store, so that the entry removed is the one the viewer writes.
#ifdef _WIN32
#include "registry_settings_store.h"
#include "win_registry.h"
#else
#include "desktop_store.h"
#include "ini_settings_store.h"
#endif

namespace {

constexpr const char* kUsage =
    "Usage: OmbrixDetach\n"
    "Deletes the settings of Ombrix, then the folder command \"View in Slideshow\" that\n"
    "OmbrixAttach added to the file managers.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "  --version      print the version and exit\n";

}  // namespace

int main(int argc, char* argv[]) {
    using namespace ombrix;
    const std::string tool = "OmbrixDetach";
    // Checked before the settings are opened: an argument not understood deletes nothing.
    const ToolRequest request = toolRequest({argv + 1, argv + argc}, tool, kUsage, OMBRIX_VERSION);
    if (request.action == ToolRequest::Action::kPrint) return printToolInfo(tool, request.text);
    if (request.action == ToolRequest::Action::kRefuse)
        return failTool(tool, titledErrors(ErrorNumber::kInvalidCall,
                                           {"unknown argument \"" + request.text + "\" (it takes none; see --help)"}));
#ifdef _WIN32
    RegistrySettingsStore settings;
    WinRegistry registry;
#else
    IniSettingsStore settings;
    DesktopStore registry;
#endif
    FileAssociation association(registry);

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
    if (!removeUnusedVerbParents(registry, "Folder"))
        return failTool(tool, titledErrors(ErrorNumber::kPathFileAccess, {registry.failureDescription()}));
    return 0;
}
