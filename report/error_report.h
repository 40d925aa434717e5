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
// Reports each of `details` as an error `number`, described by the number's title and the detail.
void reportErrors(const std::string& program, int number, const std::vector<std::string>& details, ErrorBox box);

}  // namespace ombrix
