#pragma once
// The fixed description of each error number, with which every report of that number begins.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app_error.h"

namespace ombrix {

// What every description of `number` starts with ("Permission denied"); empty for a number
// outside the table.
constexpr std::string_view errorTitle(int number) {
    switch (number) {
        case ErrorNumber::kInvalidCall: return "Invalid procedure call or argument";
        case ErrorNumber::kOverflow: return "Overflow";
        case ErrorNumber::kOutOfMemory: return "Out of memory";
        case ErrorNumber::kTypeMismatch: return "Type mismatch";
        case ErrorNumber::kFileNotFound: return "File not found";
        case ErrorNumber::kPermissionDenied: return "Permission denied";
        case ErrorNumber::kPathFileAccess: return "Path/File access error";
        case ErrorNumber::kInvalidPicture: return "Invalid picture";
        default: return {};
    }
}

// The error `number` described by its title, ": " and `detail`.
inline AppError titledError(int number, const std::string& detail) {
    return AppError(number, ErrorWording{errorTitle(number), "%1", {detail}});
}

// The error `number` described by its title, ": " and `pattern` filled with `arguments`.
inline AppError titledError(int number, std::string_view pattern, std::vector<std::string> arguments) {
    return AppError(number, ErrorWording{errorTitle(number), pattern, std::move(arguments)});
}

// Each of `details` as the error `number`, described as titledError describes it.
inline std::vector<AppError> titledErrors(int number, const std::vector<std::string>& details) {
    std::vector<AppError> errors;
    errors.reserve(details.size());
    for (const std::string& detail : details) errors.push_back(titledError(number, detail));
    return errors;
}

}  // namespace ombrix
