// The scan over real folders, on every platform: what is taken and in which order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture_list_views.h"
#include "picture_scan.h"
#include "platform_folder_lister.h"
#include "sort_key.h"
#include "temp_folder.h"

namespace ombrix {
namespace {

using test::keys;
using test::names;
using test::TempFolder;

// The plain scan (FindPictures): the folder's own entries, the default options.
PictureList scan(const std::string& folder) { return scanPictures(test::PlatformFolderLister(), folder, {}); }

// Keys are the lower-cased names, so "Photo.JPG" sorts third, yet openPath(3) (positions start at
// 1) gives the name as stored on disk, appended to the folder path.
TEST(FindPictures, ListsMediaSortedByLowerCasedNameAndKeepsTheOnDiskName) {
    TempFolder folder;
    for (const char* name : {"Photo.JPG", "a.gif", "Clip.AVI"}) folder.file(name);
    const PictureList list = scan(folder.path());
    EXPECT_EQ(keys(list), (std::vector<std::string>{"a.gif", "clip.avi", "photo.jpg"}));
    EXPECT_EQ(list.openPath(3), folder.path() + "Photo.JPG");
}

// Keys compare code unit by code unit after lowercasing: "10.jpg" precedes "2.jpg" because '1' <
// '2'. '_' (0x5F) would follow 'C' (0x43) but precedes 'c' (0x63), so "_z.gif" lands before
// "c.mpeg". É lowers to é as well.
TEST(FindPictures, SortsByCodeUnitsNotByNumberOrLocale) {
    TempFolder folder;
    for (const char* name : {"2.jpg", "10.jpg", "1.jpg", "b.bmp", "_z.gif", "C.mpeg", "Zebra.jpeg",
                             "\xc3\x89T\xc3\x89.jpg", "\xef\xbc\x81.gif", "\xf0\x9f\x98\x80.gif"})
        folder.file(name);
    // The emoji (a surrogate pair in UTF-16) sorts before U+FF01, although its UTF-8 bytes are larger.
    EXPECT_EQ(keys(scan(folder.path())),
              (std::vector<std::string>{"1.jpg", "10.jpg", "2.jpg", "_z.gif", "b.bmp", "c.mpeg", "zebra.jpeg",
                                        "\xc3\xa9t\xc3\xa9.jpg", "\xf0\x9f\x98\x80.gif", "\xef\xbc\x81.gif"}));
}

// Only names whose final extension is jpg, jpeg, gif, bmp, mpg, mpeg or avi are taken. A leading
// dot does not exclude a file, and the bare ".jpg" counts, while a folder named holiday.jpg is
// skipped.
TEST(FindPictures, TakesOnlyFilesWithTheSevenExtensions) {
    TempFolder folder;
    for (const char* name : {"a.jpg", "b.jpeg", "c.gif", "d.bmp", "e.mpg", "f.mpeg", "g.avi", ".hidden.jpg", ".jpg",
                             "x.png", "x.tif", "x.wmv", "x.jpe", "xjpg", "x.jpg.txt", "x.jpgx"})
        folder.file(name);
    folder.folder("holiday.jpg");
    folder.folder("other");
    EXPECT_EQ(names(scan(folder.path())), (std::vector<std::string>{".hidden.jpg", ".jpg", "a.jpg", "b.jpeg",
                                                                            "c.gif", "d.bmp", "e.mpg", "f.mpeg",
                                                                            "g.avi"}));
}

TEST(FindPictures, AMissingEmptyOrFileFolderGivesAnEmptyList) {
    TempFolder folder;
    EXPECT_TRUE(scan(folder.path()).empty());
    EXPECT_TRUE(scan(folder.path() + "missing/").empty());
    folder.file("only.txt");
    EXPECT_TRUE(scan(folder.path()).empty());
    folder.file("plain.jpg");
    // A path naming a file, even one with a trailing separator, gives an empty list rather than a
    // failure.
    EXPECT_TRUE(scan(folder.path() + "plain.jpg/").empty()) << "a file is no folder";
}

}  // namespace
}  // namespace ombrix
