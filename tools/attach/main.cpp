// OmbrixAttach: adds "View in Slideshow" to the context menu of folders. No window; errors
// only where the command could not be published (Linux desktops).

#include "attach_command.h"
#include "error_report.h"
#include "error_titles.h"
#include "file_association.h"
#include "own_folder.h"

#ifdef _WIN32
#include "win_registry.h"
#else
#include "desktop_store.h"
#endif

namespace {

// The folder command cannot be published: reported, and the tool fails.
int refuse(const std::vector<std::string>& why) {
    return ombrix::failTool("OmbrixAttach", ombrix::titledErrors(ombrix::ErrorNumber::kInvalidCall, why));
}

}  // namespace

int main() {
    using namespace ombrix;
#ifdef _WIN32
    WinRegistry registry;
    const auto command = attachCommandLine(ownFolder(), '\\', "Ombrix.exe");
#else
    DesktopStore registry;
    const auto command = attachCommandLine(ownFolder(), '/', "Ombrix");
#endif
    if (!command)
        return refuse({"the tools' folder holds a double quote, which a command line cannot express: " + ownFolder()});
#ifndef _WIN32
    // Menu files are UTF-8 text: other bytes would publish a command that starts nothing.
    if (!isValidUtf8(ownFolder()))
        return refuse({"the tools' folder holds bytes that are not UTF-8, which a command line cannot express: " +
                       ownFolder()});
#endif
    FileAssociation association(registry);
    association.AddVerbNoDefault("Folder", "View in Slideshow", *command);
#ifndef _WIN32
    if (!registry.problems().empty()) return refuse(registry.problems());
#endif
    return 0;
}
