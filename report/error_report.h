#pragma once
// How the viewer and the tools tell the user about errors: each one on stderr as
// "<program>: Error <number>: <description>", and one message box titled with the program's
// name holding them all where a box can be shown.

#include <string>
#include <vector>

#include "app_error.h"

namespace ombrix {

enum class ErrorBox {
    kWherePossible,   // whenever a display answers (the viewer)
    kWithoutTerminal  // only when stderr is no terminal, so a user at one is not asked twice (the tools)
};

// Reports `errors` of `program`; returns once the box, if any, has been closed.
void reportErrors(const std::string& program, const std::vector<AppError>& errors, ErrorBox box);
// For a window-less tool: reports `errors` (a box only without a terminal) and gives the
// exit code of a failed run.
int failTool(const std::string& tool, const std::vector<AppError>& errors);

}  // namespace ombrix
