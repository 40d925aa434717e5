// OmbrixDetach: deletes the viewer's settings, then the folder command "View in Slideshow".
// Silent when both succeed; a failure stops it with the error reported, and so does a
// published file that could not be removed.

#include "app_error.h"
#include "error_report.h"
#include "file_association.h"
#include "viewer_settings.h"

#ifdef _WIN32
#include "win_registry.h"
#else
#include "desktop_store.h"
#endif

namespace {

const std::string kTool = "OmbrixDetach";

int fail(const ombrix::AppError& error) {
    ombrix::reportErrors(kTool, {error}, ombrix::ErrorBox::kWithoutTerminal);
    return 1;
}

}  // namespace

int main() {
    using namespace ombrix;
#ifdef _WIN32
    WinRegistry registry;
#else
    DesktopStore registry;
#endif
    FileAssociation association(registry);

    if (const auto failure = deleteViewerSettings()) return fail(*failure);
    try {
        association.DeleteVerbOnly("Folder", "View in Slideshow");
    } catch (const AssociationError& error) {
        return fail(AppError(error.number(), error.what()));
    }
#ifndef _WIN32
    // The verb is gone from the store; a published file that could not be removed is still
    // listed there, and reported here.
    if (!registry.problems().empty()) {
        reportErrors(kTool, ErrorNumber::kPathFileAccess, registry.problems(), ErrorBox::kWithoutTerminal);
        return 1;
    }
#endif
    return 0;
}
