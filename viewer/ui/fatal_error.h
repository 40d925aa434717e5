#pragma once
// The end of the program and the report of an error that ends it: a modal message box
// titled "Ombrix" with the error's number and description, and the same line on stderr.

#include <functional>

#include "app_error.h"

namespace ombrix {

// Ends the process at once: no further handler runs, nothing is saved. Only the hooks
// given to atProgramEnd run first (releasing what the desktop was asked for).
[[noreturn]] void endProgram(int exitCode = 0);

void atProgramEnd(std::function<void()> hook);

// The report: the line on stderr, and the message box where there is a display.
void showErrorReport(const AppError& error);

}  // namespace ombrix
