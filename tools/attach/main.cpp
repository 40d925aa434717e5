// OmbrixAttach: adds "View in Slideshow" to the context menu of folders. No window; errors
// only where the command could not be published (a store or registry write refused).

#include "attach_command.h"
#include "error_report.h"
#include "error_titles.h"
#include "file_association.h"
#include "own_folder.h"
#include "tool_arguments.h"

#ifdef _WIN32
#include "win_registry.h"
#else
#include "desktop_store.h"
#endif

namespace {

constexpr const char* kUsage =
    "Usage: OmbrixAttach\n"
    "Adds \"View in Slideshow\" to the context menu of folders in the file managers; the\n"
    "command starts the Ombrix beside this program. OmbrixDetach removes it.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "  --version      print the version and exit\n";

constexpr char kTool[] = "OmbrixAttach";

// The folder command cannot be published: reported, and the tool fails.
int refuse(const std::vector<std::string>& why) {
    return ombrix::failTool(kTool, ombrix::titledErrors(ombrix::ErrorNumber::kInvalidCall, why));
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace ombrix;
    // Checked before anything is read or written: an argument not understood changes nothing.
    const ToolRequest request = toolRequest({argv + 1, argv + argc}, kTool, kUsage, OMBRIX_VERSION);
    if (request.action == ToolRequest::Action::kPrint) return printToolInfo(kTool, request.text);
    if (request.action == ToolRequest::Action::kRefuse)
        return refuse({"unknown argument \"" + request.text + "\" (it takes none; see --help)"});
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
    if (!registry.problems().empty()) return refuse(registry.problems());
    return 0;
}
