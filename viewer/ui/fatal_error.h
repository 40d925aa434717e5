#pragma once
// The one way the viewer ends on an error: a modal message box titled "Ombrix" with the
// error's number and description, the same line on stderr, and a non-zero exit code.

#include <functional>
#include <utility>

#include "app_error.h"

namespace ombrix {

// Ends the process at once: no further handler runs, nothing is saved. Only the hooks
// given to atProgramEnd run first (releasing what the desktop was asked for).
[[noreturn]] void endProgram(int exitCode = 0);

void atProgramEnd(std::function<void()> hook);

// The report: the line on stderr, and the message box where there is a display.
void showErrorReport(const AppError& error);

// Shows the report and ends the program.
[[noreturn]] void reportFatal(const AppError& error);

// Runs one event handler; an AppError it throws is reported and ends the program.
// Qt does not carry exceptions through its event loop, so every handler goes through here.
template <typename Handler>
void guarded(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (const AppError& error) {
        reportFatal(error);
    }
}

}  // namespace ombrix
