#include "tool_arguments.h"

#include <cstdio>
#include <optional>

#include "command_line.h"

namespace ombrix {

namespace {

// A tool has no folder argument: an info option never names a folder for it.
std::optional<std::string> infoText(const std::vector<std::string>& arguments, std::string_view version) {
    return requestedInfoText(arguments, [](const std::string&) { return false; }, version);
}

}  // namespace

ToolRequest toolRequest(const std::vector<std::string>& arguments, std::string_view program, std::string_view usage,
                        std::string_view version) {
    if (arguments.empty()) return {ToolRequest::Action::kRun, {}};
    if (const auto info = infoText(arguments, version)) {
        // The core answers with the viewer's usage and name; a tool prints its own instead.
        const bool versionAsked = info == infoText({"--version"}, version);
        return {ToolRequest::Action::kPrint,
                versionAsked ? std::string(program) + " " + std::string(version) + "\n" : std::string(usage)};
    }
    for (const std::string& argument : arguments)
        if (!infoText({argument}, version)) return {ToolRequest::Action::kRefuse, argument};
    // Only info options, but more than one: the second is the one not expected.
    return {ToolRequest::Action::kRefuse, arguments[1]};
}

int printToolInfo(const std::string& tool, const std::string& text) {
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
    std::perror((tool + ": writing to standard output").c_str());
    return 1;
}

}  // namespace ombrix
