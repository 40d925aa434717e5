// A listed file that cannot be opened is told apart by kind, and each kind gets its own error
// number: a file gone, with its folder or without, is not found; one that exists and stays shut
// is refused.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app_error.h"
#include "listed_file.h"
#include "open_failure.h"
#include "temp_folder.h"

namespace ombrix {
namespace {

// The report the show gives for a problem, as the picture loader makes it.
int reportedNumber(const ListedFile& file, const std::string& path) {
    const OpenFailure failure =
        file.problem() == ListedFile::Problem::kMissing ? OpenFailure::kNotFound : OpenFailure::kRefused;
    return openFailureError(failure, path, file.why()).number();
}

TEST(ListedFile, EachFailureGetsTheNumberOfItsKind) {
    test::TempFolder folder;
    folder.folder("removed");
    folder.file("removed/a.bmp");
    std::filesystem::remove_all(folder.path() + "removed");
    folder.file("plain.bmp");
    folder.file("shut.bmp");
    ::chmod((folder.path() + "shut.bmp").c_str(), 0);
    const bool root = ::geteuid() == 0;

    struct Case {
        const char* name;
        ListedFile::Problem problem;
        int number;
        const char* why;
    };
    const Case cases[] = {
        {"gone.bmp", ListedFile::Problem::kMissing, ErrorNumber::kFileNotFound, "the file is gone"},
        {"removed/a.bmp", ListedFile::Problem::kMissing, ErrorNumber::kFileNotFound, "its folder was removed"},
        {"plain.bmp/a.bmp", ListedFile::Problem::kMissing, ErrorNumber::kFileNotFound, "a file where its folder was"},
        {"shut.bmp", root ? ListedFile::Problem::kNone : ListedFile::Problem::kOther, ErrorNumber::kPermissionDenied,
         "no right to read it (root reads it all the same)"},
    };
    for (const Case& c : cases) {
        const std::string path = folder.path() + c.name;
        const ListedFile file = ListedFile::open(path);
        EXPECT_EQ(file.problem(), c.problem) << c.why;
        if (file.problem() != ListedFile::Problem::kNone) {
            EXPECT_EQ(reportedNumber(file, path), c.number) << c.why;
        }
    }
}

}  // namespace
}  // namespace ombrix
