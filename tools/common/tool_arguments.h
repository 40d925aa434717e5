#pragma once
// What a folder-command tool's command line asks for: its work, a text to print, or nothing
// at all because an argument is unknown.

#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

struct ToolRequest {
    enum class Action { kRun, kPrint, kRefuse };
    Action action = Action::kRun;
    std::string text;  // kPrint: the text for stdout; kRefuse: the argument not understood
};

// kRun for no arguments; kPrint with `usage` for a lone --help or -h and with "`program`
// `version`" for a lone --version (the spellings the viewer accepts); kRefuse naming the
// first argument that is not one of those for anything else.
ToolRequest toolRequest(const std::vector<std::string>& arguments, std::string_view program, std::string_view usage,
                        std::string_view version);

// Writes `text` to stdout: 0 when written, 1 with the reason on stderr otherwise.
int printToolInfo(const std::string& tool, const std::string& text);

}  // namespace ombrix
