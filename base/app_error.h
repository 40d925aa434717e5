#pragma once
// The errors of the viewer and the tools: a number and a description that names what failed.
// Core code throws them; the viewer's glue and the tools report them once and end.

#include <stdexcept>
#include <string>
#include <utility>

#include "text_pattern.h"

namespace ombrix {

namespace ErrorNumber {
inline constexpr int kInvalidCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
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
    // A description with no fixed words to translate.
    AppError(int number, const std::string& description)
        : std::runtime_error(description), number_(number), wording_{{}, "%1", {description}} {}
    // A description a front end can translate; in English it reads as wordingText gives it.
    AppError(int number, ErrorWording wording)
        : std::runtime_error(wordingText(wording)), number_(number), wording_(std::move(wording)) {}
    int number() const { return number_; }
    const ErrorWording& wording() const { return wording_; }
    // "Error 13: ..." as the message box and stderr show it.
    std::string report() const { return "Error " + std::to_string(number_) + ": " + what(); }

private:
    int number_;
    ErrorWording wording_;
};

// The words around an error's number and description, for a front end to translate.
inline constexpr std::string_view kErrorReportPattern = "Error %1: %2";

}  // namespace ombrix
