#pragma once
// The report of a listed file that could not be opened, the same number for the same kind of
// failure on every platform.

#include <string>

#include "app_error.h"

namespace ombrix {

// Not found: the file, or a folder on its way, is gone. Refused: anything else that keeps it
// from being opened (permissions, a broken medium).
enum class OpenFailure { kNotFound, kRefused };

// Error 53 "File not found: <path>" for a file not found; otherwise error 70 "Cannot open
// <path> (<why>)", `why` being the system's words.
AppError openFailureError(OpenFailure failure, const std::string& path, const std::string& why);

}  // namespace ombrix
