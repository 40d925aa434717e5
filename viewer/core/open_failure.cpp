/*
 * Maps a failed open to an AppError: not found gets the titled file-not-found error, anything else
 * permission denied with path and reason.
 */
#include "open_failure.h"

#include "error_titles.h"

namespace ombrix {

AppError openFailureError(OpenFailure failure, const std::string& path, const std::string& why) {
    if (failure == OpenFailure::kNotFound) return titledError(ErrorNumber::kFileNotFound, path);
    return AppError(ErrorNumber::kPermissionDenied, ErrorWording{{}, "Cannot open %1 (%2)", {path, why}});
}

}  // namespace ombrix
