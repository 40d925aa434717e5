#include <gtest/gtest.h>

#include "error_titles.h"
#include "options_values.h"
#include "user_texts.h"

namespace ombrix {
namespace {

TEST(AppError, ATitledErrorStartsWithItsNumbersDescription) {
    const std::pair<int, const char*> cases[] = {
        {ErrorNumber::kInvalidCall, "Error 5: Invalid procedure call or argument: the folder"},
        {ErrorNumber::kPermissionDenied, "Error 70: Permission denied: the folder"},
        {ErrorNumber::kPathFileAccess, "Error 75: Path/File access error: the folder"},
    };
    for (const auto& [number, report] : cases) EXPECT_EQ(titledError(number, "the folder").report(), report);
}

// The English of every error built from a wording reads exactly as the texts that were
// concatenated before; a value holding a pattern marker is inserted as it is.
TEST(AppError, AWordingReadsInEnglishAsTheConcatenatedText) {
    const std::pair<AppError, const char*> cases[] = {
        {pictureError("/p/a%2.jpg", std::string(kNoMemoryToDecode)),
         "Error 481: Invalid picture: /p/a%2.jpg (there is not enough memory to decode it)"},
        {movieError("/p/%1.avi", "no picture arrived"), "Error 482: Cannot play movie: /p/%1.avi (no picture arrived)"},
        {titledError(ErrorNumber::kOverflow, "setting %1 holds \"%2\", beyond a 32-bit integer", {"Delay", "%1"}),
         "Error 6: Overflow: setting Delay holds \"%1\", beyond a 32-bit integer"},
        {AppError(ErrorNumber::kPermissionDenied, "100% sure"), "Error 70: 100% sure"},
    };
    for (const auto& [error, report] : cases) EXPECT_EQ(error.report(), report);
    EXPECT_EQ(delayLabel(1), "&Delay: 1 seconds");
    EXPECT_EQ(fillPattern("%1%2%3%", {"a", "b"}), "ab%3%");
}

}  // namespace
}  // namespace ombrix
