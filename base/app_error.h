#pragma once
// The errors of the viewer and the tools: a number and a description that names what failed.
// Core code throws them; the viewer's glue and the tools report them once and end.

#include <stdexcept>
#include <string>

namespace ombrix {

namespace ErrorNumber {
inline constexpr int kInvalidCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kTypeMismatch = 13;
inline constexpr int kFileNotFound = 53;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kInvalidPicture = 481;
inline constexpr int kMovieFailed = 482;
}  // namespace ErrorNumber

// The exit code of a program ended by an AppError.
inline constexpr int kExitOnError = 2;

class AppError : public std::runtime_error {
public:
    AppError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    int number() const { return number_; }
    // "Error 13: ..." as the message box and stderr show it.
    std::string report() const { return "Error " + std::to_string(number_) + ": " + what(); }

private:
    int number_;
};

}  // namespace ombrix
