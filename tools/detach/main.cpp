// OmbrixDetach: deletes the viewer's settings, then the folder command "View in Slideshow".
// Silent when both succeed; a failure stops it with the error reported, and so does a
// published file that could not be removed.

#include "file_association.h"
#include "tool_report.h"
#include "viewer_settings.h"

#ifdef _WIN32
#include "win_registry.h"
#else
#include "desktop_store.h"
#endif

#ifndef _WIN32
namespace {

constexpr int kPathFileAccess = 75;

}  // namespace
#endif

int main() {
    using namespace ombrix;
    const std::string tool = "OmbrixDetach";
#ifdef _WIN32
    WinRegistry registry;
#else
    DesktopStore registry;
#endif
    FileAssociation association(registry);

    DeleteFailure failure;
    if (!deleteViewerSettings(failure)) {
        reportToolError(tool, failure.number, failure.description);
        return 1;
    }
    try {
        association.DeleteVerbOnly("Folder", "View in Slideshow");
    } catch (const AssociationError& error) {
        reportToolError(tool, error.number(), error.what());
        return 1;
    }
#ifndef _WIN32
    // The verb is gone from the store; a published file that could not be removed is still
    // listed there, and reported here.
    if (!registry.problems().empty()) {
        reportToolError(tool, kPathFileAccess, registry.problems());
        return 1;
    }
#endif
    return 0;
}
