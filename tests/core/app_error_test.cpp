#include <gtest/gtest.h>

#include "error_titles.h"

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

}  // namespace
}  // namespace ombrix
