/*
 * Checks how toolRequest reads the tool's arguments. With no arguments the tool runs. A single
 * --help or -h prints the usage text, and a single --version prints the tool name and version on
 * one line. Anything else is refused.
 */
#include <gtest/gtest.h>

#include "tool_arguments.h"

namespace ombrix {
namespace {

TEST(ToolArguments, OnlyNoneOrALoneInfoOptionIsUnderstood) {
    using Action = ToolRequest::Action;
    struct Case {
        std::vector<std::string> arguments;
        Action action;
        const char* text;
    };
    // A refusal names the first argument that breaks the rule: an unknown or misspelt option, or
    // any argument following a lone info option, as --version after --help.
    const Case cases[] = {
        {{}, Action::kRun, ""},
        {{"--help"}, Action::kPrint, "usage\n"},
        {{"-h"}, Action::kPrint, "usage\n"},
        {{"--version"}, Action::kPrint, "OmbrixTool 1.2.3\n"},
        {{"--hepl"}, Action::kRefuse, "--hepl"},
        {{"-help"}, Action::kRefuse, "-help"},
        {{"--Help"}, Action::kRefuse, "--Help"},
        {{"--version=1"}, Action::kRefuse, "--version=1"},
        {{""}, Action::kRefuse, ""},
        {{"/home/me/Pictures"}, Action::kRefuse, "/home/me/Pictures"},
        {{"--help", "x"}, Action::kRefuse, "x"},
        {{"x", "--help"}, Action::kRefuse, "x"},
        {{"--help", "--version"}, Action::kRefuse, "--version"},
        {{"-h", "-h"}, Action::kRefuse, "-h"},
    };
    for (const auto& c : cases) {
        const ToolRequest request = toolRequest(c.arguments, "OmbrixTool", "usage\n", "1.2.3");
        // Labels each failure with the first argument, or (none).
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(request.action, c.action) << shown;
        EXPECT_EQ(request.text, c.text) << shown;
    }
}

}  // namespace
}  // namespace ombrix
