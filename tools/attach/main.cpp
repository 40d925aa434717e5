// OmbrixAttach: adds "View in Slideshow" to the context menu of folders. No window; errors
// only where the command could not be published (Linux desktops).

#include "attach_command.h"
#include "file_association.h"
#include "own_folder.h"
#include "tool_report.h"

#ifdef _WIN32
#include "win_registry.h"
#else
#include "desktop_store.h"
#endif

namespace {

constexpr int kInvalidArgument = 5;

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
    if (!command) {
        reportToolError("OmbrixAttach", kInvalidArgument,
                        "the tools' folder holds a double quote, which a command line cannot express: " + ownFolder());
        return 1;
    }
#ifndef _WIN32
    // Menu files are UTF-8 text: other bytes would publish a command that starts nothing.
    if (!isValidUtf8(ownFolder())) {
        reportToolError("OmbrixAttach", kInvalidArgument,
                        "the tools' folder holds bytes that are not UTF-8, which a command line cannot express: " +
                            ownFolder());
        return 1;
    }
#endif
    FileAssociation association(registry);
    association.AddVerbNoDefault("Folder", "View in Slideshow", *command);
#ifndef _WIN32
    if (!registry.problems().empty()) {
        reportToolError("OmbrixAttach", kInvalidArgument, registry.problems());
        return 1;
    }
#endif
    return 0;
}
