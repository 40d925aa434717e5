#include <gtest/gtest.h>

#include <string>

#include "long_path.h"

namespace ombrix {
namespace {

// A folder name that alone takes a path past every limit of the ordinary form.
const std::string kLong(250, 'a');
// The same folder name as a wide string, for building the expected values.
const std::wstring kLongWide(250, L'a');

TEST(FileSystemPath, ShortPathsStayAsTheyAreAndLongOnesTakeTheLongForm) {
    struct Row {
        const char* what;
        std::string path;
        std::wstring expected;
    };
    const Row rows[] = {
        {"short", "C:\\Pics\\a.jpg", L"C:\\Pics\\a.jpg"},
        {"short, forward separators", "C:/Pics/a.jpg", L"C:/Pics/a.jpg"},
        {"long", "C:\\" + kLong + "\\x.jpg", L"\\\\?\\C:\\" + kLongWide + L"\\x.jpg"},
        {"long, forward separators", "C:/" + kLong + "/x.jpg", L"\\\\?\\C:\\" + kLongWide + L"\\x.jpg"},
        {"long, dot steps", "C:\\" + kLong + "\\sub\\..\\.\\x.jpg", L"\\\\?\\C:\\" + kLongWide + L"\\x.jpg"},
        {"long, a listing's pattern", "C:\\" + kLong + "\\*", L"\\\\?\\C:\\" + kLongWide + L"\\*"},
        {"long, on a share", "\\\\server\\share\\" + kLong + "\\x.jpg",
         L"\\\\?\\UNC\\server\\share\\" + kLongWide + L"\\x.jpg"},
        {"long, already in the long form", "\\\\?\\C:\\" + kLong + "\\..\\x.jpg",
         L"\\\\?\\C:\\" + kLongWide + L"\\..\\x.jpg"},
        {"long, outside ASCII", "C:\\Fotos M\xc3\xbcller \xe3\x83\x84\\" + kLong + "\\x.jpg",
         L"\\\\?\\C:\\Fotos M\u00fcller \u30c4\\" + kLongWide + L"\\x.jpg"},
    };
    // Each row's label is printed with a failure to show which row it was.
    for (const Row& row : rows) EXPECT_EQ(fileSystemPath(row.path), row.expected) << row.what;
}

}  // namespace
}  // namespace ombrix
