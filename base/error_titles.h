#pragma once
// The fixed description of each error number, with which every report of that number begins.

#include <string>
#include <string_view>

#include "app_error.h"

namespace ombrix {

// What every description of `number` starts with ("Permission denied"); empty for a number
// outside the table.
constexpr std::string_view errorTitle(int number) {
    switch (number) {
        case ErrorNumber::kInvalidCall: return "Invalid procedure call or argument";
        case ErrorNumber::kOverflow: return "Overflow";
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
    return AppError(number, std::string(errorTitle(number)) + ": " + detail);
}

}  // namespace ombrix
